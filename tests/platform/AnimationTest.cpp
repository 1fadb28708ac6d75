// Animation: curve values, trigger / bool / int parameter semantics, and clips moving and tinting the object.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnimationController.h"
#include "platform/MeshRenderer.h"
#include "platform/Ui.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// Checks keyframe curves on their own, then runs AnimationController through engine frames. Small
// helpers build curves and transition conditions, and the fixture adds a controller whose
// definition is in place at creation. The tests set parameters, step frames and read back the
// state, the parameter history, the transform and the colours. Transitions are taken during a
// frame, so a frame must run between setting a parameter and checking the state. A frame lasts
// 1/60 s, and the one that enters a state leaves its clip at t = 0, so 30 more frames reach 0.5 s.
Curve Keys(std::vector<std::pair<float, float>> keys) {
    return Curve{std::move(keys)};
}

// One evaluation: the curve, the time asked for and the value expected, with a label that names
// the row when it fails.
struct CurveCase {
    const char* what;
    Curve curve;
    float t;
    float expected;
};

TEST(CurveTest, EvaluatesKeysExactlyHoldsTheEndsAndInterpolatesBetween) {
    // Rises by 2 per second, so t = 0.25 gives 0.5, while times outside 0 to 1 hold the end values
    // 0 and 2.
    const Curve ramp = Keys({{0, 0}, {1, 2}});
    const Curve pulse = Keys({{0, 0}, {0.1f, 1}, {0.3f, 0}});
    const CurveCase cases[] = {
        {"empty", Curve{}, 0.5f, 0.0f},
        {"one key", Keys({{0.2f, 3}}), 5.0f, 3.0f},
        {"before the first key", ramp, -1.0f, 0.0f},
        {"after the last key", ramp, 9.0f, 2.0f},
        {"two keys are a straight line", ramp, 0.25f, 0.5f},
        {"on a middle key", pulse, 0.1f, 1.0f},
        {"last key", pulse, 0.3f, 0.0f},
        {"a jump (two keys at one time) takes the later value", Keys({{0, 0}, {0.5f, 0}, {0.5f, 4}, {1, 4}}),
         0.5f, 4.0f},
        {"not a number reads as the start", ramp, std::nanf(""), 0.0f},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A NaN result fails here too, since no comparison with it is true; the NaN row therefore
        // proves that a real 0 comes back.
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
    }
}

TEST(CurveTest, StaysWithinItsKeysAndIsFlatAtAPeak) {
    // A rise to a plateau must not overshoot it, and a pulse must not dip below zero.
    const Curve plateau = Keys({{0, 0}, {0.1f, 1}, {1, 1}});
    const Curve pulse = Keys({{0, 0}, {0.1f, 1}, {0.3f, 0}});
    // The range runs past the pulse's last key at 0.3, so its held end is checked as well as its
    // fall.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_LE(plateau.Evaluate(t), 1.0f + 1e-5f) << t;
        EXPECT_GE(pulse.Evaluate(t), -1e-5f) << t;
    }
    // Straight lines would give 0.99 before the peak and 0.995 after it, a gap of 0.005 that
    // exceeds the tolerance. Only a curve that levels off at the key passes.
    EXPECT_NEAR(pulse.Evaluate(0.099f), pulse.Evaluate(0.101f), 1e-3f) << "no corner at the peak";
    EXPECT_GT(pulse.Evaluate(0.05f), 0.0f);
    EXPECT_LT(pulse.Evaluate(0.05f), 1.0f);

    AnimationClip clip;
    clip.yaw = Keys({{0, 0}, {0.4f, 10}});
    clip.alpha = Keys({{0, 1}, {0.25f, 0}});
    // The clip is as long as its longest curve: the yaw ends at 0.4 s, the alpha at 0.25 s.
    EXPECT_FLOAT_EQ(clip.Length(), 0.4f);
}

Condition Trigger(std::string name) {
    return {std::move(name), ParamKind::Trigger};
}
// With v false the condition holds while the bool is false, which is how the tests lead back out
// of a state.
Condition IsTrue(std::string name, bool v = true) {
    return {std::move(name), ParamKind::Bool, v};
}
// Holds only when the integer equals v. The true merely fills the bool's place, which comes before
// the integer in the initialiser.
Condition IntIs(std::string name, int v) {
    return {std::move(name), ParamKind::Int, true, v};
}

