// Animation clips and animator controllers: loading and what a clip shows at a time.
#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/Animator.h"
#include "platform/DataJson.h"
#include "platform/Render.h"
#include "platform/SceneLoader.h"

namespace nb {
namespace {

using json = nlohmann::json;

// Negative durations are refused because KeyAt adds them up and needs start times that never run
// backwards. Zero is allowed.
float Seconds(const json& v, const std::string& source, const char* track) {
    if (!v.is_number() || v.get<float>() < 0)
        throw DataError(source + ": " + track + " durations must be numbers of seconds >= 0");
    return v.get<float>();
}

// Each entry of a track is [value, seconds].
const json& Track(const json& j, const char* name, const std::string& source) {
    // Static, so that the returned reference stays valid when the track is missing; such a track
    // reads as one without entries. Otherwise the result points into j, which must outlive it.
    static const json empty = json::array();
    auto it = j.find(name);
    if (it == j.end()) return empty;
    if (!it->is_array()) throw DataError(source + ": \"" + name + "\" must be a list");
    for (const json& e : *it)
        if (!e.is_array() || e.size() != 2)
            throw DataError(source + ": each entry of \"" + name + "\" must be [value, seconds]");
    return *it;
}

Color ReadColor(const json& c, const std::string& source) {
    if (!c.is_array() || c.size() < 3 || c.size() > 4)
        throw DataError(source + ": colours must be [r, g, b] or [r, g, b, a]");
    for (const json& v : c)
        if (!v.is_number()) throw DataError(source + ": colour parts must be numbers");
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
            c.size() == 4 ? c[3].get<float>() : 1.0f};
}

template <class Key>
float Total(const std::vector<Key>& keys) {
    float sum = 0;
    for (const Key& k : keys) sum += k.duration;
    return sum;
}

// The key that covers `time`, and how far into it; the last key holds past the end.
template <class Key>
size_t KeyAt(const std::vector<Key>& keys, float time, float& into) {
    float start = 0;
    // Needs at least one key, since size() - 1 would wrap round on an empty list. The last key is
    // left out of the search because it has no end. Durations 0.5, 0.25 and 1 at time 0.625 give
    // index 1 with 0.125 into it.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        // A time exactly on a boundary belongs to the next key, so from time 0 on, a key of zero
        // seconds is passed over unless it is the last.
        if (time < start + keys[i].duration) {
            into = time - start;
            return i;
        }
        start += keys[i].duration;
    }
    into = time - start;
    return keys.size() - 1;
}

}  // namespace

// Fills the tracks, then sorts the events and works out the length, which needs the tracks
// complete. It appends to the lists, so it expects a fresh clip, and a DataError leaves the clip
// half filled.
void AnimationClip::Parse(const json& j, const std::string& source) {
    if (!j.is_object()) throw DataError(source + ": a clip must be an object");
    for (const json& f : Track(j, "frames", source)) {
        if (!f[0].is_null() && !f[0].is_string())
            throw DataError(source + ": frame sprites must be paths or null");
        // A null entry still becomes a key, so a clip can show no sprite for a set time.
        Sprite* sprite = nullptr;
        if (f[0].is_string()) sprite = Sprite::Load(f[0].get<std::string>());
        frames.push_back({sprite, Seconds(f[1], source, "frame")});
    }
    for (const json& c : Track(j, "color", source))
        colors.push_back({ReadColor(c[0], source), Seconds(c[1], source, "color")});
    for (const json& a : Track(j, "active", source)) {
        if (!a[0].is_boolean()) throw DataError(source + ": active keys must be true or false");
        active.push_back({a[0].get<bool>(), Seconds(a[1], source, "active")});
    }
    if (auto e = j.find("events"); e != j.end()) {
        if (!e->is_array()) throw DataError(source + ": \"events\" must be a list");
        for (const json& ev : *e) {
            if (!ev.is_array() || ev.size() != 2 || !ev[0].is_number() || !ev[1].is_string())
                throw DataError(source + ": each event must be [seconds, \"Operation\"]");
            events.push_back({ev[0].get<float>(), ev[1].get<std::string>()});
        }
    }
    if (auto l = j.find("loop"); l != j.end()) {
        if (!l->is_boolean()) throw DataError(source + ": \"loop\" must be true or false");
        loop = l->get<bool>();
    }
    // Several events passed in one frame fire in time order.
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // The longest track decides: frames of 0.5 s and colours of 0.75 s give 0.75, and the frames
    // hold their last sprite for the rest. Events do not lengthen the clip.
    length = std::max({Total(frames), Total(colors), Total(active)});
}

// A path is parsed on its first successful load, and later calls return the same object. The cache
// owns it, so callers must not delete it, and a change to it shows for all its users. A failed
// parse throws before anything is stored, so the next call tries again.
AnimationClip* AnimationClip::Load(std::string_view path) {
    // std::less<> lets the map be searched with a string_view, without building a string first.
    static std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    std::string file(path);
    auto clip = std::make_unique<AnimationClip>();
    clip->path_ = file;
    try {
        clip->Parse(LoadJsonAsset(file), file);
    } catch (const json::exception& e) {
        throw DataError(file + ": " + e.what());
    }
    return cache.emplace(file, std::move(clip)).first->second.get();
}

float AnimationClip::ClipTime(float time) const {
    // At 1.25 s a looping clip of 0.5 s shows 0.25 s, while one without loop stays at 0.5 s. The
    // length test keeps fmod from dividing by zero, which would give NaN.
    if (loop && length > 0) return std::fmod(time, length);
    return std::min(time, length);
}

