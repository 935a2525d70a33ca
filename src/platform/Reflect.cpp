/*
 * Keeps one TypeInfo for each component type name in a process-wide map and answers lookups on it.
 * Registration fills the entry that TypeRegistry::Add returns; the lookups then climb the base
 * pointers from the derived type upwards, so a base has to be linked before what it declares can
 * be found.
 */
#include "platform/Reflect.h"

#include <algorithm>
#include <map>

namespace nb {
namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
    // Local to the function, so it exists as soon as a static registration in some other source
    // file calls it.
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
    return types;
}
}  // namespace

const TypeInfo& Component::StaticType() {
    static TypeInfo& info = TypeRegistry::Add("Component");
    return info;
}

TypeInfo& TypeRegistry::Add(std::string name) {
    // The key is a copy, so name can still be moved below. Adding a name again returns the same
    // entry.
    auto& slot = Types()[name];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->name = std::move(name);
    }
    return *slot;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : Types()) out.push_back(info.get());
    return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // The derived type is searched first, so its field hides a base's field of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view opName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->ops)
            if (o.name == opName) return &o;
    return nullptr;
}

int TypeInfo::ChildrenNeeded() const {
    int needed = 0;
    for (const TypeInfo* t = this; t; t = t->base) needed = std::max(needed, t->childrenNeeded);
    return needed;
}

const TypeInfo* TypeInfo::MissingSibling(const GameObject& object) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto needed : t->siblingsNeeded) {
            const TypeInfo& type = needed();
            bool found = false;
            for (const auto& c : object.components()) found = found || c->Type().IsA(type);
            if (!found) return &type;
        }
    return nullptr;
}

void TypeInfo::AllFields(std::vector<const FieldInfo*>& out) const {
    if (base) base->AllFields(out);
    for (const auto& f : fields) out.push_back(&f);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    // Comparing addresses is enough, as a name has a single entry.
    return false;
}

}  // namespace nb
