#include "platform/Ref.h"

#include <vector>

namespace nb {
namespace {
struct Slots {
    std::vector<uint32_t> generations{0};  // slot 0 is never handed out
    std::vector<uint32_t> free;
};
// Never freed: objects kept until the end of the process may still be freed after statics.
Slots& slots() {
    static Slots* s = new Slots;
    return *s;
}
}  // namespace

RefTarget::RefTarget() {
    Slots& s = slots();
    if (s.free.empty()) {
        slot_ = static_cast<uint32_t>(s.generations.size());
        s.generations.push_back(1);
        // Room for every slot to come back, so freeing never allocates.
        s.free.reserve(s.generations.capacity());
        detail::refGenerations = s.generations.data();
    } else {
        slot_ = s.free.back();
        s.free.pop_back();
    }
    generation_ = s.generations[slot_];
}

RefTarget::~RefTarget() {
    Slots& s = slots();
    ++s.generations[slot_];
    s.free.push_back(slot_);
}

}  // namespace nb
