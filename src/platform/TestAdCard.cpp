// TestAdCard: the test ad's overlay, laid out in reference pixels.
#include "platform/TestAdCard.h"

namespace gf {

namespace {

// Builds the overlay shown while a test ad plays: a full-screen backdrop that takes all presses,
// with a centred card on top holding a tag, title, subtitle, countdown and optional skip button.
// Place positions a fixed-size rect and Text adds a label to one. The returned card carries
// handles to the root, the countdown and the skip button, because the countdown starts blank and
// the button hidden, and changing either is left to the caller.
constexpr glm::vec4 kBackdrop{0.03f, 0.04f, 0.08f, 1.0f};
constexpr glm::vec4 kCard{0.98f, 0.98f, 1.0f, 1.0f};
constexpr glm::vec4 kTitle{0.16f, 0.36f, 0.96f, 1.0f};
constexpr glm::vec4 kInk{0.20f, 0.22f, 0.30f, 1.0f};
constexpr glm::vec4 kTag{1.0f, 0.82f, 0.20f, 1.0f};
constexpr glm::vec4 kSkip{0.22f, 0.62f, 1.0f, 1.0f};

// Anchors and pivot share one point, so the offset runs from that point of the parent to the same
// point of the child. With anchor {1, 0} and offset {-24, 22}, the skip button sits 24 in from the
// right edge and 22 up from the bottom. Presses are off by default; the returned rect lets a
// caller turn them on.
ScreenRect& Place(GameObject& o, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    o.layer = kUiLayer;
    auto& rect = o.AddComponent<ScreenRect>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = anchor;
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    rect.raycastTarget = false;
    return rect;
}

Label& Text(Scene& scene, const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 offset,
            glm::vec2 size, std::string text, float fontSize, glm::vec4 colour) {
    GameObject& o = scene.CreateObject(name, parent);
    Place(o, anchor, offset, size);
    auto& label = o.AddComponent<Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = colour;
    label.bold = true;
    label.shadow = false;
    return label;
}

}  // namespace

TestAdCard BuildTestAdCard(Scene& scene, const std::string& subtitle, const std::string& skipCaption,
                           std::function<void()> onSkip) {
    TestAdCard card;
    // The callback captures the locals by reference and fills card, so it has to run before Build
    // returns.
    scene.Build([&](Scene& s) {
        GameObject& root = s.CreateObject("testAd");
        root.keepAcrossLoads = true;
        root.layer = kUiLayer;
        auto& full = root.AddComponent<ScreenRect>();
        full.anchorMin = {0.0f, 0.0f};
        full.anchorMax = {1.0f, 1.0f};
        full.sizeDelta = {0.0f, 0.0f};
        full.order = kTestAdOrder;
        // Swallows every press: nothing under a playing ad can be touched.
        full.raycastTarget = true;
        root.AddComponent<Image>().color = kBackdrop;

        GameObject& panel = s.CreateObject("testAdCard", &root.transform());
        Place(panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 360.0f});
        auto& face = panel.AddComponent<Image>();
        face.color = kCard;
        face.rounding = 30.0f;
        Transform* p = &panel.transform();

        GameObject& tag = s.CreateObject("testAdTag", p);
        Place(tag, {0.5f, 1.0f}, {0.0f, -22.0f}, {220.0f, 40.0f});
        auto& tagFace = tag.AddComponent<Image>();
        tagFace.color = kTag;
        tagFace.rounding = 20.0f;
        Text(s, "testAdTagText", &tag.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {210.0f, 36.0f}, "TEST MODE",
             22.0f, kInk);

        // Offsets are measured from the card's top edge: the title covers 78 to 168 and the
        // subtitle 174 to 214. The countdown is measured from the bottom instead, 92 to 136, which
        // is 224 to 268 from the top of the 360-high card.
        Text(s, "testAdTitle", p, {0.5f, 1.0f}, {0.0f, -78.0f}, {580.0f, 90.0f}, "TEST AD", 76.0f, kTitle);
        Text(s, "testAdPlacement", p, {0.5f, 1.0f}, {0.0f, -174.0f}, {580.0f, 40.0f}, subtitle, 26.0f, kInk);
        card.countdown =
            Text(s, "testAdCountdown", p, {0.5f, 0.0f}, {0.0f, 92.0f}, {580.0f, 44.0f}, "", 30.0f, kInk)
                .Self<Label>();

        // Without a caption no button is made, card.skip keeps its initial value and onSkip is
        // dropped.
        if (!skipCaption.empty()) {
            GameObject& skip = s.CreateObject("testAdSkip", p);
            Place(skip, {1.0f, 0.0f}, {-24.0f, 22.0f}, {170.0f, 58.0f}).raycastTarget = true;
            auto& skipFace = skip.AddComponent<Image>();
            skipFace.color = kSkip;
            skipFace.rounding = 29.0f;
            auto& button = skip.AddComponent<Button>();
            // An empty std::function throws when called, so it is not registered; the button then
            // exists without a handler.
            if (onSkip) button.onPress.push_back(std::move(onSkip));
            auto& caption = skip.AddComponent<Label>();
            caption.text = skipCaption;
            caption.fontSize = 28.0f;
            caption.bold = true;
            // Image, button and caption share this one object, so a single switch hides or shows
            // them together.
            skip.SetActive(false);
            card.skip = button.Self<Button>();
        }
        card.root = root.Self();
    });
    return card;
}

}  // namespace gf
