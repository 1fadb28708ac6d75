// AdManager: the single, scene-surviving front of the advertising services. For now a placeholder whose
// operations are filled by the advertising work: nothing is ever ready and nothing is shown.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class AdManager : public Component {
public:
    /// The live front: the first one made.
    static inline Ref<AdManager> instance;
    /// Forgets the instance (tests).
    static void ResetShared();

    void OnCreate() override;

    /// Whether the named placement has an advertisement ready. Filled by the advertising work: false for now.
    bool IsReady(const std::string& placement) const;
    /// The game-over advertisement (every fourth game over). Filled by the advertising work: nothing for now.
    void ShowVideoAd();
    /// A rewarded video; its reward follows the stored "RV". Filled by the advertising work: nothing for now.
    void ShowRewardedVideo();
};

}  // namespace gf
