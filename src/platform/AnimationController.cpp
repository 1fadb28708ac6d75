/*
 * Animates an object and its children through a small state machine. Triggers, bools and integers
 * set from outside are recorded; the late frame advances the state time, takes at most one
 * transition and samples the current clip, writing it relative to a captured rest pose and base
 * colours. The definition's names are first compiled into index tables, which the transition loop
 * and the sampling depend on. A controller in a state with nothing to animate and no way out
 * except by a trigger stops its late ticks; a trigger or a new definition wakes it, and the missed
 * time is made up from the clock.
 */
#include "platform/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Ui.h"

namespace gf {

namespace {

constexpr std::size_t kHistoryKeep = 1000;

// The kind has to match the component's real type, because ColorOf casts by it unchecked.
enum TintKind { kMeshTint = 0, kLabelColor = 1, kImageColor = 2 };

bool Has(const Curve& c) {
    return !c.keys.empty();
}
// A scale or alpha without a curve must leave the value alone, so it counts as 1, where Evaluate
// would give 0.
float Multiplier(const Curve& c, float t) {
    return Has(c) ? c.Evaluate(t) : 1.0f;
}

// Slope of the secant from key i to key i + 1; a zero or backwards time step counts as a jump.
float Secant(const std::vector<std::pair<float, float>>& k, std::size_t i) {
    const float dt = k[i + 1].first - k[i].first;
    return dt > 0.0f ? (k[i + 1].second - k[i].second) / dt : 0.0f;
}

// Monotone cubic tangent at key i (Fritsch-Carlson): no overshoot between keys, flat at peaks.
float Tangent(const std::vector<std::pair<float, float>>& k, std::size_t i) {
    // Needs at least two keys, which Evaluate makes sure of. Inner keys take the mean of both
    // slopes: 2 and 4 give 3, while 2 and -1 give 0.
    if (i == 0) return Secant(k, 0);
    if (i + 1 == k.size()) return Secant(k, i - 1);
    const float before = Secant(k, i - 1);
    const float after = Secant(k, i);
    if (before * after <= 0.0f) return 0.0f;
    return 0.5f * (before + after);
}

}  // namespace

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1 || !(t > keys.front().first)) return keys.front().second;  // NaN too
    // Finds the first key later than t, so t lies in the segment from i - 1 to i. Of keys at the
    // same time the last one wins: with keys (0, 0), (1, 5) and (1, 9), t = 1 gives 9.
    std::size_t i = 1;
    while (i < keys.size() && !(t < keys[i].first)) ++i;
    if (i == keys.size()) return keys.back().second;
    const std::size_t a = i - 1;
    const float t0 = keys[a].first;
    const float dt = keys[i].first - t0;
    if (!(dt > 0.0f)) return keys[i].second;
    float m0 = Tangent(keys, a);
    float m1 = Tangent(keys, i);
    const float secant = Secant(keys, a);
    if (secant != 0.0f) {
        // Keeps the segment monotone.
        const float alpha = m0 / secant;
        const float beta = m1 / secant;
        const float r = alpha * alpha + beta * beta;
        // Tangents are measured in units of the secant and shortened to a radius of 3: alpha 4 and
        // beta 3 give r = 25 and tau = 0.6, so 2.4 and 1.8.
        if (r > 9.0f) {
            const float tau = 3.0f / std::sqrt(r);
            m0 = tau * alpha * secant;
            m1 = tau * beta * secant;
        }
    }
    const float u = (t - t0) / dt;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    return h00 * keys[a].second + h10 * dt * m0 + h01 * keys[i].second + h11 * dt * m1;
}

float AnimationClip::Length() const {
    float len = 0.0f;
    for (const Curve* c :
         {&offsetX, &offsetY, &offsetZ, &pitch, &yaw, &roll, &scaleX, &scaleY, &scaleZ, &alpha, &colorMix})
        len = std::max(len, c->Length());
    return len;
}

void AnimationController::Record(std::string entry) {
    history_.push_back(std::move(entry));
    // Trimmed in chunks, so a parameter set every frame costs no more than a push.
    if (history_.size() > 2 * kHistoryKeep)
        history_.erase(history_.begin(), history_.end() - static_cast<std::ptrdiff_t>(kHistoryKeep));
}

