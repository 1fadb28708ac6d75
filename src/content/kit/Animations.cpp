// Animations: clips as key lists (seconds, value) and the transitions between their states.
#include "content/kit/Animations.h"

#include <memory>
#include <string>
#include <utility>

#include "content/tuning/Palette.h"
#include "core/AnimatorParams.h"

namespace gf::anims {

namespace {

using Keys = std::vector<std::pair<float, float>>;

// The key lists in this file start at second 0 and rise in time; the last key gives the pose the
// motion ends in.
Curve C(Keys keys) {
    return Curve{std::move(keys)};
}

// The name is copied into the clip before it is moved into the state; the other way round the clip
// could lose it. Without a clip argument the state has no curves, which is how the resting states
// are made.
AnimationState State(std::string name, AnimationClip clip = {}) {
    clip.name = name;
    return AnimationState{std::move(name), std::move(clip)};
}

Condition Trigger(std::string name) {
    return Condition{std::move(name), ParamKind::Trigger, true, 0};
}
Condition Flag(std::string name, bool value) {
    return Condition{std::move(name), ParamKind::Bool, value, 0};
}
// The value goes in the last field, where Trigger and Flag put 0; the bool before it is the field
// Flag fills.
Condition Number(std::string name, int value) {
    return Condition{std::move(name), ParamKind::Int, true, value};
}

/// A one-shot state entered from anywhere on a trigger and left for `rest` when its clip has played.
void OneShot(AnimatorDef& def, const std::string& trigger, AnimationClip clip, const std::string& rest) {
    // The trigger's name doubles as the state's name, so use each trigger once per definition. The
    // caller adds the `rest` state itself.
    def.states.push_back(State(trigger, std::move(clip)));
    def.transitions.push_back({"*", trigger, {Trigger(trigger)}, false});
    // No condition here: the final true makes the transition wait for the clip's end, while the
    // false above lets the trigger cut in at once.
    def.transitions.push_back({trigger, rest, {}, true});
}

/// Two states switched by a bool: `off` while false (the entry state), `on` while true.
AnimatorDefRef Toggle(std::string name, const std::string& param, AnimationClip on) {
    AnimatorDef def;
    def.name = std::move(name);
    // Off has an empty clip, so nothing is animated while the flag is false.
    def.states.push_back(State("Off"));
    def.states.push_back(State("On", std::move(on)));
    def.transitions.push_back({"Off", "On", {Flag(param, true)}, false});
    def.transitions.push_back({"On", "Off", {Flag(param, false)}, false});
    return std::make_shared<const AnimatorDef>(std::move(def));
}

// Key times are fractions of `seconds` and offsets fractions of `amplitude`, so one shape serves
// every strength. Shake(0.16, 0.5, 1) swings x to 0.128 at 0.06 s and to -0.16 at 0.15 s, and is
// back at 0 at 0.5 s. The swings die down towards the end.
AnimationClip Shake(float amplitude, float seconds, float roll) {
    AnimationClip c;
    const float a = amplitude;
    const float t = seconds;
    c.offsetX = C({{0.0f, 0.0f},
                   {t * 0.12f, a * 0.8f},
                   {t * 0.3f, -a},
                   {t * 0.5f, a * 0.6f},
                   {t * 0.72f, -a * 0.3f},
                   {t, 0.0f}});
    // The y keys fall at slightly different times from the x keys and start the opposite way, so
    // the two axes do not peak together.
    c.offsetY = C({{0.0f, 0.0f},
                   {t * 0.1f, -a},
                   {t * 0.28f, a * 0.7f},
                   {t * 0.48f, -a * 0.45f},
                   {t * 0.7f, a * 0.2f},
                   {t, 0.0f}});
    // Without roll the curve is left unset; the small camera shake uses this.
    if (roll != 0.0f)
        c.roll = C(
            {{0.0f, 0.0f}, {t * 0.15f, roll}, {t * 0.4f, -roll * 0.7f}, {t * 0.7f, roll * 0.3f}, {t, 0.0f}});
    return c;
}

}  // namespace

AnimatorDefRef CameraShake() {
    AnimatorDef def;
    def.name = "CameraShake";
    def.states.push_back(State("Idle"));
    OneShot(def, params::SS, Shake(0.05f, 0.18f, 0.0f), "Idle");
    OneShot(def, params::MS, Shake(0.16f, 0.5f, 1.0f), "Idle");
    OneShot(def, params::LS, Shake(0.35f, 0.8f, 3.0f), "Idle");
    return std::make_shared<const AnimatorDef>(std::move(def));
}

AnimatorDefRef VirusShake() {
    AnimatorDef def;
    def.name = "VirusShake";
    def.states.push_back(State("Idle"));
    AnimationClip squash;
    // As x widens to 1.16, y flattens to 0.84; both then overshoot slightly the other way before
    // settling at 1 at 0.16 s.
    squash.scaleX = C({{0.0f, 1.0f}, {0.05f, 1.16f}, {0.11f, 0.95f}, {0.16f, 1.0f}});
    squash.scaleY = C({{0.0f, 1.0f}, {0.05f, 0.84f}, {0.11f, 1.06f}, {0.16f, 1.0f}});
    // Depth follows width, so the model bulges evenly around the vertical.
    squash.scaleZ = squash.scaleX;
    squash.colorMix = C({{0.0f, 0.0f}, {0.03f, 0.55f}, {0.16f, 0.0f}});
    squash.mixColor = {1.0f, 1.0f, 1.0f, 1.0f};
    OneShot(def, params::Shake, std::move(squash), "Idle");
    return std::make_shared<const AnimatorDef>(std::move(def));
}

AnimatorDefRef ScorePop() {
    AnimatorDef def;
    def.name = "ScorePop";
    def.states.push_back(State("Idle"));
    AnimationClip pop;
    pop.scaleX = C({{0.0f, 1.0f}, {0.07f, 1.18f}, {0.25f, 1.0f}});
    pop.scaleY = pop.scaleX;
    // The colour fades out at 0.3 s, just after the scale has settled at 0.25 s.
    pop.colorMix = C({{0.0f, 0.0f}, {0.05f, 1.0f}, {0.3f, 0.0f}});
    pop.mixColor = palette::kGold;
    OneShot(def, params::Add, std::move(pop), "Idle");
    return std::make_shared<const AnimatorDef>(std::move(def));
}

AnimatorDefRef AmmoLow() {
    AnimationClip pulse;
    pulse.loop = true;
    // First and last keys match, here and in the scale, so the loop repeats without a jump. The
    // mix never drops below 0.35, which keeps the label tinted for as long as the flag is set.
    pulse.colorMix = C({{0.0f, 0.35f}, {0.3f, 1.0f}, {0.6f, 0.35f}});
    pulse.mixColor = palette::kWarning;
    pulse.scaleX = C({{0.0f, 1.0f}, {0.3f, 1.12f}, {0.6f, 1.0f}});
    pulse.scaleY = pulse.scaleX;
    return Toggle("AmmoLow", params::Low, std::move(pulse));
}

AnimatorDefRef PausePanel() {
    // Game time stands still while paused, so the paused state holds no clip that would need it to run.
    return Toggle("PausePanel", params::Pause, {});
}

AnimatorDefRef NewHighScore() {
    AnimationClip glow;
    glow.loop = true;
    glow.scaleX = C({{0.0f, 1.0f}, {0.4f, 1.15f}, {0.8f, 1.0f}});
    glow.scaleY = glow.scaleX;
    glow.colorMix = C({{0.0f, 0.6f}, {0.4f, 1.0f}, {0.8f, 0.6f}});
    glow.mixColor = palette::kGold;
    return Toggle("NewHighScore", params::NewHS, std::move(glow));
}

AnimatorDefRef MuteButton() {
    AnimationClip grey;
    // Two equal keys make a constant tint; with the same value throughout, the clip needs no loop.
    grey.colorMix = C({{0.0f, 0.7f}, {1.0f, 0.7f}});
    grey.mixColor = {0.45f, 0.47f, 0.52f, 1.0f};
    return Toggle("MuteButton", params::Mute, std::move(grey));
}

AnimatorDefRef WeaponEnd() {
    AnimatorDef def;
    def.name = "WeaponEnd";
    def.states.push_back(State("Idle"));
    // Each entry is filled by hand below. Raising kWeaponEnds without adding a clip gives a
    // flourish that does not move; lowering it puts the last assignments out of range.
    AnimationClip ends[kWeaponEnds];
    // 1: a full spin about the vertical.
    ends[0].yaw = C({{0.0f, 0.0f}, {0.8f, 360.0f}});
    // 2: tipped up in salute, and held.
    ends[1].pitch = C({{0.0f, 0.0f}, {0.35f, -55.0f}, {0.5f, -48.0f}});
    // 3: lowered out of sight.
    ends[2].offsetY = C({{0.0f, 0.0f}, {0.15f, 0.12f}, {0.6f, -1.2f}});
    // 4: a twirl about the barrel.
    ends[3].roll = C({{0.0f, 0.0f}, {0.7f, 360.0f}});
    // 5: a backflip with a hop.
    ends[4].pitch = C({{0.0f, 0.0f}, {0.8f, -360.0f}});
    // The hop peaks at 0.4 s, halfway through the flip, and lands as the flip ends.
    ends[4].offsetY = C({{0.0f, 0.0f}, {0.4f, 0.5f}, {0.8f, 0.0f}});
    for (int i = 0; i < kWeaponEnds; ++i) {
        const std::string name = "End" + std::to_string(i + 1);
        def.states.push_back(State(name, std::move(ends[i])));
        // Both conditions must hold, so RandEnd has to be set by the time Complete is looked at; i
        // = 0 makes End1, chosen by 1, and a value outside 1 to 5 matches nothing. There is no
        // transition back to Idle, unlike a OneShot.
        def.transitions.push_back(
            {"Idle", name, {Trigger(params::Complete), Number(params::RandEnd, i + 1)}, false});
    }
    return std::make_shared<const AnimatorDef>(std::move(def));
}

AnimatorDefRef Recoil() {
    AnimatorDef def;
    def.name = "Recoil";
    def.states.push_back(State("Idle"));
    AnimationClip kick;
    // The kick takes 0.025 s and the return 0.065 s, so the weapon jerks back and then eases into
    // place. Offset and pitch share their key times to move as one.
    kick.offsetZ = C({{0.0f, 0.0f}, {0.025f, -0.12f}, {0.09f, 0.0f}});
    kick.pitch = C({{0.0f, 0.0f}, {0.025f, -5.0f}, {0.09f, 0.0f}});
    OneShot(def, params::Shake, std::move(kick), "Idle");
    return std::make_shared<const AnimatorDef>(std::move(def));
}

AnimatorDefRef Pulse() {
    AnimatorDef def;
    def.name = "Pulse";
    AnimationClip beat;
    beat.loop = true;
    beat.scaleX = C({{0.0f, 1.0f}, {0.6f, 1.06f}, {1.2f, 1.0f}});
    beat.scaleY = beat.scaleX;
    // The only state, with no transitions: the beat needs no parameter and has nothing to switch
    // it off.
    def.states.push_back(State("Beat", std::move(beat)));
    return std::make_shared<const AnimatorDef>(std::move(def));
}

}  // namespace gf::anims
