#pragma once

#include <fmt/core.h>

#include <string>
#include <type_traits>

/// Writes an object's fields for the debug log: "name: value" for numbers and texts, the name alone for the rest.
class FieldList {
public:
    template <class T>
    static std::string Of(const T& object) {
        if constexpr (std::is_arithmetic_v<T> || std::is_convertible_v<T, std::string_view>) {
            return fmt::format("{}", object);
        } else {
            FieldList list;
#if __has_builtin(__builtin_dump_struct)
            __builtin_dump_struct(&object, Visit, list);
#endif
            return list.text;
        }
    }

private:
    template <class... Args>
    static void Visit(FieldList& list, Args... args) {
        list.Add(args...);
    }

    // The compiler calls Add as it would printf: with an indent, a type and a name for each field, and with fewer
    // arguments for the punctuation between them.
    template <class Value>
    void Add(const char*, const char*, const char*, const char* name, Value value) {
        if constexpr (std::is_arithmetic_v<Value>) {
            AddValue(name, fmt::format("{}", value));
        } else if constexpr (std::is_same_v<Value, const std::string*>) {
            AddValue(name, *value);
        } else {
            Append(name);
        }
    }
    void Add(const char*, const char* = nullptr, const char* = nullptr, const char* name = nullptr) {
        if (name) Append(name);
    }

    void AddValue(const char* name, const std::string& value) {
        Append(fmt::format("{}: <color='#ffff00'>{}</color>", name, value));
    }
    void Append(const std::string& field) { text += text.empty() ? field : ", " + field; }

    std::string text;
};
