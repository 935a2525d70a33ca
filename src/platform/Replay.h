#pragma once
// Replay files: text, one event a line, '#' comments. Coordinates are viewport 0..1 with the
// origin at the bottom left.
//   FRAME down FINGER X Y | FRAME move FINGER X Y | FRAME up FINGER X Y
//   FRAME key NAME                    a key pressed in that frame (released in the next)
//   FRAME hold NAME | FRAME release NAME   a key goes down (stays down) or up
//   FRAME dt SECONDS                  that frame and the ones after it last SECONDS
//   FRAME click X Y                   a UI press
//   FRAME place PATH X Y              puts an object (and its body) at a world position
//   FRAME set PATH COMPONENT FIELD VALUE   writes a registered field (VALUE as scene data)
#include <cstdio>
#include <string>
#include <vector>

#include "common/Vec.h"

namespace nb {

class Input;
class World;

class Replay {
public:
    /// Reads a replay file; throws DataError("file:line: problem").
    static Replay Load(const std::string& file);
    static Replay Parse(const std::string& text, const std::string& source);

    /// Feeds this frame's events. Throws DataError when a place/set names no object or field.
    void Apply(World& world, Input& input, long frame);
    long lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }
    /// The frame of the first event not fed yet; -1 once all are.
    long nextEventFrame() const { return next_ < events_.size() ? events_[next_].frame : -1; }
    /// The frame duration the last applied "dt" line gives; 0 before any.
    float frameDuration() const { return frameDuration_; }

private:
    enum class Kind { Down, Move, Up, Key, Hold, Release, Click, Place, Set, Dt };
    struct Event {
        long frame;
        Kind kind;
        int finger = 0;
        Vec2 point;
        std::string path, component, field, value;
        int line;
    };
    std::string source_;
    std::vector<Event> events_;
    size_t next_ = 0;
    std::vector<std::string> releaseKeys_;
    float frameDuration_ = 0;
};

/// Writes the input of a play session as replay lines, with the frame durations, so that
/// playing it back runs the same frames.
class Recorder {
public:
    /// `note` goes on the first line as a comment (how to play the file back).
    explicit Recorder(const std::string& file, const std::string& note = "");
    ~Recorder();
    /// False once a write has failed (or the file could not be made).
    bool ok() const { return out_ != nullptr && !failed_; }
    /// Records this frame's duration (when it changed), key changes and touches (began,
    /// moved, ended) other than those keys make.
    void Capture(const Input& input, long frame, float dt);
    /// Writes what is buffered; false when the file could not take it.
    bool Finish();

private:
    std::FILE* out_ = nullptr;
    bool failed_ = false;
    float lastDt_ = -1;
};

/// JSON of the world at this moment: build index, frame, level time, every object with its
/// path, tag, active flag, world position and each component's registered fields.
std::string DumpState(const World& world);

}  // namespace nb
