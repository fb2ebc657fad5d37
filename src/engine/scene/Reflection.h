#pragma once

#include <bit>
#include <deque>

#include "engine/scene/Codec.h"

/// One described member. `object` is the record, or for a component its `Component` base.
struct FieldInfo {
    std::string name;
    const std::type_info* valueType;
    std::string_view checkedAs;

    /// Finds the member; `member` holds the bytes of the member pointer.
    void* (*locate)(void* object, std::ptrdiff_t member);
    std::ptrdiff_t member;

    void (*read)(const Node& node, void* value, LinkReader& links);
    Node (*write)(const void* value, LinkWriter& links);
    void (*copy)(const void* from, void* to, const LinkMap& map);

    void* In(const void* object) const { return locate(const_cast<void*>(object), member); }
};

/// What templates know of a component class or a record: its fields and operations, its base's included.
class TypeInfo {
public:
    /// A registered component class, or null.
    static const TypeInfo* Find(std::string_view name);
    /// A class that was never registered gets a bare description, and cannot be copied.
    static const TypeInfo& Of(const std::type_info& type);

    const FieldInfo* FindField(std::string_view fieldName) const;
    bool IsA(const TypeInfo& other) const;

    void Read(const Node& fieldValues, void* object, LinkReader& links) const;
    Node Write(const void* object, LinkWriter& links) const;
    void Copy(const void* from, void* to, const LinkMap& map) const;

    std::string name;
    const TypeInfo* base = nullptr;
    int order = 0;
    std::unique_ptr<Component> (*create)() = nullptr;  ///< Null for an abstract class.
    std::vector<FieldInfo> fields;
    std::deque<Operation> operations;

    /// Descriptions are filled in on first use, when every class has been announced.
    struct Registration {
        Registration(std::string_view name, const std::type_info& type, const std::type_info& base,
                     void (*describe)(TypeInfo&));
    };
};

/// What `Describe` is handed. Every call returns the type, so calls can be chained.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : info(info) {}

    template <class V, class Class>
    Type& Field(std::string name, V Class::* classMember) {
        V T::* member = classMember;
        info.fields.push_back({std::move(name),
                               &typeid(V),
                               {},
                               &Locate<V>,
                               std::bit_cast<std::ptrdiff_t>(member),
                               &Erased<V>::Read,
                               &Erased<V>::Write,
                               &Erased<V>::Copy});
        return *this;
    }

    /// The last field holds a name of that kind, such as "textKey", which the bake looks up.
    Type& Checked(std::string_view kind) {
        info.fields.back().checkedAs = kind;
        return *this;
    }

    /// A member function that templates can bind. It takes nothing, or one bool, int, float or text.
    /// Overloads are listed one by one under the same name.
    template <class Result, class Class, class... Parameter>
    Type& Operation(std::string name, Result (Class::*method)(Parameter...)) {
        return AddOperation<std::decay_t<Parameter>...>(std::move(name), method);
    }

    template <class Result, class Class, class... Parameter>
    Type& Operation(std::string name, Result (Class::*method)(Parameter...) const) {
        return AddOperation<std::decay_t<Parameter>...>(std::move(name), method);
    }

    /// A lower key is created and ticked earlier. 0 unless set; derived classes inherit it.
    Type& Order(int key) {
        info.order = key;
        return *this;
    }

    static void DescribeComponent(TypeInfo& info) {
        if constexpr (std::is_default_constructible_v<T>)
            info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        Type type(info);
        if constexpr (requires { T::Describe(type); }) T::Describe(type);
    }

private:
    template <class V>
    struct Erased {
        static void Read(const Node& node, void* value, LinkReader& links) {
            Codec<V>::Read(node, *static_cast<V*>(value), links);
        }
        static Node Write(const void* value, LinkWriter& links) {
            return Codec<V>::Write(*static_cast<const V*>(value), links);
        }
        static void Copy(const void* from, void* to, const LinkMap& map) {
            Codec<V>::Copy(*static_cast<const V*>(from), *static_cast<V*>(to), map);
        }
    };

    template <class V>
    static void* Locate(void* object, std::ptrdiff_t member) {
        using Stored = std::conditional_t<std::derived_from<T, Component>, Component, T>;
        return &(static_cast<T*>(static_cast<Stored*>(object))->*std::bit_cast<V T::*>(member));
    }

    template <class... Parameter, class Method>
    Type& AddOperation(std::string name, Method method) {
        static_assert(sizeof...(Parameter) <= 1, "a bound operation takes at most one argument");
        auto call = [method](Object& target, [[maybe_unused]] const Argument& argument) {
            (static_cast<T&>(target).*method)(std::get<Parameter>(argument)...);
        };
        info.operations.push_back({std::move(name), Argument(Parameter{}...), call});
        return *this;
    }

    TypeInfo& info;
};

/// A plain struct with a `Describe` of its own can be a field, alone or in a list.
template <class V>
concept DescribedRecord = !std::derived_from<V, Object> && requires(Type<V>& type) { V::Describe(type); };

template <DescribedRecord V>
struct Codec<V> {
    static const TypeInfo& Info() {
        static const TypeInfo info = [] {
            TypeInfo described;
            Type<V> type(described);
            V::Describe(type);
            return described;
        }();
        return info;
    }
    static void Read(const Node& node, V& value, LinkReader& links) { Info().Read(node, &value, links); }
    static Node Write(const V& value, LinkWriter& links) { return Info().Write(&value, links); }
    static void Copy(const V& from, V& to, const LinkMap& map) { Info().Copy(&from, &to, map); }
};

/// Reads a value without links, such as a described record, from any source file. Throws `SourceError`.
template <class V>
V ReadValue(const Node& node) {
    V value{};
    LinkReader noLinks;
    Codec<V>::Read(node, value, noLinks);
    return value;
}

/// The value under that key of a map, or the fallback when there is none.
template <class V>
V ValueOr(const Node& map, std::string_view key, V fallback) {
    const Node* value = map.Find(key);
    return value ? ReadValue<V>(*value) : fallback;
}

#define REGISTER_COMPONENT(Class, Base)                                                        \
    static const TypeInfo::Registration registered##Class(#Class, typeid(Class), typeid(Base), \
                                                          &Type<Class>::DescribeComponent)
