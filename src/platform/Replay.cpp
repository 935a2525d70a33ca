/*
 * Turns a text recording of player input into events, plays them back frame by frame, and writes
 * such recordings. Load reads a file and hands its text to Parse, which checks each line and
 * appends an event; Apply then feeds the due events into the input, the world or the frame
 * duration. Capture writes the same line format from live input, in the order Apply has to play
 * it. Playback is a single forward pass: Apply moves a cursor over events sorted by frame, so it
 * expects frame numbers that do not go back. DumpState is separate and turns the state of a world
 * into JSON text.
 */
#include "platform/Replay.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/Time.h"
#include "platform/Component.h"
#include "platform/DataJson.h"
#include "platform/Input.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace nb {
namespace {

// Coordinates and values beyond this are no place in a level (and overflow what bodies
// compute from them).
constexpr double kMaxMagnitude = 1e6;

// Accepts the string only if all of it is one number: "12px" stops before the end and an empty
// string sets an error. from_chars also reads "inf" and "nan", which the isfinite test turns away.
bool ParseNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && std::fabs(out) <= kMaxMagnitude;
}

// A value a `set` may write: no null (references must stay set) and no number a body or a
// collider cannot take. Empty when fine, else the problem.
std::string RefusedValue(const nlohmann::json& v) {
    if (v.is_null()) return "null cannot be set";
    // Written as a negated <= so that NaN, which fails every comparison, is refused too.
    if (v.is_number() && !(std::fabs(v.get<double>()) <= kMaxMagnitude))
        return "the number " + JsonText(v) + " is out of range";
    // Goes down into arrays and objects, so {"x": [1, null]} is refused as well. The first problem
    // found is the one reported.
    if (v.is_structured())
        for (const auto& e : v)
            if (std::string why = RefusedValue(e); !why.empty()) return why;
    return {};
}

