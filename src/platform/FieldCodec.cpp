/*
 * Turns JSON field values into the C++ values that components hold, and back again. The templates
 * in the header pick a ReadValue or WriteValue overload by field type. Bad input ends in
 * BuildContext::Fail, which throws, so a reader that returns has accepted its value. Object
 * references take a longer path: the reader checks the text at once but queues the lookup on the
 * context, and RunDeferred must be called after every object exists to fill them in.
 */
#include "platform/FieldCodec.h"

#include <cstdlib>
#include <filesystem>

#include "platform/Component.h"
#include "platform/DataJson.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace nb {

void BuildContext::RunDeferred() {
    // Deferred work may defer more (nested prefabs); run until none is left.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out before the call: the function may call Defer, and growing the vector would
        // relocate the very function being run. The index loop is needed for the same reason,
        // since iterators would not survive that growth.
        auto fn = std::move(deferred_[i]);
        fn();
    }
    deferred_.clear();
}

void BuildContext::Fail(const std::string& message) const {
    // The source goes in front, giving for example "project.json: 1 to 32 layers are needed".
    throw DataError(source_ + ": " + message);
}

GameObject* BuildContext::Resolve(GameObject* from, const std::string& path) const {
    return from ? from->world().FindPath(from, path) : nullptr;
}

std::string ObjectPath(const GameObject* object) {
    return object ? object->world().PathOf(object) : std::string();
}

// Defined here because the header only forward-declares Component.
GameObject* OwnerOf(Component& c) { return c.gameObject(); }
const GameObject* ObjectOf(const Component* c) { return c ? c->gameObject() : nullptr; }
const GameObject* ObjectOf(const GameObject* o) { return o; }
const GameObject* ObjectOf(const Transform* t) { return t ? t->gameObject() : nullptr; }

float ReadFloatAt(const nlohmann::json& j, size_t i, BuildContext& ctx, float fallback) {
    // A short array is not an error here: each caller picks the value a missing entry takes.
    if (i >= j.size()) return fallback;
    // Stricter than NumberAs, which also takes booleans: [true, 2] is refused as a vector.
    if (!j[i].is_number()) ctx.Fail("expected a number, got " + JsonText(j[i]));
    return NumberAs<float>(j[i], ctx);
}

std::string JsonText(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json ParseDataJson(std::string_view text, std::string& fault) {
    bool tooDeep = false;
    // Values below the limit are dropped as they are parsed, so nothing deep is ever built.
    auto keep = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxJsonDepth) tooDeep = true;
        // Once the limit is passed, everything that follows is dropped as well.
        return !tooDeep;
    };
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(text, keep, false);
    // Tested before the syntax result, because dropping values can leave an incomplete or
    // discarded tree that would otherwise be reported wrongly or returned.
    if (tooDeep) {
        fault = "nested more than " + std::to_string(kMaxJsonDepth) + " deep";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    if (parsed.is_discarded()) fault = "not valid JSON";
    return parsed;
}

namespace {

template <class T>
void ReadNumber(T& v, const nlohmann::json& j, BuildContext& ctx) {
    v = NumberAs<T>(j, ctx);
}

}  // namespace

void ReadValue(float& v, const nlohmann::json& j, BuildContext& ctx) { ReadNumber(v, j, ctx); }
void ReadValue(double& v, const nlohmann::json& j, BuildContext& ctx) { ReadNumber(v, j, ctx); }
void ReadValue(int& v, const nlohmann::json& j, BuildContext& ctx) { ReadNumber(v, j, ctx); }
void ReadValue(unsigned& v, const nlohmann::json& j, BuildContext& ctx) { ReadNumber(v, j, ctx); }

// Numbers count as true unless zero, so 0.5 reads as true.
void ReadValue(bool& v, const nlohmann::json& j, BuildContext& ctx) {
    if (j.is_boolean())
        v = j.get<bool>();
    else if (j.is_number())
        v = j.get<double>() != 0;
    else
        ctx.Fail("expected true or false, got " + JsonText(j));
}

void ReadValue(std::string& v, const nlohmann::json& j, BuildContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string, got " + JsonText(j));
    v = j.get<std::string>();
}

void ReadValue(Vec2& v, const nlohmann::json& j, BuildContext& ctx) {
    if (!j.is_array() || j.size() < 2) ctx.Fail("expected [x, y], got " + JsonText(j));
    v = {ReadFloatAt(j, 0, ctx, 0), ReadFloatAt(j, 1, ctx, 0)};
}

void ReadValue(Vec3& v, const nlohmann::json& j, BuildContext& ctx) {
    if (!j.is_array() || j.size() < 2) ctx.Fail("expected [x, y, z], got " + JsonText(j));
    // Two entries are enough; z is then 0.
    v = {ReadFloatAt(j, 0, ctx, 0), ReadFloatAt(j, 1, ctx, 0), ReadFloatAt(j, 2, ctx, 0)};
}

