// AdManager: single instance; the advertising operations are filled by the advertising work.
#include "services/AdManager.h"

#include "platform/GameObject.h"

namespace gf {

void AdManager::ResetShared() {
    instance.reset();
}

void AdManager::OnCreate() {
    if (instance && instance.get() != this) {
        Remove(gameObject());
        return;
    }
    instance = Self<AdManager>();
    gameObject().keepAcrossLoads = true;
}

bool AdManager::IsReady(const std::string&) const {
    return false;
}

void AdManager::ShowVideoAd() {}

void AdManager::ShowRewardedVideo() {}

}  // namespace gf
