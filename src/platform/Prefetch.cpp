#include "platform/Prefetch.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/DataError.h"
#include "platform/DataJson.h"
#include "platform/SceneLoader.h"
#include "platform/Tilemap.h"

namespace nb {
namespace {

struct Job {
    std::string path;
    Prefetch::Result (*decode)(const std::string&) = nullptr;
    std::promise<Prefetch::Result> promise;
    std::shared_future<Prefetch::Result> result = promise.get_future().share();
    std::atomic<bool> claimed{false};
    long cost = 0;

    // Whoever comes first decodes: a worker, or the load that needs it now.
    void RunOnce() {
        if (claimed.exchange(true)) return;
        try {
            promise.set_value(decode(path));
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    }
};

class Workers {
public:
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    void Add(std::shared_ptr<Job> job) {
        {
            std::lock_guard lock(mutex_);
            if (threads_.empty()) {
                // The loading thread works too (a load decodes what no worker has begun).
                const unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
                for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Work(); });
            }
            queue_.push_back(std::move(job));
            std::push_heap(queue_.begin(), queue_.end(), Cheaper);
            ++unfinished_;
        }
        wake_.notify_one();
    }
    // Returns the jobs no worker took.
    std::vector<std::shared_ptr<Job>> Drain() {
        std::unique_lock lock(mutex_);
        std::vector<std::shared_ptr<Job>> dropped(queue_.begin(), queue_.end());
        unfinished_ -= queue_.size();
        queue_.clear();
        idle_.wait(lock, [&] { return unfinished_ == 0; });
        return dropped;
    }

private:
    static bool Cheaper(const std::shared_ptr<Job>& a, const std::shared_ptr<Job>& b) {
        return a->cost < b->cost;
    }
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;  // the game is ending: what is queued is not needed
            std::pop_heap(queue_.begin(), queue_.end(), Cheaper);
            std::shared_ptr<Job> job = std::move(queue_.back());
            queue_.pop_back();
            lock.unlock();
            job->RunOnce();
            lock.lock();
            if (--unfinished_ == 0) idle_.notify_all();
        }
        SDL_TLSCleanup();  // what SDL kept for this thread (a decoder's error message)
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::shared_ptr<Job>> queue_;  // a heap, the longest on top
    size_t unfinished_ = 0;  // queued or being decoded
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// Only the loading thread reaches these.
std::map<std::string, Prefetch::Kind, std::less<>>& Kinds() {
    static std::map<std::string, Prefetch::Kind, std::less<>> kinds;
    return kinds;
}
std::map<std::string, std::shared_ptr<Job>, std::less<>>& Jobs() {
    static std::map<std::string, std::shared_ptr<Job>, std::less<>> jobs;
    return jobs;
}
// After the jobs, so that it is gone (its threads joined) before them.
Workers& Pool() {
    static Workers workers;
    return workers;
}

void Name(std::string_view text, std::set<std::string, std::less<>>& seen);

void Walk(const nlohmann::json& node, std::set<std::string, std::less<>>& seen) {
    if (node.is_string())
        Name(node.get_ref<const std::string&>(), seen);
    else if (node.is_structured())
        for (const auto& child : node) Walk(child, seen);
}

void Name(std::string_view text, std::set<std::string, std::less<>>& seen) {
    text = text.substr(0, text.find('#'));  // a sprite's cell
    if (seen.count(text)) return;
    std::string path = *seen.emplace(text).first;
    try {
        if (path.ends_with(".json")) return Walk(LoadJsonAsset(path), seen);
        // A map's objects are prefabs; its tile sheets load with it.
        if (path.ends_with(".tmx")) return Walk(TmxMap::Load(path)->nodes(), seen);
    } catch (const DataError&) {
        return;  // the load names it
    }
    for (const auto& [extension, kind] : Kinds()) {
        if (!path.ends_with(extension)) continue;
        if (Jobs().count(path) || kind.loaded(path)) return;
        if (kind.prepare) kind.prepare();
        auto job = std::make_shared<Job>();
        job->path = path;
        job->decode = kind.decode;
        job->cost = kind.cost ? kind.cost(path) : 0;
        Jobs().emplace(path, job);
        Pool().Add(std::move(job));
        return;
    }
}

}  // namespace

void Prefetch::AddKind(std::string extension, Kind kind) { Kinds()[std::move(extension)] = kind; }

void Prefetch::Scene(const std::string& scenePath) {
    std::set<std::string, std::less<>> seen;
    Name(scenePath, seen);
}

Prefetch::Result Prefetch::Take(std::string_view path) {
    auto it = Jobs().find(path);
    if (it == Jobs().end()) return nullptr;
    std::shared_ptr<Job> job = std::move(it->second);
    Jobs().erase(it);
    job->RunOnce();
    return job->result.get();
}

void Prefetch::Drain() {
    for (const std::shared_ptr<Job>& job : Pool().Drain()) Jobs().erase(job->path);
}

}  // namespace nb