void AnimationController::Rest() {
    resting_ = true;
    restClock_ = Clock();
    SleepTicks(kTickLate);
}

void AnimationController::Wake() {
    // resting_ stays set until the next late frame makes up the state time.
    if (resting_) WakeTicks(kTickLate);
}

// restClock_ and the later reading must come from the same clock, so gameTime must not change
// during a rest.
double AnimationController::Clock() const {
    return gameTime ? time().clock : time().realClock;
}

// Adds the time rested so far, so a reader sees the state time run on although no frame updates
// it.
float AnimationController::stateTime() const {
    return resting_ ? stateTime_ + static_cast<float>(Clock() - restClock_) : stateTime_;
}

AnimatorDefSlot& AnimatorDefSlot::operator=(AnimatorDefRef def) {
    def_ = std::move(def);
    // A resting controller gets no late frame and would not notice the new definition.
    owner_->Wake();
    return *this;
}

void AnimationController::SetTrigger(const std::string& name) {
    Wake();
    bool& pending = triggers_[name];
    // Counts names pending, not calls: setting the same trigger twice before a frame leaves one
    // pending and lets one transition through, while triggerCounts_ goes up by two.
    if (!pending) ++pendingTriggers_;
    pending = true;
    ++triggerCounts_[name];
    Record("Trigger:" + name);
}

void AnimationController::ResetTrigger(const std::string& name) {
    if (auto it = triggers_.find(name); it != triggers_.end() && it->second) {
        it->second = false;
        --pendingTriggers_;
    }
}

// Does not wake the controller: it rests only in states whose every way out needs a trigger, so a
// bool alone cannot move it on.
void AnimationController::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
    Record("Bool:" + name + (value ? "=1" : "=0"));
}

void AnimationController::SetInteger(const std::string& name, int value) {
    ints_[name] = value;
    Record("Int:" + name + "=" + std::to_string(value));
}

