#pragma once
// The registration side of the tables declared in Reflect.h: the builder a component's
// NB_REGISTER body fills, with the codec of every kind of field.
#include <type_traits>

#include "platform/FieldCodec.h"
#include "platform/Reflect.h"

namespace nb {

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
        f.write = [member](const Component& c, nlohmann::json& out) {
            FieldCodec<M>::Write(static_cast<const T&>(c).*member, out);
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

/// Whether any of the hooks is another class's than Component's own (empty) one.
template <class... Hooks>
constexpr bool OverridesAny(Hooks...) {
    return (!std::is_same_v<Hooks, void (Component::*)()> || ...);
}

template <class T, class Base>
TypeInfo& DefineType(const char* name, void (*reflect)(TypeBuilder<T>&), bool perFrame) {
    TypeInfo& info = TypeRegistry::Add(name);
    info.base = &Base::StaticType();
    info.perFrame = perFrame;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(info);
    reflect(builder);
    return info;
}

}  // namespace nb

/// Defines the registration of a component type; the body fills the builder `t`. (The hooks
/// are named inside a member of T, where T's own private hooks may be named too.)
#define NB_REGISTER(T, Base)                                                             \
    static void nbReflect_##T(::nb::TypeBuilder<T>& t);                                  \
    const ::nb::TypeInfo& T::StaticType() {                                              \
        static const ::nb::TypeInfo& info = ::nb::DefineType<T, Base>(                   \
            #T, &nbReflect_##T,                                                          \
            ::nb::OverridesAny(&T::Start, &T::FixedUpdate, &T::Update, &T::LateUpdate)); \
        return info;                                                                     \
    }                                                                                    \
    [[maybe_unused]] static const ::nb::TypeInfo& nbRegistered_##T = T::StaticType();    \
    static void nbReflect_##T([[maybe_unused]] ::nb::TypeBuilder<T>& t)
