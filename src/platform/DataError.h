#pragma once
// The one error a data file gives, and what building a scene collects along the way.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nb {

class GameObject;

/// A malformed or unreadable data file; the message names the file and the problem.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Collects what building a scene or prefab needs after every object exists.
class BuildContext {
public:
    explicit BuildContext(std::string source) : source_(std::move(source)) {}
    const std::string& source() const { return source_; }
    /// Runs after the whole scene is built (references need every object).
    void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    void RunDeferred();
    [[noreturn]] void Fail(const std::string& message) const;
    /// Finds an object by path relative to `from` (see World::FindPath).
    GameObject* Resolve(GameObject* from, const std::string& path) const;

private:
    std::string source_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace nb
