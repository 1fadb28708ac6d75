// AnimationController: named trigger, bool and int parameters driving small procedural clips.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace gf {

/// One curve of a clip: keys of (time, value), interpolated smoothly; value applies as an offset.
struct Curve {
    std::vector<std::pair<float, float>> keys;
    float Evaluate(float t) const;
    float Length() const { return keys.empty() ? 0.0f : keys.back().first; }
};

/// A clip moves, turns, scales or tints the animated object relative to its rest pose.
struct AnimationClip {
    std::string name;
    bool loop = false;
    Curve offsetX, offsetY, offsetZ;  // local position offsets, units
    Curve pitch, yaw, roll;           // local rotation offsets, degrees
    Curve scaleX, scaleY, scaleZ;     // multipliers (empty curve = 1)
    Curve alpha;                      // multiplies the tint's alpha (empty = 1)
    Curve colorMix;                   // 0..1 towards `mixColor` on the renderers below
    glm::vec4 mixColor{1.0f};
    float Length() const;
};

enum class ParamKind { Trigger, Bool, Int };

/// A condition of a transition: a trigger is set, or a bool / int compares to a value.
struct Condition {
    std::string parameter;
    ParamKind kind = ParamKind::Trigger;
    bool boolValue = true;
    int intValue = 0;
};

struct Transition {
    std::string from;  // state name, or "*" for any state
    std::string to;
    std::vector<Condition> conditions;  // all must hold; triggers among them are consumed
    /// Leave `from` only once its clip has played through (exit time), for states without conditions.
    bool atEnd = false;
};

struct AnimationState {
    std::string name;
    AnimationClip clip;
};

/// Data made in content/: states (the first is the entry state) and transitions.
struct AnimatorDef {
    std::string name;
    std::vector<AnimationState> states;
    std::vector<Transition> transitions;
};
using AnimatorDefRef = std::shared_ptr<const AnimatorDef>;

class AnimationController;

/// The controller's definition. Setting one wakes a resting controller, which takes it up at its next late
/// frame as an awake one does.
class AnimatorDefSlot {
public:
    explicit AnimatorDefSlot(AnimationController& owner) : owner_(&owner) {}
    AnimatorDefSlot(const AnimatorDefSlot&) = delete;
    AnimatorDefSlot& operator=(const AnimatorDefSlot&) = delete;
    AnimatorDefSlot& operator=(AnimatorDefRef def);

    const AnimatorDefRef& get() const { return def_; }
    const AnimatorDef* operator->() const { return def_.get(); }
    const AnimatorDef& operator*() const { return *def_; }
    explicit operator bool() const { return def_ != nullptr; }

private:
    AnimationController* owner_;
    AnimatorDefRef def_;
};

class AnimationController : public Component {
public:
    AnimatorDefSlot def{*this};
    /// Clips follow game time (false: real time, e.g. for a pause menu under a stopped clock).
    bool gameTime = true;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    /// A trigger set and not yet consumed.
    bool TriggerPending(const std::string& name) const;

    const std::string& currentState() const { return current_; }
    /// Seconds in the current state (for a resting controller, by the clock as of this frame, counting any
    /// time its object was hidden).
    float stateTime() const;
    /// In a still state with nothing pending, skipped by the scene's late frames until woken.
    bool resting() const { return resting_ && ticksAsleep(kTickLate); }

    /// What was set, in order, for tests: "Trigger:Add", "Bool:Low=1", "Int:RandEnd=3". Keeps at least the
    /// latest 1000 entries.
    const std::vector<std::string>& history() const { return history_; }
    int TriggerCount(const std::string& name) const;

    void OnCreate() override;
    void OnLateFrame() override;

private:
    friend class AnimatorDefSlot;
    // A controller in a still state with nothing pending rests: the scene skips its late frames until a
    // trigger or a new definition wakes it. Its state time is made up on waking from the clock.
    void Rest();
    void Wake();
    double Clock() const;
    // A colour the current clip drives: a mesh tint or a label / image colour, with what it was before.
    struct Tinted {
        Ref<Component> target;
        int kind = 0;
        glm::vec4 base{1.0f};
        glm::vec4 written{1.0f};
    };
    const AnimationState* FindState(const std::string& name) const;
    int IndexOf(const std::string& name) const;
    /// Resolves the definition's state names to indices once per definition, so a frame compares numbers.
    void Compile() {
        if (compiled_ != def.get() || compiledStates_ != def->states.size() ||
            compiledTransitions_ != def->transitions.size())
            CompileNow();
    }
    void CompileNow();
    bool Holds(const Condition& condition) const;
    void Record(std::string entry);
    void CaptureRest();
    void ApplyTint(const AnimationClip& clip, float t);
    void RestoreTints();
    static glm::vec4* ColorOf(Tinted& tinted);
    void Enter(const std::string& state);
    void Enter(int index);
    void Apply();
    std::map<std::string, bool> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::vector<std::string> history_;
    std::string current_;
    float stateTime_ = 0.0f;
    glm::vec3 restPosition_{0.0f};
    glm::vec3 restScale_{1.0f};
    glm::quat restRotation_{1, 0, 0, 0};
    bool haveRest_ = false;
    // Channels the last clip wrote, put back to rest when a clip without them plays.
    bool movedPosition_ = false, movedRotation_ = false, movedScale_ = false;
    std::vector<Tinted> tinted_;
    std::map<std::string, int> triggerCounts_;
    int pendingTriggers_ = 0;  // triggers set and not yet consumed

    // The definition as indices: the first state of each name, as FindState finds it. stateIndex_ is
    // current_'s (-1: not a state of def).
    // Held, so a new definition can never reuse the old one's address and pass for it.
    AnimatorDefRef compiled_;
    std::size_t compiledStates_ = 0, compiledTransitions_ = 0;
    std::vector<int> from_, to_;  // per transition; from_ -1 for any state, -2 for no such state
    std::vector<bool> consumes_;  // per transition: one of its conditions is a trigger
    bool resting_ = false;        // asleep, or woken and not yet called
    double restClock_ = 0.0;      // the clock at the last late frame before resting
    std::vector<float> lengths_;  // per state: its clip's length
    // Per state: its clip has no curves and every way out of it needs a trigger, so while no trigger is
    // pending a frame there only moves its clock.
    std::vector<bool> quiet_;
    int stateIndex_ = -1;
};

}  // namespace gf
