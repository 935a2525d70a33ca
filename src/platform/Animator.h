#pragma once
// Animation state machines: named bool parameters and triggers, states playing sprite
// clips, transitions on conditions, on the end of a clip, and from any state, and clip
// events that call a named public operation on every component of the animator's object.
//
// Controller file ("animations/hero.controller.json"):
// {
//   "parameters": {"isRunning": "bool", "reset": "trigger"},
//   "default": "idle",
//   "states": {
//     "idle": {"clip": "animations/hero_idle.clip.json", "speed": 1},
//     "run":  {"clip": {"frames": [["sprites/hero.png#4", 0.08], ...], "loop": true,
//                       "events": [[0.08, "RunEvent"]]}}
//   },
//   "transitions": [
//     {"from": "any", "to": "run", "conditions": [["isRunning", true]]},
//     {"from": "attack", "to": "idle", "conditions": [["reset"]]},      // trigger
//     {"from": "land", "to": "idle", "exitTime": true}                  // clip ended
//   ]
// }
// A transition from "any" does not fire into the state that is already playing.
// Transitions are checked in file order once per frame; the first that holds is taken.
// A clip is a list of [sprite, seconds] frames; without "loop" it holds its last frame.
// Clips may also carry "color" frames ([[r,g,b,a], seconds]) for fades, and "active"
// ([[bool, seconds]]) to switch the sprite renderer on and off.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Asset.h"
#include "platform/Reflect.h"
#include "platform/Types.h"

namespace nb {

class Sprite;
class SpriteRenderer;

struct AnimationEvent {
    float time;
    std::string function;
};

class AnimationClip : public Asset {
public:
    static AnimationClip* Load(std::string_view path);
    struct Frame {
        Sprite* sprite;
        float duration;
    };
    struct ColorKey {
        Color color;
        float duration;
    };
    std::vector<Frame> frames;
    std::vector<ColorKey> colors;
    std::vector<AnimationEvent> events;
    bool loop = false;
    float length = 0;
};

class AnimatorController : public Asset {
public:
    static AnimatorController* Load(std::string_view path);
    struct Parameter {
        std::string name;
        bool trigger;
    };
    struct State {
        std::string name;
        AnimationClip* clip = nullptr;  // may be null: an empty state
        float speed = 1;
    };
    struct Condition {
        int parameter;
        bool value;  // for bools; triggers need only be set
    };
    struct Transition {
        int from;  // -1 = any state
        int to;
        bool exitTime = false;
        std::vector<Condition> conditions;
    };
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
};

/// Plays a controller on the sprite renderer of its own object.
class Animator : public Component {
    NB_COMPONENT(Animator)
public:
    AnimatorController* controller = nullptr;
    float speed = 1;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// Jumps to a state by name and plays it from the start.
    void Play(std::string_view state);
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const;
    /// Seconds into the current state's clip.
    float stateTime() const { return stateTime_; }

    void Awake() override;
    void OnEnable() override;  // back to the default state, parameters kept
    void Update() override;

private:
    void Enter(int state);
    void ApplyFrame();
    void FireEvents(float from, float to);
    SpriteRenderer* renderer_ = nullptr;
    std::vector<char> values_;  // one per parameter
    int state_ = -1;
    float stateTime_ = 0;
};

}  // namespace nb
