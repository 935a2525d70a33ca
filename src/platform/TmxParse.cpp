/*
 * Reads XML attributes, paths and Tiled properties strictly, for the code that loads tilesets and
 * maps. XmlSource opens a file and converts attribute text to numbers, strings and resolved paths;
 * ReadProperties builds on it to turn an element's properties into one JSON object. Every problem
 * goes through Fail, which throws a DataError that starts with the file's name. Callers therefore
 * use returned values without checking them again.
 */
#include "platform/TmxParse.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/DataJson.h"

namespace nb {

// The returned node refers into doc, so doc must outlive every use of it. An element other than
// the expected root is refused, which catches a tileset given where a map belongs.
pugi::xml_node XmlSource::Open(pugi::xml_document& doc, const char* root) const {
    // A folder reads as a file of absurd length, which the parser would try to allocate.
    const std::string path = AssetPath(file_);
    // With an error code these checks do not throw. A missing file passes them and is reported by
    // the load below.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        Fail("not a file");
    pugi::xml_parse_result r = doc.load_file(path.c_str());
    if (r.status == pugi::status_file_not_found || r.status == pugi::status_io_error)
        Fail("cannot read the file");
    if (!r) Fail("XML error at byte " + std::to_string(r.offset) + ": " + r.description());
    pugi::xml_node n = doc.document_element();
    if (std::string_view(n.name()) != root)
        Fail(std::string("expected a <") + root + "> element, found <" + n.name() + ">");
    return n;
}

// Always throws, and callers count on it: after a failed check they go on as if the condition
// held.
void XmlSource::Fail(const std::string& problem) const { throw DataError(file_ + ": " + problem); }

// The whole text must be one number. Empty text, spaces, a leading '+', a tail as in "12px" and
// values too large for long long all fail.
long long XmlSource::ParseInt(std::string_view text, const std::string& what) const {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty())
        Fail(what + " is not a whole number: '" + std::string(text) + "'");
    return v;
}

// from_chars ignores the locale, so the decimal sign is a dot everywhere. It also accepts "inf"
// and "nan", hence the isfinite test.
double XmlSource::ParseNumber(std::string_view text, const std::string& what) const {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty() || !std::isfinite(v))
        Fail(what + " is not a number: '" + std::string(text) + "'");
    return v;
}

namespace {
std::string AttrName(const pugi::xml_node& n, const char* name) {
    return std::string("attribute '") + name + "' of <" + n.name() + ">";
}
}  // namespace

long long XmlSource::Int(const pugi::xml_node& n, const char* name) const {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) Fail("missing " + AttrName(n, name));
    return ParseInt(a.value(), AttrName(n, name));
}

// The fallback stands in for a missing attribute. One that is present but malformed still fails.
long long XmlSource::Int(const pugi::xml_node& n, const char* name, long long fallback) const {
    return n.attribute(name) ? Int(n, name) : fallback;
}

double XmlSource::Number(const pugi::xml_node& n, const char* name) const {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) Fail("missing " + AttrName(n, name));
    return ParseNumber(a.value(), AttrName(n, name));
}

double XmlSource::Number(const pugi::xml_node& n, const char* name, double fallback) const {
    return n.attribute(name) ? Number(n, name) : fallback;
}

// Just a missing attribute fails; an empty one is returned as it is, and callers that need text
// must test for it.
std::string XmlSource::Text(const pugi::xml_node& n, const char* name) const {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) Fail("missing " + AttrName(n, name));
    return a.value();
}

// Compared as long long before the cast, so lo and hi must themselves fit in an int.
int XmlSource::IntIn(const pugi::xml_node& n, const char* name, long long lo, long long hi) const {
    long long v = Int(n, name);
    if (v < lo || v > hi)
        Fail(AttrName(n, name) + " is " + std::to_string(v) + ", outside " + std::to_string(lo) +
             ".." + std::to_string(hi));
    return static_cast<int>(v);
}

