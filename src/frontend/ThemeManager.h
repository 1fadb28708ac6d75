// ThemeManager: dresses the game scene in the stored colour theme — its sky and its own group of objects.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/RenderFrame.h"

namespace gf {

class ThemeManager : public Component {
public:
    /// The theme in use; replaced by the stored "Theme" at creation.
    int themeNo = 1;
    /// Sky per theme index.
    std::vector<Sky> skyboxMats;
    /// Object group of each theme, by theme index. Only the stored theme's group is switched on; the others
    /// keep the state they have in the scene.
    std::vector<Ref<GameObject>> Themes;

    void OnCreate() override;

    /// The list index the scene is dressed with: themeNo, or 0 when the lists have no such entry (with a
    /// warning at creation); -1 when both lists are empty.
    int AppliedIndex() const;
};

}  // namespace gf
