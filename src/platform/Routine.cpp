/*
 * Supplies memory for coroutine frames and turns each awaited wait into the resume condition
 * stored on the root promise. Freed frames of the smaller size classes go on free lists shared by
 * all Routines and are reused before malloc is asked. The lists take no lock, so frames must be
 * created and destroyed on one thread.
 */
#include "platform/Routine.h"

#include <array>
#include <cstdlib>
#include <new>

#include "common/Time.h"

namespace nb {
namespace {

// Size classes of 64 bytes up to 4 KiB; larger frames go straight to the heap.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 64;
struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, kClasses> freeLists{};

std::size_t ClassOf(std::size_t size) { return (size + kClass - 1) / kClass; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c < kClasses && freeLists[c]) {
        FreeNode* n = freeLists[c];
        freeLists[c] = n->next;
        return n;
    }
    // Rounded up to the whole class so that a later frame of that class fits too: 100 bytes is
    // class 2 and gets 128.
    std::size_t bytes = c < kClasses ? c * kClass : size;
    void* p = std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    return p;
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (c < kClasses) {
        auto* n = static_cast<FreeNode*>(p);
        n->next = freeLists[c];
        freeLists[c] = n;
        return;
    }
    std::free(p);
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
    return {root, WaitKind::Seconds, Time::time + static_cast<double>(w.seconds), 0};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitFrame) {
    return {root, WaitKind::Frame, 0, Time::frameCount + 1};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitEndOfFrame) {
    // Begun inside the end-of-frame phase, the wait aims at the next frame.
    long frame = Time::frameCount + (RoutineClock::inEndOfFramePhase ? 1 : 0);
    return {root, WaitKind::EndOfFrame, 0, frame};
}

}  // namespace nb
