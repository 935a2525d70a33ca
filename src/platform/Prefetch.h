#pragma once
// Decodes the files a scene names on worker threads ahead of the loads that ask for them, so
// that they decode side by side (and while the window opens) instead of one after another
// inside the load. A load takes its file's result, waiting for it or decoding it itself when
// no worker has begun; a file not named ahead decodes in its load as before. Either way the
// result, and any error, is the same.
#include <memory>
#include <string>
#include <string_view>

namespace nb {

class Prefetch {
public:
    using Result = std::shared_ptr<void>;
    struct Kind {
        /// Decodes the file; runs on any thread and throws (DataError) as the load would.
        Result (*decode)(const std::string& path);
        /// Whether the file is loaded already, so there is nothing to decode ahead.
        bool (*loaded)(std::string_view path);
        /// Runs on the caller's thread before files of this kind go to the workers.
        void (*prepare)();
        /// A rough guess of the decoding time (µs), read cheaply: the workers begin with the
        /// longest, so that the load seldom waits for one at its end.
        long (*cost)(const std::string& path);
    };
    /// The kind of the files whose paths end with `extension` (".png").
    static void AddKind(std::string extension, Kind kind);
    /// Starts decoding the files of known kinds that the scene file names, itself or through
    /// the JSON files and maps it names (its base, prefabs, animations; the map's prefabs).
    /// Errors are left to the loads.
    static void Scene(const std::string& scenePath);
    /// The result decoded ahead for `path`, handed out once; null when it was not named
    /// ahead. Rethrows what the decoder threw.
    static Result Take(std::string_view path);
    /// Forgets what no worker has begun and waits for the rest, so that nothing decodes
    /// while the libraries the decoders use shut down.
    static void Drain();
};

}  // namespace nb
