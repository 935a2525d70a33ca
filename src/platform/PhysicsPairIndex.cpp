// Where each touching pair of colliders sits in the list of pairs: a table with open
// addressing, so that a crowd's many contacts beginning and ending each step find their pair
// at once. It grows only past the most pairs seen so far.
#include <functional>

#include "platform/PhysicsImpl.h"

namespace nb {
namespace {
using Key = std::pair<const Collider2D*, const Collider2D*>;

Key Ordered(const Collider2D* a, const Collider2D* b) {
    return std::less<const Collider2D*>()(a, b) ? Key{a, b} : Key{b, a};
}
}  // namespace

size_t PairIndex::Home(const Collider2D* lo, const Collider2D* hi) const {
    auto h = reinterpret_cast<uintptr_t>(lo) * 0x9E3779B97F4A7C15ull ^
             reinterpret_cast<uintptr_t>(hi) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<size_t>(h ^ (h >> 29)) & (table_.size() - 1);
}

int PairIndex::Find(const Collider2D* a, const Collider2D* b) const {
    if (table_.empty()) return -1;
    auto [lo, hi] = Ordered(a, b);
    for (size_t i = Home(lo, hi);; i = (i + 1) & (table_.size() - 1)) {
        const Entry& e = table_[i];
        if (!e.lo) return -1;
        if (e.lo == lo && e.hi == hi) return e.at;
    }
}

void PairIndex::Set(const Collider2D* a, const Collider2D* b, int at) {
    if ((count_ + 1) * 2 > table_.size()) Grow();
    auto [lo, hi] = Ordered(a, b);
    for (size_t i = Home(lo, hi);; i = (i + 1) & (table_.size() - 1)) {
        Entry& e = table_[i];
        if (e.lo == lo && e.hi == hi) {
            e.at = at;
            return;
        }
        if (!e.lo) {
            e = {lo, hi, at};
            ++count_;
            return;
        }
    }
}

void PairIndex::Erase(const Collider2D* a, const Collider2D* b) {
    if (table_.empty()) return;
    auto [lo, hi] = Ordered(a, b);
    const size_t mask = table_.size() - 1;
    size_t i = Home(lo, hi);
    while (table_[i].lo && !(table_[i].lo == lo && table_[i].hi == hi)) i = (i + 1) & mask;
    if (!table_[i].lo) return;
    // Backward shift: later entries of the run move up so that no search stops early.
    for (size_t j = (i + 1) & mask; table_[j].lo; j = (j + 1) & mask) {
        size_t home = Home(table_[j].lo, table_[j].hi);
        if (((j - home) & mask) >= ((j - i) & mask)) {
            table_[i] = table_[j];
            i = j;
        }
    }
    table_[i] = {};
    --count_;
}

void PairIndex::Clear() {
    for (Entry& e : table_) e = {};
    count_ = 0;
}

void PairIndex::Grow() {
    std::vector<Entry> old;
    old.swap(table_);
    table_.assign(old.empty() ? 512 : old.size() * 2, Entry{});
    count_ = 0;
    for (const Entry& e : old)
        if (e.lo) Set(e.lo, e.hi, e.at);
}

}  // namespace nb
