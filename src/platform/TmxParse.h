#pragma once
// Strict readers for Tiled's XML, shared by the tileset and map importers. Every problem
// becomes a DataError naming the file, never a crash or a silently wrong value.
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Tilemap.h"

namespace nb {

struct TmxMap::Data {
    std::vector<std::unique_ptr<Tileset>> embedded;
    std::vector<std::unique_ptr<nlohmann::json>> properties;
    nlohmann::json nodes;
};

/// A file being read: its name for messages and its folder for the paths it names.
class XmlSource {
public:
    explicit XmlSource(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }

    /// Reads and parses the file; the document element must be `root`.
    pugi::xml_node Open(pugi::xml_document& doc, const char* root) const;
    [[noreturn]] void Fail(const std::string& problem) const;

    /// Required attributes (missing or malformed ones fail).
    long long Int(const pugi::xml_node& n, const char* name) const;
    double Number(const pugi::xml_node& n, const char* name) const;
    std::string Text(const pugi::xml_node& n, const char* name) const;
    /// Optional attributes.
    long long Int(const pugi::xml_node& n, const char* name, long long fallback) const;
    double Number(const pugi::xml_node& n, const char* name, double fallback) const;
    /// An integer attribute in [lo, hi].
    int IntIn(const pugi::xml_node& n, const char* name, long long lo, long long hi) const;
    int IntIn(const pugi::xml_node& n, const char* name, long long lo, long long hi,
              long long fallback) const;

    /// Strict parses of a whole string ("what" names the value in messages).
    long long ParseInt(std::string_view text, const std::string& what) const;
    double ParseNumber(std::string_view text, const std::string& what) const;

    /// A path named by this file, relative to assets/ (absolute stays absolute).
    std::string Resolve(std::string_view relative) const;

private:
    std::string file_;
};

/// The <tileset> element of a .tsx or of a map (embedded), read into `out`.
void ReadTileset(const XmlSource& src, const pugi::xml_node& node, Tileset& out);

/// A <properties> element as a JSON object of name -> value.
nlohmann::json ReadProperties(const XmlSource& src, const pugi::xml_node& owner);

/// The nodes of the map's layers (tile layers already read into `map`).
nlohmann::json BuildLayerNode(const XmlSource& src, const TmxMap& map, const TmxMap::Layer& layer,
                              const pugi::xml_node& xml);
nlohmann::json BuildObjectGroupNode(const XmlSource& src, const TmxMap& map,
                                    const pugi::xml_node& group);

}  // namespace nb
