#pragma once
// Developer keys (screenshots, music restart) only act while this is on; the app sets it
// from --dev.

namespace nb {

struct DeveloperOptions {
    static inline bool enabled = false;
};

}  // namespace nb
