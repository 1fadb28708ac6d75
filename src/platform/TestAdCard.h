// TestAdCard: what a test ad looks like on screen — a dark backdrop over everything, a white card saying
// "TEST AD" with the kind of ad, a countdown and, where the ad allows it, a skip control.
#pragma once

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace gf {

/// Draw order of the card's root: above every panel of the game.
inline constexpr int kTestAdOrder = 1000;

struct TestAdCard {
    /// "testAd": kept across scene loads; remove it to take the card down.
    Ref<GameObject> root;
    Ref<Label> countdown;
    /// Null when the ad cannot be skipped. Hidden until the caller shows it.
    Ref<Button> skip;
};

/// Builds the card. `subtitle` names the kind of ad in a few words (e.g. "Rewarded video"), never an id; an
/// empty skipCaption leaves the skip control out, else onSkip runs when it is pressed.
TestAdCard BuildTestAdCard(Scene& scene, const std::string& subtitle, const std::string& skipCaption,
                           std::function<void()> onSkip);

}  // namespace gf
