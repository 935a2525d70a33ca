// The animator component: plays a controller's states on its object's sprite renderer.
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "common/Time.h"
#include "platform/LogOnce.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace nb {

NB_REGISTER(Animator, Component) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
}

// Safe to call repeatedly: found components are kept, and the image is looked up only when no
// sprite renderer exists. A changed parameter count resets every value to 0, while an equal count
// leaves the values alone.
void Animator::Bind() {
    if (!renderer_) renderer_ = GetComponent<SpriteRenderer>();
    if (!renderer_ && !image_) image_ = GetComponent<Image>();
    size_t count = controller ? controller->parameters.size() : 0;
    if (values_.size() != count) values_.assign(count, 0);
}

void Animator::Awake() { Bind(); }

void Animator::OnEnable() {
    Bind();
    if (!controller) return;
    // Bind keeps existing values when the count already matches, so a second enable has to clear
    // them here.
    std::fill(values_.begin(), values_.end(), 0);
    Enter(controller->defaultState);
}

// Counting entries, rather than comparing state_, lets Update and FireEvents notice an event
// operation that re-entered the same state.
void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0;
    fresh_ = true;
    ++entries_;
    ApplyFrame();
}

void Animator::Update() {
    if (!controller) return;
    // A controller given after the animator was enabled starts from its default state.
    if (state_ < 0 || state_ >= static_cast<int>(controller->states.size()) ||
        values_.size() != controller->parameters.size()) {
        Bind();
        Enter(controller->defaultState);
    }
    const AnimatorController::State& state = controller->states[state_];
    // FireEvents excludes its lower bound, so a start of 0 would skip events at time 0. With -1, a
    // first step of 0.02 covers (-1, 0.02].
    float from = fresh_ ? -1.0f : stateTime_;
    float to = stateTime_ + Time::deltaTime * speed * state.speed;
    fresh_ = false;
    unsigned entry = entries_;
    FireEvents(from, to);
    // An operation that entered another state has already reset stateTime_ and shown its frame;
    // going on would overwrite both with the old state's values.
    if (entries_ != entry || !isActiveAndEnabled()) return;

    const AnimationClip* clip = state.clip;
    float length = clip ? clip->length : 0;
    bool ended;
    if (clip && clip->loop && length > 0) {
        // A cycle has ended when the whole number of lengths passed goes up: with length 0.5,
        // moving from 0.48 to 0.52 gives 0 < 1. The clamp stops the -1 of a fresh state from
        // counting as a completed cycle.
        ended = std::floor(std::max(from, 0.0f) / length) < std::floor(to / length);
        stateTime_ = std::fmod(to, length);  // wrapped, so a long loop keeps its precision
    } else {
        // Time stays clamped at the length, so an ended clip still counts as ended on later frames
        // and an exitTime transition can wait for its other conditions.
        ended = to >= length;
        stateTime_ = std::min(to, length);
    }

    for (const AnimatorController::Transition& t : controller->transitions) {
        if (t.from < 0 ? t.to == state_ : t.from != state_) continue;
        if (!Holds(t, ended)) continue;
        for (const AnimatorController::Condition& c : t.conditions)
            if (controller->parameters[c.parameter].trigger) values_[c.parameter] = 0;
        // Enter already shows the new state's first frame, so returning here skips ApplyFrame and
        // limits an update to one transition.
        Enter(t.to);
        return;
    }
    ApplyFrame();
}

// For a trigger the condition's value is ignored. A transition with neither exitTime nor
// conditions holds at once.
bool Animator::Holds(const AnimatorController::Transition& t, bool clipEnded) const {
    if (t.exitTime && !clipEnded) return false;
    for (const AnimatorController::Condition& c : t.conditions) {
        bool set = values_[c.parameter] != 0;
        if (controller->parameters[c.parameter].trigger ? !set : set != c.value) return false;
    }
    return true;
}

void Animator::FireEvents(float from, float to) {
    const AnimatorController::State& state = controller->states[state_];
    const AnimationClip* clip = state.clip;
    if (!clip || clip->events.empty()) return;
    const float length = clip->length;
    const bool loops = clip->loop && length > 0;
    // Once a non-looping clip rests at its end, both bounds equal the length and the next check
    // returns, so its last event does not repeat.
    if (!loops) to = std::min(to, length);
    if (to <= from) return;
    const unsigned entry = entries_;
    const int firstCycle = loops ? std::max(0, static_cast<int>(std::floor(from / length))) : 0;
    const int lastCycle = loops ? static_cast<int>(std::floor(to / length)) : 0;
    GameObject* owner = gameObject();
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const AnimationEvent& e : clip->events) {
            float at = cycle * length + e.time;
            if (at <= from || at > to) continue;
            bool found = false;
            // By index: the list may grow while an operation runs.
            for (size_t i = 0; i < owner->components().size(); ++i) {
                Component& c = *owner->components()[i];
                const OpInfo* op = c.Type().FindOp(e.function);
                if (!op) continue;
                // Set before the enabled check, so an operation found only on a disabled component
                // is skipped without a log message.
                found = true;
                if (!c.enabled()) continue;
                op->call(c);
                if (entries_ != entry || !isActiveAndEnabled()) return;
            }
            if (!found)
                LogOnce({"Animation event ", e.function, " in state ", state.name, " of ",
                         controller->path(), ": no component of ", owner->name, " has it"});
        }
    }
}

namespace {

/// Shows a clip's frame on a sprite renderer or a UI image alike.
template <class Target>
void ShowFrame(Target& target, const AnimationClip& clip, float time) {
    if (!clip.frames.empty()) target.sprite = clip.SpriteAt(time);
    if (!clip.colors.empty()) target.color = clip.ColorAt(time);
    if (!clip.active.empty()) {
        bool on = clip.ActiveAt(time);
        if (target.enabled() != on) target.SetEnabled(on);
    }
}

}  // namespace

void Animator::ApplyFrame() {
    if (!controller || state_ < 0) return;
    const AnimationClip* clip = controller->states[state_].clip;
    if (!clip) return;
    if (renderer_)
        ShowFrame(*renderer_, *clip, stateTime_);
    else if (image_)
        ShowFrame(*image_, *clip, stateTime_);
}

int Animator::ParameterIndex(std::string_view name) const {
    int i = controller ? controller->FindParameter(name) : -1;
    if (i < 0)
        LogOnce({"Animator on ", gameObject()->name, ": no parameter ", name, " in ",
                 controller ? controller->path() : std::string_view("(no controller)")});
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = ParameterIndex(name);
    if (i < 0) return;
    // The controller may have been assigned since the last Bind; sizing the values first keeps the
    // index in range.
    Bind();
    values_[i] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name);
    // A const method cannot Bind, so a parameter whose slot does not exist yet reads as false.
    return i >= 0 && i < static_cast<int>(values_.size()) && values_[i] != 0;
}

void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }

void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

void Animator::Play(std::string_view stateName) {
    int s = controller ? controller->FindState(stateName) : -1;
    if (s < 0) {
        LogOnce({"Animator on ", gameObject()->name, ": no state ", stateName});
        return;
    }
    // Without this, a parameter count mismatch would make the next Update replace the requested
    // state with the default one.
    Bind();
    Enter(s);
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return controller && state_ >= 0 ? controller->states[state_].name : none;
}

bool Animator::IsInState(std::string_view stateName) const {
    return currentStateName() == stateName;
}

}  // namespace nb