void ReadValue(Color& v, const nlohmann::json& j, BuildContext& ctx) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail("bad colour " + s);
        char* end = nullptr;
        unsigned long n = std::strtoul(s.c_str() + 1, &end, 16);
        // strtoul stops at the first character that is not a hex digit, so anything left over
        // means a bad colour.
        if (*end) ctx.Fail("bad colour " + s);
        // Without alpha the colour is opaque: "#ff8000" becomes 0xFF8000FF, which gives red 1,
        // green 128/255, blue 0 and alpha 1.
        if (s.size() == 7) n = (n << 8) | 0xFF;
        v = {((n >> 24) & 0xFF) / 255.0f, ((n >> 16) & 0xFF) / 255.0f, ((n >> 8) & 0xFF) / 255.0f,
             (n & 0xFF) / 255.0f};
        return;
    }
    if (!j.is_array() || j.size() < 3) ctx.Fail("expected [r, g, b, a], got " + JsonText(j));
    // The fallback of 1 only matters for alpha, as three entries are required.
    v = {ReadFloatAt(j, 0, ctx, 1), ReadFloatAt(j, 1, ctx, 1), ReadFloatAt(j, 2, ctx, 1),
         ReadFloatAt(j, 3, ctx, 1)};
}

void ReadValue(KeyName& v, const nlohmann::json& j, BuildContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a key name, got " + JsonText(j));
    v.name = j.get<std::string>();
    if (!Input::IsKnownKey(v.name)) ctx.Fail("unknown key '" + v.name + "'");
}

void ReadValue(LayerMask& v, const nlohmann::json& j, BuildContext& ctx) {
    if (j.is_number_integer()) {
        // A whole number is taken as the mask's raw bits.
        v.bits = j.get<uint32_t>();
        return;
    }
    if (!j.is_array()) ctx.Fail("expected a list of layer names, got " + JsonText(j));
    v.bits = 0;
    for (const auto& e : j) {
        if (!e.is_string()) ctx.Fail("expected a layer name, got " + JsonText(e));
        int layer = LayerFromName(e.get<std::string>());
        if (layer < 0) ctx.Fail("unknown layer '" + e.get<std::string>() + "'");
        // Layers 0 and 3 give 1 | 8 = 9. Repeated names change nothing, and an empty list leaves
        // the mask at 0.
        v.bits |= 1u << layer;
    }
}

void ReadEnumNumber(int& v, const nlohmann::json& j, BuildContext& ctx) {
    // Fractional notation is refused even for whole values, so 2.0 fails where 2 is read.
    if (!j.is_number_integer()) ctx.Fail("expected an enum number, got " + JsonText(j));
    v = NumberAs<int>(j, ctx);
}

void WriteValue(float v, nlohmann::json& out) { out = v; }
void WriteValue(double v, nlohmann::json& out) { out = v; }
void WriteValue(int v, nlohmann::json& out) { out = v; }
void WriteValue(unsigned v, nlohmann::json& out) { out = v; }
void WriteValue(bool v, nlohmann::json& out) { out = v; }
void WriteValue(const std::string& v, nlohmann::json& out) { out = v; }
void WriteValue(Vec2 v, nlohmann::json& out) { out = {v.x, v.y}; }
void WriteValue(Vec3 v, nlohmann::json& out) { out = {v.x, v.y, v.z}; }
// Always four numbers, even when the colour was read from a "#rrggbb" string.
void WriteValue(Color v, nlohmann::json& out) { out = {v.r, v.g, v.b, v.a}; }
void WriteValue(const KeyName& v, nlohmann::json& out) { out = v.name; }

void WriteValue(LayerMask v, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (int i = 0; i < 32; ++i)
        if (v.Contains(i)) out.push_back(LayerName(i));
}

void ReadObjectPath(const nlohmann::json& j, BuildContext& ctx, Component& c,
                    std::function<bool(GameObject*)> assign) {
    if (j.is_null()) {
        // Clearing a reference needs no other object, so it happens now and the result is ignored.
        assign(nullptr);
        return;
    }
    if (!j.is_string()) ctx.Fail("expected an object path, got " + JsonText(j));
    std::string path = j.get<std::string>();
    GameObject* from = OwnerOf(c);
    // The lambda holds ctx by reference, and assign usually refers to the field itself, so the
    // context, the starting object and the field must stay in place until RunDeferred. Vector
    // fields are resized before their elements are read, which keeps those element references
    // valid.
    ctx.Defer([assign = std::move(assign), &ctx, from, path] {
        GameObject* o = ctx.Resolve(from, path);
        if (!o) ctx.Fail("no object at path '" + path + "'");
        if (!assign(o)) ctx.Fail("object '" + path + "' has no component of the referenced type");
    });
}

void WriteObjectPath(const GameObject* o, nlohmann::json& out) {
    out = o ? nlohmann::json(ObjectPath(o)) : nlohmann::json(nullptr);
}

bool ReadAssetPath(const nlohmann::json& j, BuildContext& ctx, std::string& path) {
    // Null leaves path untouched; the caller then sets its pointer to null.
    if (j.is_null()) return false;
    if (!j.is_string()) ctx.Fail("expected an asset path, got " + JsonText(j));
    path = j.get<std::string>();
    return true;
}

void WriteAssetPath(const Asset* a, nlohmann::json& out) {
    out = a ? nlohmann::json(a->path()) : nlohmann::json(nullptr);
}

size_t ListSize(const nlohmann::json& j, BuildContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, got " + JsonText(j));
    return j.size();
}

// The index is not checked here; it must be below what ListSize returned.
const nlohmann::json& ListElement(const nlohmann::json& j, size_t i) { return j[i]; }
// Makes an empty vector come out as [] instead of null.
void StartList(nlohmann::json& out) { out = nlohmann::json::array(); }
// Fill the returned element before appending again, since growing the array may move it.
nlohmann::json& AppendToList(nlohmann::json& out) { return out.emplace_back(); }

}  // namespace nb
