// ThemeManager: sky and object group of the stored theme.
#include "frontend/ThemeManager.h"

#include <algorithm>
#include <string>

#include "core/SettingKeys.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Presentation.h"
#include "platform/Settings.h"

namespace gf {

void ThemeManager::OnCreate() {
    themeNo = settings().GetInt(keys::Theme, 0);
    const int index = AppliedIndex();
    if (index < 0) return;  // no themes in this scene: it keeps its sky and objects
    if (index != themeNo)
        log().Warning("Theme " + FormatInt(themeNo) + " does not exist; using theme " + FormatInt(index));
    const auto i = static_cast<std::size_t>(index);
    if (i < skyboxMats.size()) engine().presentation().sky = skyboxMats[i];
    if (i < Themes.size() && Themes[i]) Themes[i]->SetActive(true);
}

int ThemeManager::AppliedIndex() const {
    const std::size_t count = std::max(skyboxMats.size(), Themes.size());
    if (count == 0) return -1;
    // A stored value from an older or tampered store must not index past the lists.
    if (themeNo >= 0 && static_cast<std::size_t>(themeNo) < count) return themeNo;
    return 0;
}

}  // namespace gf
