// SaveNotice: the notice's object, kept across scene loads while it is up.
#include "platform/SaveNotice.h"

#include "platform/Scene.h"
#include "platform/Ui.h"

namespace gf {

namespace {

constexpr glm::vec4 kBacking{0.55f, 0.08f, 0.06f, 0.92f};
constexpr glm::vec4 kInk{1.0f, 0.96f, 0.92f, 1.0f};
// Reference pixels.
constexpr glm::vec2 kSize{560.0f, 84.0f};
constexpr float kEdge = 24.0f;
constexpr float kPadding = 16.0f;
// Portrait: above the bottom row (ammunition) and the first levels' tutorial hint.
constexpr float kPortraitBottom = 192.0f;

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
        // Clear of the game's panels: its top rows hold the score, level, coins and boss hints, the
        // bottom-left corner the ammunition. Landscape: the bottom-right corner; portrait: low over the
        // ground.
        rect.anchorMin = rect.anchorMax = rect.pivot = {1.0f, 0.0f};
        rect.anchoredPosition = {-kEdge, kEdge};
        rect.sizeDelta = kSize;
        rect.portrait =
            RectPlacement{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kPortraitBottom}, kSize};
        rect.insideSafeArea = true;
        rect.order = kSaveNoticeOrder;
        // A notice, not a control: presses go through to the game.
        rect.raycastTarget = false;
        auto& backing = root.AddComponent<Image>();
        backing.color = kBacking;
        backing.rounding = 20.0f;
        const auto line = [&](const char* name, const char* text, float bottom) {
            GameObject& o = s.CreateObject(name, &root.transform());
            o.layer = kUiLayer;
            auto& r = o.AddComponent<ScreenRect>();
            r.anchorMin = {0.0f, bottom};
            r.anchorMax = {1.0f, bottom + 0.5f};
            r.anchoredPosition = {0.0f, (0.25f - bottom) * 12.0f};  // the two lines a little closer together
            r.sizeDelta = {-2.0f * kPadding, 0.0f};
            r.raycastTarget = false;
            auto& label = o.AddComponent<Label>();
            label.text = text;
            label.fontSize = 26.0f;
            label.color = kInk;
            label.bold = true;
            label.shadow = false;
        };
        line("saveNoticeText", kSaveNoticeText, 0.5f);
        line("saveNoticeRetrying", kSaveNoticeRetrying, 0.0f);
        root_ = root.Self();
    });
}

}  // namespace gf
