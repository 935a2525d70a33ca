#include "platform/Replay.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/Time.h"
#include "platform/Component.h"
#include "platform/FieldCodec.h"
#include "platform/Input.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace nb {
namespace {

bool ParseNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseLong(const std::string& s, long& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

Replay Replay::Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file + ": cannot open the replay file");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file);
}

Replay Replay::Parse(const std::string& text, const std::string& source) {
    Replay r;
    r.source_ = source;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    long previous = -1;
    while (std::getline(lines, line)) {
        ++number;
        // '#' starts a comment unless it is part of a path ("Name#2", "@Tag#1"), which may
        // come before the comment on the same line.
        for (auto hash = line.find('#'); hash != std::string::npos;
             hash = line.find('#', hash + 1)) {
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                line.resize(hash);
                break;
            }
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& what) {
            throw DataError(source + ":" + std::to_string(number) + ": " + what);
        };
        Event e;
        e.line = number;
        if (!ParseLong(w[0], e.frame) || e.frame < 0) fail("a line must start with a frame number");
        if (e.frame < previous) fail("frames must not go backwards");
        previous = e.frame;
        if (w.size() < 2) fail("missing event");
        const std::string& verb = w[1];
        auto point = [&](size_t i) {
            double x, y;
            if (w.size() <= i + 1 || !ParseNumber(w[i], x) || !ParseNumber(w[i + 1], y))
                fail("expected X Y");
            return Vec2{static_cast<float>(x), static_cast<float>(y)};
        };
        if (verb == "down" || verb == "move" || verb == "up") {
            if (w.size() != 5) fail(verb + " takes FINGER X Y");
            long finger;
            if (!ParseLong(w[2], finger) || finger < 0 || finger > 9999) fail("FINGER must be 0..9999");
            e.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
            e.finger = static_cast<int>(finger);
            e.point = point(3);
        } else if (verb == "key") {
            if (w.size() != 3) fail("key takes NAME");
            if (!Input::IsKnownKey(w[2])) fail("unknown key '" + w[2] + "'");
            e.kind = Kind::Key;
            e.value = w[2];
        } else if (verb == "click") {
            if (w.size() != 4) fail("click takes X Y");
            e.kind = Kind::Click;
            e.point = point(2);
        } else if (verb == "place") {
            if (w.size() != 5) fail("place takes PATH X Y");
            e.kind = Kind::Place;
            e.path = w[2];
            e.point = point(3);
        } else if (verb == "set") {
            if (w.size() < 6) fail("set takes PATH COMPONENT FIELD VALUE");
            e.kind = Kind::Set;
            e.path = w[2];
            e.component = w[3];
            e.field = w[4];
            std::string value = w[5];
            for (size_t i = 6; i < w.size(); ++i) value += " " + w[i];
            e.value = value;
        } else {
            fail("unknown event '" + verb + "'");
        }
        r.events_.push_back(std::move(e));
    }
    return r;
}

void Replay::Apply(World& world, Input& input, long frame) {
    for (const auto& key : releaseKeys_) input.InjectKey(key, false);
    releaseKeys_.clear();
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& e = events_[next_++];
        auto fail = [&](const std::string& what) {
            throw DataError(source_ + ":" + std::to_string(e.line) + ": " + what);
        };
        switch (e.kind) {
            case Kind::Down: input.InjectTouch(e.finger, TouchPhase::Began, e.point); break;
            case Kind::Move: input.InjectTouch(e.finger, TouchPhase::Moved, e.point); break;
            case Kind::Up: input.InjectTouch(e.finger, TouchPhase::Ended, e.point); break;
            case Kind::Key:
                input.InjectKey(e.value, true);
                releaseKeys_.push_back(e.value);
                break;
            case Kind::Click: input.InjectUiPress(e.point); break;
            case Kind::Place: {
                GameObject* o = world.FindPath(nullptr, e.path);
                if (!o) fail("no object at '" + e.path + "'");
                Vec3 p = o->transform().position();
                o->transform().SetPosition({e.point.x, e.point.y, p.z});
                break;
            }
            case Kind::Set: {
                GameObject* o = world.FindPath(nullptr, e.path);
                if (!o) fail("no object at '" + e.path + "'");
                Component* target = nullptr;
                for (auto& c : o->components())
                    if (c->Type().name == e.component) target = c.get();
                if (!target) fail("'" + e.path + "' has no " + e.component);
                const FieldInfo* f = target->Type().FindField(e.field);
                if (!f) fail(e.component + " has no field '" + e.field + "'");
                nlohmann::json value = nlohmann::json::parse(e.value, nullptr, false);
                if (value.is_discarded()) value = e.value;
                BuildContext ctx(source_ + ":" + std::to_string(e.line));
                f->read(*target, value, ctx);
                ctx.RunDeferred();
                break;
            }
        }
    }
}

Recorder::Recorder(const std::string& file) {
    out_ = std::fopen(file.c_str(), "w");
    if (out_) std::fputs("# nibbet replay: FRAME verb ...\n", out_);
}

Recorder::~Recorder() {
    if (out_) std::fclose(out_);
}

void Recorder::Capture(const Input& input, long frame) {
    if (!out_) return;
    Vec2 screen = input.screenSize();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        const char* verb = t.phase == TouchPhase::Began   ? "down"
                           : t.phase == TouchPhase::Moved ? "move"
                           : t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled
                               ? "up"
                               : nullptr;
        if (!verb) continue;
        float x = t.position.x / screen.x, y = 1.0f - t.position.y / screen.y;
        std::fprintf(out_, "%ld %s %d %.5f %.5f\n", frame, verb, t.fingerId, x, y);
    }
    std::fflush(out_);
}

std::string DumpState(const World& world) {
    nlohmann::ordered_json out;
    out["buildIndex"] = world.activeSceneIndex();
    out["frame"] = Time::frameCount;
    out["levelTime"] = Time::timeSinceLevelLoad;
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    std::vector<GameObject*> all;
    world.AllObjects(all);
    for (const GameObject* o : all) {
        nlohmann::ordered_json oj;
        oj["path"] = world.PathOf(o);
        oj["tag"] = o->tag;
        oj["active"] = o->activeInHierarchy();
        Vec3 p = o->transform().position();
        oj["position"] = {p.x, p.y, p.z};
        nlohmann::ordered_json comps = nlohmann::ordered_json::array();
        std::vector<const FieldInfo*> fields;
        for (const auto& c : o->components()) {
            nlohmann::ordered_json cj;
            cj["type"] = c->Type().name;
            cj["enabled"] = c->enabled();
            fields.clear();
            c->Type().AllFields(fields);
            for (const FieldInfo* f : fields) cj[f->name] = f->write(*c);
            comps.push_back(std::move(cj));
        }
        oj["components"] = std::move(comps);
        objects.push_back(std::move(oj));
    }
    out["objects"] = std::move(objects);
    return out.dump(1);
}

}  // namespace nb