// The whole string must be an integer that fits a long. "3.5", "7a", a leading '+' and an
// overflowing value all fail.
bool ParseLong(const std::string& s, long& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

Replay Replay::Load(const std::string& file) {
    // Directories, devices and pipes are refused, and so is a size no recording reaches
    // (an hour of play is a few megabytes).
    constexpr std::uintmax_t kMaxBytes = 256u << 20;
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    // The error_code overloads do not throw filesystem errors, so each failure reaches the caller
    // as a DataError that names the file.
    if (ec || !std::filesystem::exists(status))
        throw DataError(file + ": cannot open the replay file");
    if (!std::filesystem::is_regular_file(status))
        throw DataError(file + ": not a replay file but a " +
                        (std::filesystem::is_directory(status) ? "folder" : "device or pipe"));
    if (std::filesystem::file_size(file, ec) > kMaxBytes || ec)
        throw DataError(file + ": larger than any replay (256 MB)");
    // Binary mode leaves line ends as they are. The '\r' of a CRLF file does no harm, because
    // Parse splits words at whitespace and '\r' counts as such.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file + ": cannot open the replay file");
    std::stringstream text;
    // An empty file sets the fail bit on text here, yet str() still returns an empty string, and
    // Parse makes a replay without events from it.
    text << in.rdbuf();
    return Parse(text.str(), file);
}

Replay Replay::Parse(const std::string& text, const std::string& source) {
    Replay r;
    r.source_ = source;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Starts below the lowest valid frame, so a first event on frame 0 passes the order check.
    long previous = -1;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so that the number in an error is
        // the line in the file.
        ++number;
        // '#' starts a comment unless it is part of a path ("Name#2", "@Tag#1"), which may
        // come before the comment on the same line.
        for (auto hash = line.find('#'); hash != std::string::npos;
             hash = line.find('#', hash + 1)) {
            // "5 place Crate#2 1 4 # moved" keeps the first '#', which follows a letter, and is
            // cut at the second, which follows a space. The value of a set is cut by the same
            // rule.
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                line.resize(hash);
                break;
            }
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        // Always throws, so the code after a failed check can rely on what was checked.
        auto fail = [&](const std::string& what) {
            throw DataError(source + ":" + std::to_string(number) + ": " + what);
        };
        Event e;
        e.line = number;
        if (!ParseLong(w[0], e.frame) || e.frame < 0) fail("a line must start with a frame number");
        // Equal frames are allowed and keep their file order. Apply stops at the first later
        // frame, so an event out of order would be played late.
        if (e.frame < previous) fail("frames must not go backwards");
        previous = e.frame;
        if (w.size() < 2) fail("missing event");
        const std::string& verb = w[1];
        // Reads words i and i + 1 as X and Y. The size test comes first, so a short line fails
        // instead of reading past the end.
        auto point = [&](size_t i) {
            double x, y;
            if (w.size() <= i + 1 || !ParseNumber(w[i], x) || !ParseNumber(w[i + 1], y))
                fail("expected X Y (finite numbers up to 1e6)");
            return Vec2{static_cast<float>(x), static_cast<float>(y)};
        };
        if (verb == "down" || verb == "move" || verb == "up") {
            if (w.size() != 5) fail(verb + " takes FINGER X Y");
            long finger;
            if (!ParseLong(w[2], finger) || finger < 0 || finger > 9999) fail("FINGER must be 0..9999");
            e.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
            e.finger = static_cast<int>(finger);
            e.point = point(3);
        } else if (verb == "key" || verb == "hold" || verb == "release") {
            if (w.size() != 3) fail(verb + " takes NAME");
            if (!Input::IsKnownKey(w[2])) fail("unknown key '" + w[2] + "'");
            e.kind = verb == "key" ? Kind::Key : verb == "hold" ? Kind::Hold : Kind::Release;
            e.value = w[2];
        } else if (verb == "dt") {
            double dt = 0;
            if (w.size() != 3 || !ParseNumber(w[2], dt) || !(dt > 0 && dt <= 1))
                fail("dt takes SECONDS (0 < S <= 1)");
            // The duration travels in point.x, where Apply picks it up; a dt event has no
            // position.
            e.kind = Kind::Dt;
            e.point.x = static_cast<float>(dt);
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
            // Joins the split words with single spaces, so a value may contain blanks, but a run
            // of several shrinks to one.
            for (size_t i = 6; i < w.size(); ++i) value += " " + w[i];
            e.value = value;
            std::string fault;
            nlohmann::json parsed = ParseDataJson(value, fault);
            // Refused values stop the load here, not the run halfway through. Text that is no JSON
            // passes, since Apply takes it as a plain string.
            if (!parsed.is_discarded())
                if (std::string why = RefusedValue(parsed); !why.empty()) fail(why);
        } else {
            fail("unknown event '" + verb + "'");
        }
        r.events_.push_back(std::move(e));
    }
    return r;
}

void Replay::Apply(World& world, Input& input, long frame) {
    // Ends the taps of the previous call before any new event. With "key" for the same key on
    // frames 10 and 11, Apply(11) injects the release first and then the new press.
    for (const auto& key : releaseKeys_) input.InjectKey(key, false);
    releaseKeys_.clear();
    // Uses <= so that skipped frames are caught up: with events on 3, 5, 5 and 9, Apply(5) plays
    // the first three and leaves 9 waiting.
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
                // Remembered so the next Apply lets go of the key; Hold leaves that to a Release
                // event.
                releaseKeys_.push_back(e.value);
                break;
            case Kind::Hold:
                input.InjectKey(e.value, true);
                break;
            case Kind::Release:
                input.InjectKey(e.value, false);
                break;
            case Kind::Dt:
                // Nothing in Apply resets this, which is why Capture can write a dt line only when
                // the duration changes.
                frameDuration_ = e.point.x;
                break;
            case Kind::Click: input.InjectUiPress(e.point); break;
            case Kind::Place: {
                GameObject* o = world.FindPath(nullptr, e.path);
                if (!o) fail("no object at '" + e.path + "'");
                Vec3 p = o->transform().position();
                // The event carries only X and Y, so the object keeps its z.
                o->transform().SetPosition({e.point.x, e.point.y, p.z});
                break;
            }
            case Kind::Set: {
                GameObject* o = world.FindPath(nullptr, e.path);
                if (!o) fail("no object at '" + e.path + "'");
                Component* target = nullptr;
                // The loop does not stop at a match: with two components of the same type, the
                // last one is set.
                for (auto& c : o->components())
                    if (c->Type().name == e.component) target = c.get();
                if (!target) fail("'" + e.path + "' has no " + e.component);
                const FieldInfo* f = target->Type().FindField(e.field);
                if (!f) fail(e.component + " has no field '" + e.field + "'");
                std::string fault;
                nlohmann::json value = ParseDataJson(e.value, fault);
                // An unquoted word such as Front is no JSON and is passed on as the string
                // "Front".
                if (value.is_discarded()) value = e.value;
                BuildContext ctx(source_ + ":" + std::to_string(e.line));
                f->read(*target, value, ctx);
                ctx.RunDeferred();
                break;
            }
        }
    }
}

