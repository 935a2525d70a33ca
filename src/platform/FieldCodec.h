#pragma once
// How each kind of field is read from scene data and written back.
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "common/Vec.h"
#include "platform/Asset.h"
#include "platform/GameObject.h"
#include "platform/Types.h"

namespace nb {

class Component;

/// A malformed or unreadable data file; the message names the file and the problem.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Collects what building a scene or prefab needs after every object exists.
class BuildContext {
public:
    explicit BuildContext(std::string source) : source_(std::move(source)) {}
    const std::string& source() const { return source_; }
    /// Runs after the whole scene is built (references need every object).
    void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    void RunDeferred();
    [[noreturn]] void Fail(const std::string& message) const;
    /// Finds an object by path relative to `from` (see World::FindPath).
    GameObject* Resolve(GameObject* from, const std::string& path) const;

private:
    std::string source_;
    std::vector<std::function<void()>> deferred_;
};

/// JSON as text for messages and the state dump. Bytes that are not UTF-8 (data text may hold
/// any) show as U+FFFD instead of throwing.
std::string JsonText(const nlohmann::json& j);

/// Data files nest objects this deep at most; deeper ones would overflow the stack of every
/// recursive walk (building, dumping, comparing).
constexpr int kMaxJsonDepth = 128;

/// Parses JSON text from a data file. Text that is not JSON, or nests deeper than
/// kMaxJsonDepth, gives a discarded value and `fault` names the problem.
nlohmann::json ParseDataJson(std::string_view text, std::string& fault);

/// The path of an object as the state dump and replays write it.
std::string ObjectPath(const GameObject* object);
GameObject* OwnerOf(Component& c);
int LayerFromName(const std::string& name);  // -1 when unknown
std::string LayerName(int layer);

template <class T, class = void>
struct FieldCodec;

/// A JSON number as T; a value T cannot hold (out of range, or a fraction for an integer
/// field's float beyond its range) fails instead of converting with undefined behaviour.
template <class T>
T NumberAs(const nlohmann::json& j, BuildContext& ctx) {
    if (!j.is_number() && !j.is_boolean()) ctx.Fail("expected a number, got " + JsonText(j));
    const double d = j.get<double>();
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    if (!(d >= lo && d <= hi)) ctx.Fail("the number " + JsonText(j) + " is out of range");
    if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_float()) return j.get<T>();
    }
    return static_cast<T>(d);
}

template <class T>
struct NumberCodec {
    static void Read(T& v, const nlohmann::json& j, BuildContext& ctx, Component&) {
        v = NumberAs<T>(j, ctx);
    }
    static nlohmann::json Write(const T& v) { return v; }
};
template <> struct FieldCodec<float> : NumberCodec<float> {};
template <> struct FieldCodec<double> : NumberCodec<double> {};
template <> struct FieldCodec<int> : NumberCodec<int> {};
template <> struct FieldCodec<unsigned> : NumberCodec<unsigned> {};

template <>
struct FieldCodec<bool> {
    static void Read(bool& v, const nlohmann::json& j, BuildContext& ctx, Component&) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number()) v = j.get<double>() != 0;
        else ctx.Fail("expected true or false, got " + JsonText(j));
    }
    static nlohmann::json Write(bool v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& v, const nlohmann::json& j, BuildContext& ctx, Component&) {
        if (!j.is_string()) ctx.Fail("expected a string, got " + JsonText(j));
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& v, const nlohmann::json& j, BuildContext& ctx, Component&) {
        if (!j.is_number_integer()) ctx.Fail("expected an enum number, got " + JsonText(j));
        v = static_cast<E>(NumberAs<int>(j, ctx));
    }
    static nlohmann::json Write(E v) { return static_cast<int>(v); }
};

float ReadFloatAt(const nlohmann::json& j, size_t i, BuildContext& ctx, float fallback);

template <>
struct FieldCodec<Vec2> {
    static void Read(Vec2& v, const nlohmann::json& j, BuildContext& ctx, Component&) {
        if (!j.is_array() || j.size() < 2) ctx.Fail("expected [x, y], got " + JsonText(j));
        v = {ReadFloatAt(j, 0, ctx, 0), ReadFloatAt(j, 1, ctx, 0)};
    }
    static nlohmann::json Write(Vec2 v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static void Read(Vec3& v, const nlohmann::json& j, BuildContext& ctx, Component&) {
        if (!j.is_array() || j.size() < 2) ctx.Fail("expected [x, y, z], got " + JsonText(j));
        v = {ReadFloatAt(j, 0, ctx, 0), ReadFloatAt(j, 1, ctx, 0), ReadFloatAt(j, 2, ctx, 0)};
    }
    static nlohmann::json Write(Vec3 v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> {
    static void Read(Color& v, const nlohmann::json& j, BuildContext& ctx, Component&);
    static nlohmann::json Write(Color v) { return {v.r, v.g, v.b, v.a}; }
};

template <>
struct FieldCodec<LayerMask> {
    static void Read(LayerMask& v, const nlohmann::json& j, BuildContext& ctx, Component&);
    static nlohmann::json Write(LayerMask v);
};

template <>
struct FieldCodec<KeyName> {
    static void Read(KeyName& v, const nlohmann::json& j, BuildContext& ctx, Component&);
    static nlohmann::json Write(const KeyName& v) { return v.name; }
};

const GameObject* ObjectOf(const Component* c);
const GameObject* ObjectOf(const GameObject* o);
const GameObject* ObjectOf(const Transform* t);

/// A reference to an object, its transform, or a component (or interface) of type T on the
/// object at a path.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& v, const nlohmann::json& j, BuildContext& ctx, Component& c) {
        if (j.is_null()) { v = nullptr; return; }
        if (!j.is_string()) ctx.Fail("expected an object path, got " + JsonText(j));
        std::string path = j.get<std::string>();
        GameObject* from = OwnerOf(c);
        ctx.Defer([&v, &ctx, from, path] {
            GameObject* o = ctx.Resolve(from, path);
            if (!o) ctx.Fail("no object at path '" + path + "'");
            if constexpr (std::is_same_v<T, GameObject>) {
                v = o;
            } else if constexpr (std::is_same_v<T, Transform>) {
                v = &o->transform();
            } else {
                v = o->template GetComponent<T>();
                if (!v) ctx.Fail("object '" + path + "' has no component of the referenced type");
            }
        });
    }
    static nlohmann::json Write(const Ref<T>& v) {
        const GameObject* o = nullptr;
        if (T* p = v.get()) {
            if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> ||
                          std::is_base_of_v<Component, T>)
                o = ObjectOf(p);
            else
                o = ObjectOf(dynamic_cast<const Component*>(p));
        }
        return o ? nlohmann::json(ObjectPath(o)) : nlohmann::json(nullptr);
    }
};

/// A loaded resource; scene data names its path in the assets folder.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(T*& v, const nlohmann::json& j, BuildContext& ctx, Component&) {
        if (j.is_null()) { v = nullptr; return; }
        if (!j.is_string()) ctx.Fail("expected an asset path, got " + JsonText(j));
        try {
            v = T::Load(j.get<std::string>());
        } catch (const DataError& e) {
            ctx.Fail(e.what());
        }
    }
    static nlohmann::json Write(const T* v) { return v ? nlohmann::json(v->path()) : nlohmann::json(nullptr); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& v, const nlohmann::json& j, BuildContext& ctx, Component& c) {
        if (!j.is_array()) ctx.Fail("expected a list, got " + JsonText(j));
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(v[i], j[i], ctx, c);
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : v) out.push_back(FieldCodec<T>::Write(e));
        return out;
    }
};

}  // namespace nb
