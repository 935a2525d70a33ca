#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Routine Blink() {
//       co_await WaitSeconds{0.1f};
//       co_await WaitFrame{};
//   }
//   StartCoroutine(Blink());
//
// The first step runs at once when the sequence is started. A sequence may also
// `co_await` another Routine, which runs inline until it ends.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace nb {

/// Resume after this many seconds of scaled game time.
struct WaitSeconds {
    float seconds;
};
/// Resume in the next frame, after the every-frame hooks.
struct WaitFrame {};
/// Resume after this frame has been drawn.
struct WaitEndOfFrame {};

enum class WaitKind : uint8_t { Start, Seconds, Frame, EndOfFrame, Done };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type* root = this;
        std::coroutine_handle<> leaf;          // innermost suspended frame (root only)
        std::coroutine_handle<> continuation;  // awaiting parent (children only)
        WaitKind wait = WaitKind::Start;
        double resumeAt = 0;  // WaitKind::Seconds
        long frame = 0;       // WaitKind::Frame / EndOfFrame: earliest frame to resume in

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                p.wait = WaitKind::Done;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct WaitAwaiter {
            promise_type* root;
            WaitKind kind;
            double resumeAt;
            long frame;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) const noexcept {
                root->leaf = h;
                root->wait = kind;
                root->resumeAt = resumeAt;
                root->frame = frame;
            }
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitSeconds w);
        WaitAwaiter await_transform(WaitFrame);
        WaitAwaiter await_transform(WaitEndOfFrame);

        struct ChildAwaiter {
            Handle child;
            promise_type* root;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
                child.promise().root = root;
                child.promise().continuation = parent;
                return child;
            }
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child) { return {child.handle_, root}; }
        ChildAwaiter await_transform(Routine& child) { return {child.handle_, root}; }

        // Frames come from a recycling pool, so sequences started while a level runs
        // do not reach the heap once their sizes have been seen.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Gives up ownership of the coroutine frame.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Identifies a running sequence so that its owner can stop it alone.
struct RoutineId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

/// Phase bookkeeping the awaiters use to fill in their resume time and frame.
struct RoutineClock {
    static inline bool inEndOfFramePhase = false;
};

}  // namespace nb
