#pragma once
// Base of loaded resources (sprites, clips, animator controllers, ...). Resources belong to
// the asset cache; components only point at them. Each asset type T offers
//   static T* Load(std::string_view path);   // cached; throws DataError when it cannot load
#include <string>
#include <string_view>

namespace nb {

class Asset {
public:
    virtual ~Asset() = default;
    /// The path the asset was loaded from, relative to the assets folder.
    const std::string& path() const { return path_; }

protected:
    std::string path_;
};

/// Full path of a file in the assets folder (an absolute path is returned unchanged).
std::string AssetPath(std::string_view relative);
/// The assets folder: NIBBET_ASSETS, else the one next to the game, else the source tree's.
void SetAssetRoot(std::string root);
const std::string& AssetRoot();

}  // namespace nb
