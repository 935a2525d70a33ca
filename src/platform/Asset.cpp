#include "platform/Asset.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace nb {
namespace {
// An installed game keeps its assets in <prefix>/share/nibbet beside <prefix>/bin; a build
// that was never installed reads them from the source tree.
std::string InstalledRoot() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path root = std::filesystem::path(base) / ".." / "share" / "nibbet";
    SDL_free(base);
    std::error_code ec;
    if (!std::filesystem::exists(root / "project.json", ec)) return {};
    return std::filesystem::weakly_canonical(root, ec).string();
}

std::string& Root() {
    static std::string root = [] {
        if (const char* env = std::getenv("NIBBET_ASSETS")) return std::string(env);
        if (std::string installed = InstalledRoot(); !installed.empty()) return installed;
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