// The fallback is returned without a range check. ReadTileset depends on this: it may pass 0
// columns with a lower limit of 1 and reports that itself.
int XmlSource::IntIn(const pugi::xml_node& n, const char* name, long long lo, long long hi,
                     long long fallback) const {
    return n.attribute(name) ? IntIn(n, name, lo, hi) : static_cast<int>(fallback);
}

// Resolves against this file's folder by text alone, without touching the disk:
// "../tiles/ground.tsx" in "maps/a.tmx" gives "tiles/ground.tsx". Collapsing the dots also gives
// files reached from different folders the same cache key.
std::string XmlSource::Resolve(std::string_view relative) const {
    namespace fs = std::filesystem;
    return (fs::path(file_).parent_path() / fs::path(relative)).lexically_normal().generic_string();
}

namespace {

// The text has alpha first, but the result is red, green, blue, alpha from 0 to 1: "#80FF0000"
// gives 1, 0, 0 and about 0.502.
nlohmann::json ReadColor(const XmlSource& src, const std::string& what, const std::string& text) {
    // Tiled writes #AARRGGBB (or #RRGGBB).
    if ((text.size() != 9 && text.size() != 7) || text[0] != '#')
        src.Fail(what + " is not a colour #AARRGGBB: '" + text + "'");
    unsigned long v = 0;
    auto [p, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), v, 16);
    if (ec != std::errc() || p != text.data() + text.size())
        src.Fail(what + " is not a colour #AARRGGBB: '" + text + "'");
    // The short form carries no alpha, so it is made opaque.
    if (text.size() == 7) v |= 0xFF000000ul;
    auto channel = [v](int shift) { return ((v >> shift) & 0xFF) / 255.0; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

// Text whose first visible character is '[' or '{' is parsed as JSON, which lets a string property
// hold an array or object, such as "[1, 2]" for a vector field. If it does not parse, that is an
// error and not plain text. Other strings are returned unchanged, outer spaces included.
nlohmann::json ReadString(const XmlSource& src, const std::string& what, const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || (text[first] != '[' && text[first] != '{')) return text;
    std::string fault;
    nlohmann::json parsed = ParseDataJson(text, fault);
    if (parsed.is_discarded()) src.Fail(what + " is " + fault);
    return parsed;
}

}  // namespace

// Maps each property name to a JSON value of its declared type. An element without properties
// gives an empty object, because pugixml returns empty nodes for missing children.
nlohmann::json ReadProperties(const XmlSource& src, const pugi::xml_node& owner) {
    nlohmann::json out = nlohmann::json::object();
    for (pugi::xml_node p : owner.child("properties").children("property")) {
        std::string name = src.Text(p, "name");
        std::string what = "property '" + name + "'";
        // Assigning would silently replace the first value, so a repeated name is refused.
        if (out.contains(name)) src.Fail(what + " is given twice");
        // Tiled leaves the type out for strings.
        std::string type = p.attribute("type") ? p.attribute("type").value() : "string";
        // Multi-line strings are written as the element's text instead of a value.
        std::string text = p.attribute("value") ? p.attribute("value").value() : p.text().get();
        if (type == "bool") {
            if (text != "true" && text != "false") src.Fail(what + " is not true or false");
            out[name] = text == "true";
        } else if (type == "int") {
            out[name] = src.ParseInt(text, what);
        } else if (type == "float") {
            out[name] = src.ParseNumber(text, what);
        } else if (type == "color") {
            out[name] = ReadColor(src, what, text);
        } else if (type == "file") {
            // An empty path stays empty; resolving it would yield this file's own folder.
            out[name] = text.empty() ? text : src.Resolve(text);
        } else if (type == "string") {
            out[name] = ReadString(src, what, text);
        } else {
            src.Fail(what + " has type '" + type + "', which maps cannot use");
        }
    }
    return out;
}

}  // namespace nb
