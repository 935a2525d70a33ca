#pragma once
// How each kind of field is read from scene data and written back. The JSON work is out of
// line (FieldCodec.cpp), so registering a component compiles none of the JSON library.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "common/Vec.h"
#include "platform/Asset.h"
#include "platform/DataError.h"
#include "platform/GameObject.h"
#include "platform/Types.h"

namespace nb {

class Component;

/// The path of an object as the state dump and replays write it.
std::string ObjectPath(const GameObject* object);
GameObject* OwnerOf(Component& c);
int LayerFromName(const std::string& name);  // -1 when unknown
std::string LayerName(int layer);

// The kinds of value a field may hold, each read and written out of line.
void ReadValue(float& v, const nlohmann::json& j, BuildContext& ctx);
void ReadValue(double& v, const nlohmann::json& j, BuildContext& ctx);
void ReadValue(int& v, const nlohmann::json& j, BuildContext& ctx);
void ReadValue(unsigned& v, const nlohmann::json& j, BuildContext& ctx);
void ReadValue(bool& v, const nlohmann::json& j, BuildContext& ctx);
void ReadValue(std::string& v, const nlohmann::json& j, BuildContext& ctx);
void ReadValue(Vec2& v, const nlohmann::json& j, BuildContext& ctx);
void ReadValue(Vec3& v, const nlohmann::json& j, BuildContext& ctx);
void ReadValue(Color& v, const nlohmann::json& j, BuildContext& ctx);
void ReadValue(LayerMask& v, const nlohmann::json& j, BuildContext& ctx);
void ReadValue(KeyName& v, const nlohmann::json& j, BuildContext& ctx);
/// An enum is stored as its number.
void ReadEnumNumber(int& v, const nlohmann::json& j, BuildContext& ctx);

void WriteValue(float v, nlohmann::json& out);
void WriteValue(double v, nlohmann::json& out);
void WriteValue(int v, nlohmann::json& out);
void WriteValue(unsigned v, nlohmann::json& out);
void WriteValue(bool v, nlohmann::json& out);
void WriteValue(const std::string& v, nlohmann::json& out);
void WriteValue(Vec2 v, nlohmann::json& out);
void WriteValue(Vec3 v, nlohmann::json& out);
void WriteValue(Color v, nlohmann::json& out);
void WriteValue(LayerMask v, nlohmann::json& out);
void WriteValue(const KeyName& v, nlohmann::json& out);

/// An object path (or null); `assign` is given the object once the whole scene is built
/// (nullptr at once for null) and returns false when the object lacks what it needs.
void ReadObjectPath(const nlohmann::json& j, BuildContext& ctx, Component& c,
                    std::function<bool(GameObject*)> assign);
void WriteObjectPath(const GameObject* o, nlohmann::json& out);
/// An asset path; false for null.
bool ReadAssetPath(const nlohmann::json& j, BuildContext& ctx, std::string& path);
void WriteAssetPath(const Asset* a, nlohmann::json& out);
/// Lists: the size (a list is required), an element, and a new empty list to append to.
size_t ListSize(const nlohmann::json& j, BuildContext& ctx);
const nlohmann::json& ListElement(const nlohmann::json& j, size_t i);
void StartList(nlohmann::json& out);
nlohmann::json& AppendToList(nlohmann::json& out);

const GameObject* ObjectOf(const Component* c);
const GameObject* ObjectOf(const GameObject* o);
const GameObject* ObjectOf(const Transform* t);

template <class T, class = void>
struct FieldCodec {
    static void Read(T& v, const nlohmann::json& j, BuildContext& ctx, Component&) {
        ReadValue(v, j, ctx);
    }
    static void Write(const T& v, nlohmann::json& out) { WriteValue(v, out); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& v, const nlohmann::json& j, BuildContext& ctx, Component&) {
        int n = 0;
        ReadEnumNumber(n, j, ctx);
        v = static_cast<E>(n);
    }
    static void Write(E v, nlohmann::json& out) { WriteValue(static_cast<int>(v), out); }
};

/// A reference to an object, its transform, or a component (or interface) of type T on the
/// object at a path.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& v, const nlohmann::json& j, BuildContext& ctx, Component& c) {
        ReadObjectPath(j, ctx, c, [&v](GameObject* o) {
            if (!o) {
                v = nullptr;
            } else if constexpr (std::is_same_v<T, GameObject>) {
                v = o;
            } else if constexpr (std::is_same_v<T, Transform>) {
                v = &o->transform();
            } else {
                v = o->template GetComponent<T>();
            }
            return !o || v;
        });
    }
    static void Write(const Ref<T>& v, nlohmann::json& out) {
        const GameObject* o = nullptr;
        if (T* p = v.get()) {
            if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> ||
                          std::is_base_of_v<Component, T>)
                o = ObjectOf(p);
            else
                o = ObjectOf(dynamic_cast<const Component*>(p));
        }
        WriteObjectPath(o, out);
    }
};

/// A loaded resource; scene data names its path in the assets folder.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(T*& v, const nlohmann::json& j, BuildContext& ctx, Component&) {
        std::string path;
        if (!ReadAssetPath(j, ctx, path)) {
            v = nullptr;
            return;
        }
        try {
            v = T::Load(path);
        } catch (const DataError& e) {
            ctx.Fail(e.what());
        }
    }
    static void Write(const T* v, nlohmann::json& out) { WriteAssetPath(v, out); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& v, const nlohmann::json& j, BuildContext& ctx, Component& c) {
        const size_t n = ListSize(j, ctx);
        v.clear();
        v.resize(n);
        for (size_t i = 0; i < n; ++i) FieldCodec<T>::Read(v[i], ListElement(j, i), ctx, c);
    }
    static void Write(const std::vector<T>& v, nlohmann::json& out) {
        StartList(out);
        for (const auto& e : v) FieldCodec<T>::Write(e, AppendToList(out));
    }
};

}  // namespace nb