class AnimationTest : public EngineTest {
protected:
    // Added as a template would add it: the definition is in place before the creation call.
    AnimationController& Animated(AnimatorDefRef def, GameObject& o) {
        // Carries the component out of the build callback; the object keeps owning it, so the
        // returned reference is good only as long as the object lives.
        AnimationController* a = nullptr;
        scene().Build([&](Scene&) {
            a = &o.AddComponent<AnimationController>();
            a->def = std::move(def);
        });
        return *a;
    }
};

TEST_F(AnimationTest, ATriggerIsConsumedByOneTransitionAndWaitsWhileNoneCanUseIt) {
    auto def = std::make_shared<AnimatorDef>();
    AnimationClip shake;
    // Both keys are 0, so the clip moves nothing and serves only to give Shake its length.
    shake.offsetX = Keys({{0, 0}, {0.2f, 0}});  // 0.2 s long
    def->states = {{"Idle", {}}, {"Shake", shake}};
    // The way back has no conditions; its last flag makes it wait for the end of the clip.
    def->transitions = {{"Idle", "Shake", {Trigger("Add")}}, {"Shake", "Idle", {}, true}};
    auto& a = Animated(def, Make());
    EXPECT_EQ(a.currentState(), "Idle") << "the first state is the entry state";

    a.SetTrigger("Add");
    a.SetTrigger("Add");  // twice before a frame: still one pending trigger
    Frames(1);
    EXPECT_EQ(a.currentState(), "Shake");
    EXPECT_FALSE(a.TriggerPending("Add"));

    // Nothing leads from Shake on "Add": the trigger waits for Idle.
    a.SetTrigger("Add");
    Frames(2);
    EXPECT_EQ(a.currentState(), "Shake");
    EXPECT_TRUE(a.TriggerPending("Add"));
    // Two frames and 0.25 s make about 0.28 s, past the clip's 0.2 s. The waiting trigger is used
    // up on reaching Idle, so the second Shake needs the next 0.25 s to finish.
    RunFor(0.25);
    EXPECT_EQ(a.currentState(), "Shake") << "back to Idle at the clip's end, then at once into Shake again";
    EXPECT_FALSE(a.TriggerPending("Add"));
    RunFor(0.25);
    EXPECT_EQ(a.currentState(), "Idle");

    a.SetTrigger("Add");
    a.ResetTrigger("Add");
    Frames(1);
    EXPECT_EQ(a.currentState(), "Idle");
    // Counts calls to SetTrigger: two at first, one during Shake and one that was reset. Neither
    // merging nor resetting takes any off.
    EXPECT_EQ(a.TriggerCount("Add"), 4);
}

TEST_F(AnimationTest, BoolsAndIntsHoldTheirValuesAndDriveTransitions) {
    auto def = std::make_shared<AnimatorDef>();
    def->states = {{"Idle", {}}, {"Low", {}}, {"End3", {}}};
    def->transitions = {{"Idle", "Low", {IsTrue("Low")}},
                        {"Low", "Idle", {IsTrue("Low", false)}},
                        {"*", "End3", {IntIs("RandEnd", 3)}}};
    auto& a = Animated(def, Make());
    a.SetBool("Low", true);
    Frames(5);
    EXPECT_EQ(a.currentState(), "Low");
    EXPECT_TRUE(a.GetBool("Low")) << "a bool is not consumed";
    // One frame enters Low and four more make about 0.067 s. Re-entering on each frame would keep
    // the time near 0.
    EXPECT_GT(a.stateTime(), 0.05f) << "a standing condition does not restart the state";
    a.SetBool("Low", false);
    Frames(1);
    EXPECT_EQ(a.currentState(), "Idle");

    a.SetInteger("RandEnd", 2);
    Frames(2);
    EXPECT_EQ(a.currentState(), "Idle");
    a.SetInteger("RandEnd", 3);
    Frames(3);
    EXPECT_EQ(a.currentState(), "End3");
    // The wildcard transition also matches while End3 is current. Entering takes one frame and two
    // more give about 0.033 s, so the time shows that the state did not re-enter itself.
    EXPECT_GT(a.stateTime(), 0.02f) << "an any-state transition holding on an int does not restart its state";
    EXPECT_EQ(a.GetInteger("RandEnd"), 3);
    // Reading a parameter that was never set gives 0 or false instead of failing.
    EXPECT_EQ(a.GetInteger("Unknown"), 0);
    EXPECT_FALSE(a.GetBool("Unknown"));
    EXPECT_EQ(a.history(),
              (std::vector<std::string>{"Bool:Low=1", "Bool:Low=0", "Int:RandEnd=2", "Int:RandEnd=3"}));
}

