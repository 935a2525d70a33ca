#include "platform/Asset.h"

#include <cstdlib>
#include <filesystem>

namespace nb {
namespace {
std::string& Root() {
    static std::string root = [] {
        if (const char* env = std::getenv("NIBBET_ASSETS")) return std::string(env);
        return std::string(NIBBET_ASSET_DIR);
    }();
    return root;
}
}  // namespace

void SetAssetRoot(std::string root) { Root() = std::move(root); }
const std::string& AssetRoot() { return Root(); }

std::string AssetPath(std::string_view relative) {
    if (!relative.empty() && relative[0] == '/') return std::string(relative);
    return Root() + "/" + std::string(relative);
}

}  // namespace nb
