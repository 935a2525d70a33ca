#pragma once
// Animation state machines: named bool parameters and triggers, states playing sprite
// clips, transitions on conditions, on the end of a clip, and from any state, and clip
// events that call a named public operation on every component of the animator's object.
// Frames show on the object's sprite renderer, or on its UI image when it has none.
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
// A clip is a list of [sprite, seconds] frames (a null sprite shows nothing); without
// "loop" it holds its last frame. Clips may also carry "color" keys ([[r,g,b,a], seconds]):
// each key blends linearly into the next over its seconds and the last one holds (fades);
// and "active" keys ([[bool, seconds]]) that switch the sprite renderer on and off. A clip
// without colour or active keys leaves those to the game. Its length is that of its
// longest track. Bool conditions are [name, value]; trigger conditions [name].
// "default" names the state entered first and on every enable (needed with two or more
// states); every enable also puts the parameters back to false.
// Clip events fire once each time the clip's time passes theirs (an event at 0
// fires in the first update after entering the state, and on every new cycle of a looping
// clip); they call the
// operation on the enabled components of the animator's object.
// An exitTime transition holds once a non-looping clip has ended, or in the frame a looping
// clip completes a cycle (a state without a clip has always ended); other conditions must
// hold as well. Taking a transition uses up the triggers its conditions name.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Asset.h"
#include "platform/Reflect.h"
#include "platform/Types.h"

namespace nb {

class Sprite;
class SpriteRenderer;
class Image;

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
    struct ActiveKey {
        bool active;
        float duration;
    };
    std::vector<Frame> frames;
    std::vector<ColorKey> colors;
    std::vector<ActiveKey> active;
    std::vector<AnimationEvent> events;
    bool loop = false;
    float length = 0;

    /// Reads a clip from its JSON; `source` names the file in errors (DataError).
    void Parse(const nlohmann::json& j, const std::string& source);
    /// What the clip shows `time` seconds in (looping clips wrap, others hold their end).
    Sprite* SpriteAt(float time) const;
    Color ColorAt(float time) const;
    bool ActiveAt(float time) const;
    /// Clip time of `time` seconds into the state.
    float ClipTime(float time) const;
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
    std::vector<std::unique_ptr<AnimationClip>> inlineClips;  // clips written in the file
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    static std::unique_ptr<AnimatorController> ParseController(const nlohmann::json& j,
                                                               const std::string& file);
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
    /// Back to the default state with every parameter at its default (bools false,
    /// triggers unset), so nothing set before it was switched off carries over.
    void OnEnable() override;
    /// Advances the clip, fires its events, takes at most one transition, shows the frame.
    void Update() override;

private:
    void Bind();
    void Enter(int state);
    void ApplyFrame();
    /// Fires the events whose time lies in (from, to] of the state's timeline; stops when
    /// an event changes the state or switches the animator off.
    void FireEvents(float from, float to);
    bool Holds(const AnimatorController::Transition& t, bool clipEnded) const;
    /// Index of a parameter; an unknown name is logged once and gives -1.
    int ParameterIndex(std::string_view name) const;
    Ref<SpriteRenderer> renderer_;
    Ref<Image> image_;          // drawn on when the object has no sprite renderer
    std::vector<char> values_;  // one per parameter
    int state_ = -1;
    float stateTime_ = 0;
    bool fresh_ = false;    // entered and not yet advanced: events at time 0 are due
    unsigned entries_ = 0;  // counts state entries, so event handlers that change state are seen
};

}  // namespace nb
