/*
 * Keeps a registry of component classes and uses their field lists to read, write and copy
 * objects. Registration stores just a name, the base and a describe function; the fields are
 * filled in when a type is first asked for, its base before itself. Reading, writing and copying
 * then walk that list and leave each value to the field's own functions.
 */
#include "engine/scene/Reflection.h"

#include <cxxabi.h>

#include <map>
#include <typeindex>
#include <unordered_map>

namespace {

struct Entry {
    TypeInfo info;
    const std::type_info* base = nullptr;
    void (*describe)(TypeInfo&) = nullptr;
};

struct Registry {
    std::unordered_map<std::type_index, Entry> byType;
    std::map<std::string, const std::type_info*, std::less<>> byName;
};

Registry& TheRegistry() {
    // Registrations run during static initialization, in no fixed order between source files, so
    // the registry is built by whoever comes first. It is never destroyed and stays usable during
    // exit.
    static Registry& registry = *new Registry;
    return registry;
}

std::string ReadableName(const std::type_info& type) {
    // The demangled name is allocated with malloc, hence std::free. On failure it is null and the
    // raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    const std::string_view qualified = name ? name.get() : type.name();
    // Without a colon rfind gives npos, and npos + 1 is 0, which keeps the whole name.
    return std::string(qualified.substr(qualified.rfind(':') + 1));
}

std::string FieldNames(const TypeInfo& type) {
    std::string names;
    for (const FieldInfo& field : type.fields) names += (names.empty() ? "" : ", ") + field.name;
    return names;
}

}  // namespace

TypeInfo::Registration::Registration(std::string_view name, const std::type_info& type, const std::type_info& base,
                                     void (*describe)(TypeInfo&)) {
    if (!TheRegistry().byName.emplace(name, &type).second)
        throw std::logic_error(fmt::format("two components are called {}", name));
    TheRegistry().byType[type] = {{.name = std::string(name)}, &base, describe};
}

const TypeInfo& TypeInfo::Of(const std::type_info& type) {
    // The reference survives the recursive call below, which may insert entries: an unordered_map
    // never moves its elements.
    Entry& entry = TheRegistry().byType[type];
    TypeInfo& info = entry.info;
    if (info.name.empty()) info.name = ReadableName(type);
    if (const auto describe = std::exchange(entry.describe, nullptr)) {
        info.base = &Of(*entry.base);
        // Order and fields are inherited before describe runs, so that it can override the order
        // and append its own fields after the base's.
        info.order = info.base->order;
        info.fields = info.base->fields;
        describe(info);
    }
    return info;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    const auto found = TheRegistry().byName.find(name);
    return found == TheRegistry().byName.end() ? nullptr : &Of(*found->second);
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // Searched from the back, so a derived class's field hides an inherited one of the same name.
    const auto found =
        std::find_if(fields.rbegin(), fields.rend(), [&](const FieldInfo& field) { return field.name == fieldName; });
    return found == fields.rend() ? nullptr : &*found;
}

bool TypeInfo::IsA(const TypeInfo& other) const { return this == &other || (base && base->IsA(other)); }

void TypeInfo::Read(const Node& fieldValues, void* object, LinkReader& links) const {
    const bool isComponent = base != nullptr;
    for (const auto& [key, value] : fieldValues.Entries()) {
        if (isComponent && key == "enabled") continue;
        const FieldInfo* field = FindField(key);
        if (!field)
            value.Fail(
                fmt::format("unknown field '{}'; {} has: {}", key, isComponent ? name : "this", FieldNames(*this)));
        // Null leaves the member as it was. The name has been checked by now, so an unknown field
        // fails even when its value is null.
        if (value.IsNull()) continue;
        field->read(value, field->In(object), links);
        if (!field->checkedAs.empty()) links.Check(field->checkedAs, value);
    }
}

Node TypeInfo::Write(const void* object, LinkWriter& links) const {
    Node values = Node::Map();
    for (const FieldInfo& field : fields)
        if (Node value = field.write(field.In(object), links); !value.IsNull())
            values.Set(field.name, std::move(value));
    return values;
}

void TypeInfo::Copy(const void* from, void* to, const LinkMap& map) const {
    for (const FieldInfo& field : fields) field.copy(field.In(from), field.In(to), map);
}