Recorder::Recorder(const std::string& file, const std::string& note) {
    // Mode "w" empties an existing file. If opening fails, out_ is null and Finish returns false.
    out_ = std::fopen(file.c_str(), "w");
    if (!out_) return;
    std::fputs("# nibbet replay: FRAME verb ...\n", out_);
    // The note must be a single line, because only its start is marked as a comment for Parse.
    if (!note.empty()) std::fprintf(out_, "# %s\n", note.c_str());
}

Recorder::~Recorder() {
    if (out_) std::fclose(out_);
}

bool Recorder::Finish() {
    if (!out_) return false;
    // The flush comes first so that buffered data reaches the file and its errors count. An
    // earlier failure stays in failed_. The file remains open until the destructor.
    failed_ = std::fflush(out_) != 0 || std::ferror(out_) || failed_;
    return !failed_;
}

void Recorder::Capture(const Input& input, long frame, float dt) {
    if (!ok()) return;
    // Written before the frame's input lines, so playback sets the duration before it injects
    // them.
    if (dt != lastDt_) {
        // Nine digits give back the same float.
        std::fprintf(out_, "%ld dt %.9g\n", frame, dt);
        lastDt_ = dt;
    }
    input.ForEachKeyChange([&](std::string_view key, bool held, bool pressed, bool released) {
        auto line = [&](const char* verb) {
            // The key is a string_view without a guaranteed terminator, so its length is passed as
            // the precision.
            std::fprintf(out_, "%ld %s %.*s\n", frame, verb, static_cast<int>(key.size()),
                         key.data());
        };
        // Both in one frame: a tap (ends up) or a release and a new press (ends down).
        if (pressed && released) {
            line(held ? "release" : "hold");
            line(held ? "hold" : "release");
        } else {
            line(pressed ? "hold" : "release");
        }
    });
    Vec2 screen = input.screenSize();
    if (input.uiPressClaimed()) {
        Vec2 at = input.uiPressPosition();
        // Positions are stored as fractions of the screen with y flipped: (80, 45) on a 320 x 180
        // screen becomes 0.25 0.75.
        std::fprintf(out_, "%ld click %.9g %.9g\n", frame, at.x / screen.x, 1.0f - at.y / screen.y);
    }
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (Input::IsKeyFinger(t.fingerId)) continue;  // the key's own lines make it again
        // A cancelled touch is written as "up", so playback ends it like a lifted finger. Phases
        // without a verb give null and write no line.
        const char* verb = t.phase == TouchPhase::Began   ? "down"
                           : t.phase == TouchPhase::Moved ? "move"
                           : t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled
                               ? "up"
                               : nullptr;
        if (!verb) continue;
        float x = t.position.x / screen.x, y = 1.0f - t.position.y / screen.y;
        std::fprintf(out_, "%ld %s %d %.9g %.9g\n", frame, verb, t.fingerId, x, y);
    }
    // Every frame reaches the file, so the recording of a run that crashes is whole.
    if (std::fflush(out_) != 0 || std::ferror(out_)) failed_ = true;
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
            // The vector is reused for each component and must be emptied, or fields of the
            // previous one could be written with the wrong object.
            fields.clear();
            c->Type().AllFields(fields);
            for (const FieldInfo* f : fields) {
                nlohmann::json value;
                f->write(*c, value);
                cj[f->name] = std::move(value);
            }
            comps.push_back(std::move(cj));
        }
        oj["components"] = std::move(comps);
        objects.push_back(std::move(oj));
    }
    out["objects"] = std::move(objects);
    // ordered_json keeps the keys in the order they were added. The replace handler swaps invalid
    // UTF-8 for the replacement character, where the default would throw.
    return out.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace nb