TEST_F(AnimationTest, WithoutADefinitionParametersAreRecordedAndNothingMoves) {
    GameObject& o = Make();
    o.transform().localPosition = {1, 2, 3};
    auto& a = o.AddComponent<AnimationController>();
    a.SetTrigger("Add");
    a.SetBool("Pause", true);
    a.SetInteger("RandEnd", 1);
    Frames(3);
    EXPECT_EQ(o.transform().localPosition, glm::vec3(1, 2, 3));
    // With no transitions nothing can consume the trigger, so it stays pending.
    EXPECT_TRUE(a.TriggerPending("Add"));
    EXPECT_EQ(a.history(), (std::vector<std::string>{"Trigger:Add", "Bool:Pause=1", "Int:RandEnd=1"}));
    EXPECT_EQ(a.TriggerCount("Add"), 1);
    EXPECT_EQ(a.TriggerCount("Other"), 0);
}

TEST_F(AnimationTest, AClipOffsetsTheRestPoseAndLetsGoWhenItsStateEnds) {
    auto def = std::make_shared<AnimatorDef>();
    AnimationClip recoil;
    recoil.offsetZ = Keys({{0, 0}, {1, -1}});
    recoil.yaw = Keys({{0, 0}, {1, 90}});
    recoil.scaleY = Keys({{0, 1}, {1, 3}});
    def->states = {{"Idle", {}}, {"Recoil", recoil}};
    def->transitions = {{"Idle", "Recoil", {Trigger("Fire")}}, {"Recoil", "Idle", {}, true}};
    GameObject& o = Make();
    auto& a = Animated(def, o);
    // Placed after creation, as a spawner would: that is the rest pose.
    o.transform().localPosition = {0, 1, 5};
    Frames(1);
    a.SetTrigger("Fire");
    Frames(1);   // enters Recoil at t = 0
    Frames(30);  // t = 0.5
    EXPECT_NEAR(a.stateTime(), 0.5f, 1e-4f);
    // Halfway through the clip the offset is -0.5 from the rest position of 5. Yaw is likewise
    // half of 90, and the Y scale is midway between 1 and 3.
    EXPECT_NEAR(o.transform().localPosition.z, 4.5f, 1e-3f);
    EXPECT_NEAR(o.transform().localPosition.y, 1.0f, 1e-6f);
    EXPECT_NEAR(o.transform().eulerAngles().y, 45.0f, 1e-2f);
    EXPECT_NEAR(o.transform().localScale.y, 2.0f, 1e-3f);
    EXPECT_NEAR(o.transform().localScale.x, 1.0f, 1e-6f) << "an empty scale curve multiplies by 1";
    RunFor(0.6);
    EXPECT_EQ(a.currentState(), "Idle");
    // Compared exactly: the rest pose itself must come back, with no rounding left over from the
    // offsets.
    EXPECT_EQ(o.transform().localPosition, glm::vec3(0, 1, 5));
    EXPECT_NEAR(o.transform().eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(o.transform().localScale, glm::vec3(1));
}

TEST_F(AnimationTest, AClipLeavesChannelsItHasNoCurvesFor) {
    auto def = std::make_shared<AnimatorDef>();
    AnimationClip pulse;
    pulse.loop = true;
    pulse.scaleX = pulse.scaleY = pulse.scaleZ = Keys({{0, 1}, {0.25f, 1.2f}, {0.5f, 1}});
    def->states = {{"Pulse", pulse}};
    GameObject& o = Make();
    Animated(def, o);
    Frames(1);
    // Something else (physics, a controller) moves the object meanwhile.
    for (int i = 1; i <= 20; ++i) {
        // The clip only scales. If it also wrote the rest position each frame, x would be pulled
        // back before the check.
        o.transform().localPosition.x = static_cast<float>(i);
        Frames(1);
        EXPECT_EQ(o.transform().localPosition.x, static_cast<float>(i));
    }
    // 21 frames in: 0.35 s, past the peak and looping.
    EXPECT_GT(o.transform().localScale.x, 1.0f);
    EXPECT_LT(o.transform().localScale.x, 1.2f);
}

TEST_F(AnimationTest, ATintFadesTheObjectAndItsChildrenAndRestoresTheirColours) {
    auto def = std::make_shared<AnimatorDef>();
    AnimationClip flash;
    // Equal keys hold a constant value, so the result does not depend on the frame in which it is
    // read.
    flash.colorMix = Keys({{0, 1}, {1, 1}});
    flash.alpha = Keys({{0, 0.5f}, {1, 0.5f}});
    flash.mixColor = {1, 0, 0, 1};
    def->states = {{"Idle", {}}, {"Flash", flash}};
    def->transitions = {{"*", "Flash", {IsTrue("Hit")}}, {"Flash", "Idle", {IsTrue("Hit", false)}}};
    GameObject& o = Make();
    auto& renderer = o.AddComponent<MeshRenderer>();
    GameObject& child = scene().CreateObject("caption", &o.transform());
    auto& label = child.AddComponent<Label>();
    label.color = {0, 1, 0, 1};
    auto& a = Animated(def, o);
    a.SetBool("Hit", true);
    Frames(2);
    // A mix of 1 replaces the colour completely with red, and the alpha of 0.5 scales the original
    // 1.
    EXPECT_EQ(renderer.tint, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(label.color, glm::vec4(1, 0, 0, 0.5f));
    a.SetBool("Hit", false);
    Frames(1);
    EXPECT_EQ(renderer.tint, glm::vec4(1));
    // At full mix no green is left in the shown colour, so the label's own colour has to be
    // remembered from before the tint.
    EXPECT_EQ(label.color, glm::vec4(0, 1, 0, 1));
}

TEST_F(AnimationTest, AStillControllerRestsYetAnswersTriggersAndNewDefinitionsAsBefore) {
    auto def = std::make_shared<AnimatorDef>();
    AnimationClip nudge;
    nudge.offsetX = Keys({{0, 0}, {0.1f, 1}, {0.2f, 0}});
    def->states = {{"Idle", {}}, {"Nudge", nudge}};
    def->transitions = {{"Idle", "Nudge", {Trigger("Hit")}}, {"Nudge", "Idle", {}, true}};
    GameObject& o = Make();
    auto& a = Animated(def, o);
    RunFor(0.5);
    EXPECT_TRUE(a.resting()) << "a still state waiting for a trigger";
    // The tolerance of 0.02 s is a little more than one frame.
    EXPECT_NEAR(a.stateTime(), 0.5f, 0.02f) << "its state time still follows the clock";

    a.SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(a.currentState(), "Nudge") << "the trigger is taken up in the very next late frame";
    EXPECT_FALSE(a.resting());
    RunFor(0.1);
    // The clip peaks at 1 after 0.1 s, so a limit of 0.5 leaves room for being a frame off.
    EXPECT_GT(o.transform().localPosition.x, 0.5f) << "and its clip plays";
    RunFor(0.2);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_FLOAT_EQ(o.transform().localPosition.x, 0.0f) << "back at rest before resting again";
    // One more frame in Idle is allowed before the controller counts as resting.
    Frames(1);
    EXPECT_TRUE(a.resting());

    // A new definition while resting: taken up at the next late frame, from its entry state.
    auto other = std::make_shared<AnimatorDef>();
    AnimationClip lift;
    // Holds 1 from its first key, so the lift shows in the very frame that takes up the new
    // definition.
    lift.offsetY = Keys({{0, 1}, {1, 1}});
    other->states = {{"Up", lift}};
    a.def = other;
    Frames(1);
    EXPECT_EQ(a.currentState(), "Up");
    EXPECT_FLOAT_EQ(o.transform().localPosition.y, 1.0f);
}

}  // namespace
}  // namespace gf::test
