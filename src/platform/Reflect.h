#pragma once
// Registration tables: each component type registers its fields (name -> member) and its
// public operations (name -> member function). Scene data, replays, the state dump,
// animation events and UI buttons all go through these tables.
//
// In the header:   class Foo : public Component { NB_COMPONENT(Foo) public: float speed = 1; };
// In the .cpp:     #include "platform/Register.h"
//                  NB_REGISTER(Foo, Component) {
//                      t.Field("speed", &Foo::speed); t.Op("Go", &Foo::Go); }
//
// This header is what a component's header needs; the field codecs and the JSON library
// stay with the registration in the .cpp files.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "common/Vec.h"
#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Types.h"

namespace nb {

class BuildContext;

struct FieldInfo {
    std::string name;
    /// Reads the field from scene data; references are resolved later through the context.
    std::function<void(Component&, const nlohmann::json&, BuildContext&)> read;
    /// Writes the field as scene data would hold it.
    std::function<void(const Component&, nlohmann::json& out)> write;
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
    /// The type (or a base) has its own Start, FixedUpdate, Update or LateUpdate: the world
    /// visits its components every frame; others only once they run a sequence.
    bool perFrame = false;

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

}  // namespace nb

/// Declares the reflection members of a component class (put it first in the class body).
#define NB_COMPONENT(T)                                                  \
public:                                                                  \
    static const ::nb::TypeInfo& StaticType();                           \
    const ::nb::TypeInfo& Type() const override { return StaticType(); } \
                                                                         \
private:
