#pragma once
// Registration tables: each component type registers its fields (name -> member) and its
// public operations (name -> member function). Scene data, replays, the state dump,
// animation events and UI buttons all go through these tables.
//
// In the header:   class Foo : public Component { NB_COMPONENT(Foo) public: float speed = 1; };
// In the .cpp:     NB_REGISTER(Foo, Component) {
//                      t.Field("speed", &Foo::speed); t.Op("Go", &Foo::Go); }
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/FieldCodec.h"

namespace nb {

struct FieldInfo {
    std::string name;
    /// Reads the field from scene data; references are resolved later through the context.
    std::function<void(Component&, const nlohmann::json&, BuildContext&)> read;
    /// Writes the field as scene data would hold it.
    std::function<nlohmann::json(const Component&)> write;
};

struct OpInfo {
    std::string name;
    std::function<void(Component&)> call;
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    /// How many children the component's object must hold: it takes them by place.
    int childrenNeeded = 0;
    /// Components the object must also hold: the component takes them with GetComponent.
    std::vector<const TypeInfo& (*)()> siblingsNeeded;

    /// Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const OpInfo* FindOp(std::string_view opName) const;
    /// The most children this type or a base takes by place.
    int ChildrenNeeded() const;
    /// The first component type this type or a base needs beside it that `object` lacks.
    const TypeInfo* MissingSibling(const GameObject& object) const;
    /// Every field, bases first, in declaration order.
    void AllFields(std::vector<const FieldInfo*>& out) const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    static TypeInfo& Add(std::string name);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const nlohmann::json& j, BuildContext& ctx) {
            FieldCodec<M>::Read(static_cast<T&>(c).*member, j, ctx, c);
        };
        f.write = [member](const Component& c) {
            return FieldCodec<M>::Write(static_cast<const T&>(c).*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// The component reads its object's first `count` children by place (GetChild), so an
    /// object built with fewer is a data error rather than a null dereference.
    TypeBuilder& Children(int count) {
        info_.childrenNeeded = count;
        return *this;
    }

    /// The component takes these from its own object (GetComponent) and uses them unchecked,
    /// so an object built without one is a data error rather than a null dereference.
    template <class... C>
    TypeBuilder& Requires() {
        (info_.siblingsNeeded.push_back(&C::StaticType), ...);
        return *this;
    }

    TypeBuilder& Op(std::string name, void (T::*fn)()) {
        info_.ops.push_back({std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T, class Base>
TypeInfo& DefineType(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    TypeInfo& info = TypeRegistry::Add(name);
    info.base = &Base::StaticType();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(info);
    reflect(builder);
    return info;
}

}  // namespace nb

/// Declares the reflection members of a component class (put it first in the class body).
#define NB_COMPONENT(T)                                                  \
public:                                                                  \
    static const ::nb::TypeInfo& StaticType();                           \
    const ::nb::TypeInfo& Type() const override { return StaticType(); } \
                                                                         \
private:

/// Defines the registration of a component type; the body fills the builder `t`.
#define NB_REGISTER(T, Base)                                                               \
    static void nbReflect_##T(::nb::TypeBuilder<T>& t);                                    \
    const ::nb::TypeInfo& T::StaticType() {                                                \
        static const ::nb::TypeInfo& info = ::nb::DefineType<T, Base>(#T, &nbReflect_##T); \
        return info;                                                                       \
    }                                                                                      \
    [[maybe_unused]] static const ::nb::TypeInfo& nbRegistered_##T = T::StaticType();      \
    static void nbReflect_##T([[maybe_unused]] ::nb::TypeBuilder<T>& t)
