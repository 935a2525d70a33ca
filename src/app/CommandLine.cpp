/*
 * Turns the program's arguments into one CommandLine value, or into one line of error text.
 * ParseCommandLine walks the arguments once from left to right and takes the value of an option
 * from the argument after it. Numbers go through ParseWhole, which accepts a string only when the
 * number fills it. Checks that need several options at once, such as screenshots against the frame
 * limit, wait until the walk is over, so the order of the options does not matter there.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace nb {

const char* const kUsage =
    "usage: nibbet [--scene N] [--headless] [--frames N] [--dt S] [--seed N] [--data-dir DIR]\n"
    "              [--replay FILE] [--record FILE] [--screenshot FRAME:FILE]...\n"
    "              [--dump-state FILE] [--window-size WxH] [--fullscreen] [--dev] [--help]\n"
    "              [--version]\n"
    "  --scene N            start in the scene with build index N (default 0)\n"
    "  --headless           no window and no sound device; frames are still drawn off screen\n"
    "  --frames N           stop after N frames (headless default 1)\n"
    "  --dt S               fixed frame duration in seconds (headless default 1/60)\n"
    "  --seed N             seed of the random source\n"
    "  --data-dir DIR       folder for saved data (default: the per-user folder)\n"
    "  --replay FILE        feed input from a replay file\n"
    "  --record FILE        write this session's input as a replay file\n"
    "  --screenshot F:FILE  save frame F as a PNG (repeatable)\n"
    "  --dump-state FILE    write the world's state as JSON at exit\n"
    "  --window-size WxH    window (headless: picture) size in pixels (default 1280x720)\n"
    "  --fullscreen         start fullscreen (F11 or Alt+Enter switches while playing)\n"
    "  --dev                developer keys (F12 in a level: music restart and screenshot;\n"
    "                       on the map F5 save, F9 load, F8 delete stars, F7 test result)\n";

namespace {
// from_chars stops at the first character it cannot use, so the end pointer has to be compared as
// well: "12x" reads 12 but stops before the x and is refused. An empty string, a leading space and
// a leading plus are refused too. `out` may already hold the 12 when this returns false, so
// callers must give up on the result.
template <class T>
bool ParseWhole(const std::string& s, T& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}
}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it as an
        // option. A next argument that starts with "--" counts as a missing value, while "-5" gets
        // through and is left to the range checks below.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") cl.headless = true;
        else if (a == "--dev") cl.dev = true;
        else if (a == "--fullscreen") cl.fullscreen = true;
        else if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--version") cl.version = true;
        else if (a == "--scene") {
            const std::string* v = value("a build index");
            if (!v) return std::nullopt;
            // Only the lower bound is known here; main asks the world whether the scene exists.
            if (!ParseWhole(*v, cl.scene) || cl.scene < 0) {
                error = "--scene: '" + *v + "' is not a build index";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return std::nullopt;
            // Zero is accepted and means that no frame runs. A negative count is refused because
            // -1 in `frames` stands for "no limit given".
            if (!ParseWhole(*v, cl.frames) || cl.frames < 0) {
                error = "--frames: '" + *v + "' is not a number of frames";
                return std::nullopt;
            }
        } else if (a == "--dt") {
            const std::string* v = value("seconds");
            if (!v) return std::nullopt;
            double dt = 0;
            // from_chars also reads "nan" and "inf". Writing the test as !(dt > 0) catches NaN,
            // for which any comparison is false.
            if (!ParseWhole(*v, dt) || !(dt > 0) || dt > 1 || !std::isfinite(dt)) {
                error = "--dt: '" + *v + "' is not a frame duration in seconds (0 < S <= 1)";
                return std::nullopt;
            }
            cl.dt = static_cast<float>(dt);
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            // The seed is unsigned, and from_chars takes no minus sign for such a type, so "-1" is
            // refused rather than wrapped round.
            if (!ParseWhole(*v, cl.seed)) {
                error = "--seed: '" + *v + "' is not a whole number";
                return std::nullopt;
            }
        } else if (a == "--data-dir" || a == "--replay" || a == "--record" || a == "--dump-state") {
            const std::string* v = value("a path");
            if (!v) return std::nullopt;
            // An empty string in these fields means that the option was not given, so an empty
            // path must not get through.
            if (v->empty()) {
                error = a + ": the path is empty";
                return std::nullopt;
            }
            (a == "--data-dir" ? cl.dataDir
             : a == "--replay" ? cl.replay
             : a == "--record" ? cl.record
                               : cl.dumpState) = *v;
        } else if (a == "--window-size") {
            const std::string* v = value("WIDTHxHEIGHT");
            if (!v) return std::nullopt;
            auto x = v->find('x');
            constexpr int kLargest = 8192;
            // "1280x720" splits at the first x into 1280 and 720; in "1280x720x2" the rest is
            // "720x2", which ParseWhole refuses. Zero is refused because it stands for the default
            // size.
            if (x == std::string::npos || !ParseWhole(v->substr(0, x), cl.windowWidth) ||
                !ParseWhole(v->substr(x + 1), cl.windowHeight) || cl.windowWidth < 1 ||
                cl.windowHeight < 1 || cl.windowWidth > kLargest || cl.windowHeight > kLargest) {
                error = "--window-size: '" + *v + "' is not WIDTHxHEIGHT (1 to 8192 pixels each)";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            const std::string* v = value("FRAME:FILE");
            if (!v) return std::nullopt;
            auto colon = v->find(':');
            Screenshot s{};
            // Splitting at the first colon leaves later ones to the path: "3:a:b.png" is frame 3
            // and file "a:b.png".
            if (colon == std::string::npos || colon + 1 >= v->size() ||
                !ParseWhole(v->substr(0, colon), s.frame) || s.frame < 0) {
                error = "--screenshot: '" + *v + "' is not FRAME:FILE";
                return std::nullopt;
            }
            s.file = v->substr(colon + 1);
            cl.screenshots.push_back(s);
        } else {
            error = "unknown argument '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Without a window nothing would end an unlimited run, so it gets one frame.
    if (cl.frames < 0 && cl.headless) cl.frames = 1;
    // Frames count from 0: with --frames 3 the last one is 2, so a screenshot of frame 3 would
    // never be taken and is refused.
    for (const Screenshot& s : cl.screenshots)
        if (cl.frames >= 0 && s.frame >= cl.frames) {
            error = "--screenshot: frame " + std::to_string(s.frame) + " is past the last frame (" +
                    std::to_string(cl.frames - 1) + ")";
            return std::nullopt;
        }
    return cl;
}

}  // namespace nb