bool AnimationController::GetBool(const std::string& name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int AnimationController::GetInteger(const std::string& name) const {
    const auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool AnimationController::TriggerPending(const std::string& name) const {
    if (pendingTriggers_ == 0) return false;
    const auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

int AnimationController::TriggerCount(const std::string& name) const {
    const auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
}

const AnimationState* AnimationController::FindState(const std::string& name) const {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &def->states[static_cast<std::size_t>(i)];
}

int AnimationController::IndexOf(const std::string& name) const {
    if (!def) return -1;
    for (std::size_t i = 0; i < def->states.size(); ++i)
        if (def->states[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimationController::CompileNow() {
    const AnimatorDef& d = *def;
    compiled_ = def.get();
    compiledStates_ = d.states.size();
    compiledTransitions_ = d.transitions.size();
    from_.clear();
    to_.clear();
    consumes_.clear();
    for (const Transition& tr : d.transitions) {
        const int from = IndexOf(tr.from);
        // IndexOf gives -1 for an unknown name, the same number as the mark for any state, so
        // unknown names become -2. That matches no state; a misspelt source would otherwise start
        // from everywhere.
        from_.push_back(tr.from == "*" ? -1 : from < 0 ? -2 : from);
        to_.push_back(IndexOf(tr.to));
        consumes_.push_back(std::any_of(tr.conditions.begin(), tr.conditions.end(),
                                        [](const Condition& c) { return c.kind == ParamKind::Trigger; }));
    }
    lengths_.clear();
    quiet_.clear();
    for (std::size_t i = 0; i < d.states.size(); ++i) {
        const AnimationClip& clip = d.states[i].clip;
        lengths_.push_back(clip.Length());
        bool quiet = true;
        for (const Curve* c :
             {&clip.offsetX, &clip.offsetY, &clip.offsetZ, &clip.pitch, &clip.yaw, &clip.roll, &clip.scaleX,
              &clip.scaleY, &clip.scaleZ, &clip.alpha, &clip.colorMix})
            quiet = quiet && !Has(*c);
        // A way out without a trigger could open through time, a bool or an integer, so it keeps
        // the state from counting as quiet.
        for (std::size_t t = 0; t < d.transitions.size() && quiet; ++t)
            if (from_[t] == -1 || from_[t] == static_cast<int>(i)) quiet = consumes_[t];
        quiet_.push_back(quiet);
    }
    // Looked up again by name, since the state may stand elsewhere in the new list; -1 makes
    // OnLateFrame enter the first state.
    stateIndex_ = IndexOf(current_);
}

// A bool not yet set counts as false and an integer as 0, so conditions on those values hold from
// the start.
bool AnimationController::Holds(const Condition& c) const {
    switch (c.kind) {
        case ParamKind::Trigger:
            return TriggerPending(c.parameter);
        case ParamKind::Bool:
            return GetBool(c.parameter) == c.boolValue;
        case ParamKind::Int:
            return GetInteger(c.parameter) == c.intValue;
    }
    return false;
}

void AnimationController::CaptureRest() {
    const Transform& t = transform();
    restPosition_ = t.localPosition;
    restRotation_ = t.localRotation;
    restScale_ = t.localScale;
}

void AnimationController::OnCreate() {
    CaptureRest();
    if (def && !def->states.empty()) Enter(def->states.front().name);
}

void AnimationController::Enter(const std::string& state) {
    current_ = state;
    stateIndex_ = IndexOf(state);
    stateTime_ = 0.0f;
}

void AnimationController::Enter(int index) {
    current_ = def->states[static_cast<std::size_t>(index)].name;
    stateIndex_ = index;
    stateTime_ = 0.0f;
}

void AnimationController::OnLateFrame() {
    // Taken again here: whoever spawned the object may have placed it after its creation.
    if (!haveRest_) {
        CaptureRest();
        haveRest_ = true;
    }
    if (!def || def->states.empty()) return;
    Compile();
    if (stateIndex_ < 0) {
        // The definition arrived (or changed) after creation.
        Enter(0);
    } else {
        if (resting_) {
            // Woken: the frames it rested through, this one included.
            stateTime_ += static_cast<float>(Clock() - restClock_);
        } else {
            stateTime_ += gameTime ? time().frameTime : time().realFrameTime;
        }
        // Most controllers wait in a still state for a trigger: nothing to check or write then, nor in the
        // frames until one comes (a still clip has no length, so its clock decides nothing).
        if (quiet_[static_cast<std::size_t>(stateIndex_)] && pendingTriggers_ == 0 && !movedPosition_ &&
            !movedRotation_ && !movedScale_ && tinted_.empty()) {
            // The moved flags and tinted_ are tested so that Apply has first put back what the
            // previous clip changed; a rest before that would freeze the object out of place.
            Rest();
            return;
        }
    }
    resting_ = false;  // woken, with its state time made up (or entering a state anew)

    const std::vector<Transition>& transitions = def->transitions;
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const Transition& tr = transitions[i];
        if (from_[i] != -1 && from_[i] != stateIndex_) continue;
        const int to = to_[i];
        if (to < 0) continue;
        // The state time is not wrapped, so a looping clip passes this test after its first round
        // and stays past it; a clip of length 0 passes at once.
        if (tr.atEnd && stateTime_ < lengths_[static_cast<std::size_t>(stateIndex_)]) continue;
        if (!std::all_of(tr.conditions.begin(), tr.conditions.end(),
                         [this](const Condition& c) { return Holds(c); }))
            continue;
        // Back into the same state only on a trigger: a standing bool would restart it every frame.
        if (to == stateIndex_ && !consumes_[i]) continue;
        // Uses up the triggers of the transition taken and no others; those stay pending for later
        // frames and keep the controller from resting.
        for (const Condition& c : tr.conditions) {
            if (c.kind != ParamKind::Trigger) continue;
            if (auto it = triggers_.find(c.parameter); it != triggers_.end() && it->second) {
                it->second = false;
                --pendingTriggers_;
            }
        }
        Enter(to);
        // The first match in list order wins, and a further transition waits for the next late
        // frame.
        break;
    }
    Apply();
}

void AnimationController::Apply() {
    if (stateIndex_ < 0) return;
    const AnimationClip& clip = def->states[static_cast<std::size_t>(stateIndex_)].clip;
    const float length = lengths_[static_cast<std::size_t>(stateIndex_)];
    float t = stateTime_;
    // 2.5 s into a clip of 1 s samples at 0.5 s. Length 0 is left out, as fmod would give NaN.
    if (clip.loop && length > 0.0f) t = std::fmod(t, length);

    // Only channels the clip has curves for are written, so a pulse on a body moved by physics leaves
    // its position alone.
    Transform& tr = transform();
    // One curve of the three is enough to write the whole position: axes without a curve are held
    // at rest, as an empty curve evaluates to 0.
    if (Has(clip.offsetX) || Has(clip.offsetY) || Has(clip.offsetZ)) {
        tr.localPosition = restPosition_ + glm::vec3(clip.offsetX.Evaluate(t), clip.offsetY.Evaluate(t),
                                                     clip.offsetZ.Evaluate(t));
        movedPosition_ = true;
    } else if (movedPosition_) {
        // Put back once and then let go, so later moves by other code stand.
        tr.localPosition = restPosition_;
        movedPosition_ = false;
    }
    if (Has(clip.pitch) || Has(clip.yaw) || Has(clip.roll)) {
        tr.localRotation =
            restRotation_ * EulerToQuat(clip.pitch.Evaluate(t), clip.yaw.Evaluate(t), clip.roll.Evaluate(t));
        movedRotation_ = true;
    } else if (movedRotation_) {
        tr.localRotation = restRotation_;
        movedRotation_ = false;
    }
    if (Has(clip.scaleX) || Has(clip.scaleY) || Has(clip.scaleZ)) {
        tr.localScale = restScale_ * glm::vec3(Multiplier(clip.scaleX, t), Multiplier(clip.scaleY, t),
                                               Multiplier(clip.scaleZ, t));
        movedScale_ = true;
    } else if (movedScale_) {
        tr.localScale = restScale_;
        movedScale_ = false;
    }
    if (Has(clip.alpha) || Has(clip.colorMix))
        ApplyTint(clip, t);
    else if (!tinted_.empty())
        RestoreTints();
}

glm::vec4* AnimationController::ColorOf(Tinted& tinted) {
    Component* c = tinted.target.get();
    if (!c) return nullptr;
    switch (tinted.kind) {
        case kMeshTint:
            return &static_cast<MeshRenderer*>(c)->tint;
        case kLabelColor:
            return &static_cast<Label*>(c)->color;
        case kImageColor:
            return &static_cast<Image*>(c)->color;
        default:
            return nullptr;
    }
}

void AnimationController::ApplyTint(const AnimationClip& clip, float t) {
    if (tinted_.empty()) {
        const auto gather = [this](auto* tag, int kind) {
            using T = std::remove_pointer_t<decltype(tag)>;
            std::vector<T*> found;
            gameObject().GetComponentsInChildren<T>(found, true);
            for (T* c : found) {
                Tinted entry;
                entry.target = Ref<Component>(c, c->gameObject().life());
                entry.kind = kind;
                tinted_.push_back(entry);
                glm::vec4* color = ColorOf(tinted_.back());
                // Both start at the current colour, so the first comparison below sees no outside
                // change.
                tinted_.back().base = tinted_.back().written = *color;
            }
        };
        gather(static_cast<MeshRenderer*>(nullptr), kMeshTint);
        gather(static_cast<Label*>(nullptr), kLabelColor);
        gather(static_cast<Image*>(nullptr), kImageColor);
    }
    const float alpha = Multiplier(clip.alpha, t);
    const float mix = Has(clip.colorMix) ? std::clamp(clip.colorMix.Evaluate(t), 0.0f, 1.0f) : 0.0f;
    for (Tinted& entry : tinted_) {
        glm::vec4* color = ColorOf(entry);
        if (!color) continue;
        // Someone else set the colour since our last write: that is the new base.
        if (*color != entry.written) entry.base = *color;
        glm::vec4 out = entry.base + (clip.mixColor - entry.base) * mix;
        // Alpha ignores the mix colour: a base alpha of 0.8 at a curve value of 0.5 gives 0.4.
        out.a = entry.base.a * alpha;
        *color = out;
        entry.written = out;
    }
}

void AnimationController::RestoreTints() {
    for (Tinted& entry : tinted_) {
        glm::vec4* color = ColorOf(entry);
        // A colour set by someone else since the last write is kept.
        if (color && *color == entry.written) *color = entry.base;
    }
    // Emptying the list lets the controller rest and makes the next tinting clip collect the
    // components afresh.
    tinted_.clear();
}

}  // namespace gf
