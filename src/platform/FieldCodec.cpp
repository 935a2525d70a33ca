#include "platform/FieldCodec.h"

#include <cstdlib>
#include <filesystem>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace nb {

void BuildContext::RunDeferred() {
    // Deferred work may defer more (nested prefabs); run until none is left.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        auto fn = std::move(deferred_[i]);
        fn();
    }
    deferred_.clear();
}

void BuildContext::Fail(const std::string& message) const {
    throw DataError(source_ + ": " + message);
}

GameObject* BuildContext::Resolve(GameObject* from, const std::string& path) const {
    return from ? from->world().FindPath(from, path) : nullptr;
}

std::string ObjectPath(const GameObject* object) {
    return object ? object->world().PathOf(object) : std::string();
}

GameObject* OwnerOf(Component& c) { return c.gameObject(); }
const GameObject* ObjectOf(const Component* c) { return c ? c->gameObject() : nullptr; }
const GameObject* ObjectOf(const GameObject* o) { return o; }
const GameObject* ObjectOf(const Transform* t) { return t ? t->gameObject() : nullptr; }

float ReadFloatAt(const nlohmann::json& j, size_t i, BuildContext& ctx, float fallback) {
    if (i >= j.size()) return fallback;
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
        return !tooDeep;
    };
    nlohmann::json parsed = nlohmann::json::parse(text, keep, false);
    if (tooDeep) {
        fault = "nested more than " + std::to_string(kMaxJsonDepth) + " deep";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    if (parsed.is_discarded()) fault = "not valid JSON";
    return parsed;
}

void FieldCodec<Color>::Read(Color& v, const nlohmann::json& j, BuildContext& ctx, Component&) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail("bad colour " + s);
        char* end = nullptr;
        unsigned long n = std::strtoul(s.c_str() + 1, &end, 16);
        if (*end) ctx.Fail("bad colour " + s);
        if (s.size() == 7) n = (n << 8) | 0xFF;
        v = {((n >> 24) & 0xFF) / 255.0f, ((n >> 16) & 0xFF) / 255.0f, ((n >> 8) & 0xFF) / 255.0f,
             (n & 0xFF) / 255.0f};
        return;
    }
    if (!j.is_array() || j.size() < 3) ctx.Fail("expected [r, g, b, a], got " + JsonText(j));
    v = {ReadFloatAt(j, 0, ctx, 1), ReadFloatAt(j, 1, ctx, 1), ReadFloatAt(j, 2, ctx, 1),
         ReadFloatAt(j, 3, ctx, 1)};
}

void FieldCodec<KeyName>::Read(KeyName& v, const nlohmann::json& j, BuildContext& ctx, Component&) {
    if (!j.is_string()) ctx.Fail("expected a key name, got " + j.dump());
    v.name = j.get<std::string>();
    if (!Input::IsKnownKey(v.name)) ctx.Fail("unknown key '" + v.name + "'");
}

void FieldCodec<LayerMask>::Read(LayerMask& v, const nlohmann::json& j, BuildContext& ctx,
                                 Component&) {
    if (j.is_number_integer()) {
        v.bits = j.get<uint32_t>();
        return;
    }
    if (!j.is_array()) ctx.Fail("expected a list of layer names, got " + JsonText(j));
    v.bits = 0;
    for (const auto& e : j) {
        if (!e.is_string()) ctx.Fail("expected a layer name, got " + JsonText(e));
        int layer = LayerFromName(e.get<std::string>());
        if (layer < 0) ctx.Fail("unknown layer '" + e.get<std::string>() + "'");
        v.bits |= 1u << layer;
    }
}

nlohmann::json FieldCodec<LayerMask>::Write(LayerMask v) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < 32; ++i)
        if (v.Contains(i)) out.push_back(LayerName(i));
    return out;
}

}  // namespace nb
