// SaveNotice: the notice's object, kept across scene loads while it is up.
#include "platform/SaveNotice.h"

#include "platform/Scene.h"
#include "platform/Ui.h"

namespace gf {

namespace {

constexpr glm::vec4 kBacking{0.55f, 0.08f, 0.06f, 0.92f};
constexpr glm::vec4 kInk{1.0f, 0.96f, 0.92f, 1.0f};

}  // namespace

void SaveNotice::Update(Scene& scene, bool failing) {
    if (failing == shown()) return;
    if (!failing) {
        if (GameObject* root = root_.get()) scene.Remove(*root);
        root_ = {};
        return;
    }
    scene.Build([&](Scene& s) {
        GameObject& root = s.CreateObject("saveNotice");
        root.keepAcrossLoads = true;
        root.layer = kUiLayer;
        auto& rect = root.AddComponent<ScreenRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.0f};
        rect.anchoredPosition = {0.0f, 12.0f};
        rect.sizeDelta = {860.0f, 46.0f};
        rect.order = kSaveNoticeOrder;
        // A notice, not a control: presses go through to the game.
        rect.raycastTarget = false;
        auto& backing = root.AddComponent<Image>();
        backing.color = kBacking;
        backing.rounding = 23.0f;
        auto& label = root.AddComponent<Label>();
        label.text = kSaveNoticeText;
        label.fontSize = 26.0f;
        label.color = kInk;
        label.bold = true;
        label.shadow = false;
        root_ = root.Self();
    });
}

}  // namespace gf