Sprite* AnimationClip::SpriteAt(float time) const {
    float into;
    // The empty test has to come first, as KeyAt cannot handle a list without keys.
    return frames.empty() ? nullptr : frames[KeyAt(frames, ClipTime(time), into)].sprite;
}

Color AnimationClip::ColorAt(float time) const {
    if (colors.empty()) return Color::White();
    float into;
    size_t i = KeyAt(colors, ClipTime(time), into);
    // The last key has no successor to blend towards, and a key of zero seconds cannot be divided
    // by.
    if (i + 1 >= colors.size() || colors[i].duration <= 0) return colors[i].color;
    // The share of the key that has passed: 0.25 s into a 1 s key moves each colour part a quarter
    // of the way to the next key's.
    float t = std::clamp(into / colors[i].duration, 0.0f, 1.0f);
    const Color &a = colors[i].color, &b = colors[i + 1].color;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

bool AnimationClip::ActiveAt(float time) const {
    float into;
    // A clip without an active track counts as active throughout.
    return active.empty() || active[KeyAt(active, ClipTime(time), into)].active;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Gives the state's index, or -1 for an unknown name, which ParseController turns into an error.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Cached by path in the same way as clips, so users of one file share one controller.
AnimatorController* AnimatorController::Load(std::string_view path) {
    static std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    std::string file(path);
    try {
        return cache.emplace(file, ParseController(LoadJsonAsset(file), file)).first->second.get();
    } catch (const json::exception& e) {
        throw DataError(file + ": " + e.what());
    }
}

// The order matters: parameters and states are read first, because the default state, the
// transitions and their conditions name them and are stored as indices into those lists.
std::unique_ptr<AnimatorController> AnimatorController::ParseController(const json& j,
                                                                        const std::string& file) {
    if (!j.is_object()) throw DataError(file + ": expected an object");
    auto c = std::make_unique<AnimatorController>();
    c->path_ = file;
    const json parameters = j.value("parameters", json::object());
    for (const auto& [name, kind] : parameters.items()) {
        if (kind != "bool" && kind != "trigger")
            throw DataError(file + ": parameter '" + name + "' must be \"bool\" or \"trigger\"");
        c->parameters.push_back({name, kind == "trigger"});
    }
    // value() returns a copy here; binding it to a const reference keeps that copy alive until the
    // function ends.
    const json& states = j.value("states", json::object());
    if (!states.is_object() || states.empty()) throw DataError(file + ": needs \"states\"");
    for (const auto& [name, s] : states.items()) {
        State state;
        state.name = name;
        if (!s.is_object()) throw DataError(file + ": state '" + name + "' must be an object");
        if (auto clip = s.find("clip"); clip != s.end() && !clip->is_null()) {
            if (clip->is_string()) {
                state.clip = AnimationClip::Load(clip->get<std::string>());
            } else {
                // The controller owns clips written inside a state. Each is allocated separately,
                // so the plain pointers kept in the states stay valid while this list grows.
                c->inlineClips.push_back(std::make_unique<AnimationClip>());
                c->inlineClips.back()->Parse(*clip, file + " (state " + name + ")");
                state.clip = c->inlineClips.back().get();
            }
        }
        if (auto speed = s.find("speed"); speed != s.end()) {
            if (!speed->is_number())
                throw DataError(file + ": speed of '" + name + "' must be a number");
            state.speed = speed->get<float>();
        }
        c->states.push_back(std::move(state));
    }
    if (auto d = j.find("default"); d != j.end()) {
        c->defaultState = d->is_string() ? c->FindState(d->get<std::string>()) : -1;
        if (c->defaultState < 0) throw DataError(file + ": \"default\" names no state");
    } else if (c->states.size() > 1) {
        // A lone state needs no default. With several, position in the file could not decide, as
        // nlohmann::json keeps object keys sorted by name.
        throw DataError(file + ": missing \"default\" state");
    }
    int index = 0;
    for (const json& t : j.value("transitions", json::array())) {
        std::string where = file + ": transition " + std::to_string(index++);
        if (!t.is_object()) throw DataError(where + " must be an object");
        Transition tr;
        std::string from = t.value("from", ""), to = t.value("to", "");
        // -1 means any state here, but FindState also returns it for an unknown name, so the check
        // below has to look at the text as well.
        tr.from = from == "any" ? -1 : c->FindState(from);
        tr.to = c->FindState(to);
        if ((tr.from < 0 && from != "any") || tr.to < 0)
            throw DataError(where + ": unknown state '" + (tr.to < 0 ? to : from) + "'");
        tr.exitTime = t.value("exitTime", false);
        for (const json& cond : t.value("conditions", json::array())) {
            // A condition that is not a list, is empty or does not start with a string gets -1
            // too, and so fails with the same error as an unknown name.
            int p = cond.is_array() && !cond.empty() && cond[0].is_string()
                        ? c->FindParameter(cond[0].get<std::string>())
                        : -1;
            if (p < 0)
                throw DataError(where + ": condition " + JsonText(cond) + " names no parameter");
            bool isBool = !c->parameters[p].trigger;
            if (isBool && (cond.size() != 2 || !cond[1].is_boolean()))
                throw DataError(where + ": bool condition " + JsonText(cond) +
                                " needs [name, true/false]");
            // A trigger is stored as expecting true, and whatever follows its name is not read; a
            // bool condition ending in false is stored as expecting false.
            tr.conditions.push_back({p, isBool ? cond[1].get<bool>() : true});
        }
        c->transitions.push_back(std::move(tr));
    }
    return c;
}

}  // namespace nb
