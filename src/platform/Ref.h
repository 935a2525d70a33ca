#pragma once
// References between scene objects. Every object, transform and component holds a liveness
// slot; a Ref keeps the address together with the slot's generation, and reads as null once
// its target has been freed (scene unload, Destroy at the end of its frame, DestroyImmediate),
// so a field never keeps a freed address. Reading costs a load and a compare.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace nb {

namespace detail {
/// Current generation of every slot; a slot's generation moves on when its holder is freed.
inline const uint32_t* refGenerations = nullptr;
}  // namespace detail

/// The liveness slot of something a Ref can point at.
class RefTarget {
public:
    RefTarget();
    ~RefTarget();
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;

    uint32_t refSlot() const { return slot_; }
    uint32_t refGeneration() const { return generation_; }

private:
    uint32_t slot_;
    uint32_t generation_;
};

template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* p) { Set(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Set(other.get());
    }
    Ref& operator=(T* p) {
        Set(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        ptr_ = nullptr;
        return *this;
    }

    /// The target, or null once it has been freed.
    T* get() const { return ptr_ && detail::refGenerations[slot_] == generation_ ? ptr_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

private:
    void Set(T* p) {
        ptr_ = p;
        if (!p) return;
        const RefTarget* target;
        if constexpr (std::is_base_of_v<RefTarget, T>)
            target = p;
        else
            target = &dynamic_cast<const RefTarget&>(*p);  // an interface of a component
        slot_ = target->refSlot();
        generation_ = target->refGeneration();
    }

    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace nb
