#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// The names and values of one enumeration, read once from the text of its declaration.
class EnumTable {
public:
    struct Entry {
        std::string_view name;
        int64_t value;
    };

    explicit EnumTable(std::string_view declaration);

    std::span<const Entry> Entries() const { return entries; }
    const Entry* Find(int64_t value) const;
    const Entry* Find(std::string_view name, bool ignoreCase) const;

private:
    std::vector<Entry> entries;
};

/// Declares an enumeration with names both ways: `NAMED_ENUM(EWeather, int32_t, Clear, Rain = 4, Snow);`.
/// A value is an integer literal or an earlier name. Inside a class, use NESTED_ENUM.
#define NAMED_ENUM(Name, Underlying, ...)                                                      \
    enum class Name : Underlying { __VA_ARGS__ };                                              \
    [[maybe_unused]] constexpr std::string_view EnumDeclaration(Name) { return #__VA_ARGS__; } \
    static_assert(true)

#define NESTED_ENUM(Name, Underlying, ...)                                                            \
    enum class Name : Underlying { __VA_ARGS__ };                                                     \
    [[maybe_unused]] friend constexpr std::string_view EnumDeclaration(Name) { return #__VA_ARGS__; } \
    static_assert(true)

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumDeclaration(value); };

template <NamedEnum E>
const EnumTable& EnumTableOf() {
    static const EnumTable table(EnumDeclaration(E{}));
    return table;
}

/// The value's name, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
    const auto* entry = EnumTableOf<E>().Find(static_cast<int64_t>(value));
    return entry ? std::string(entry->name) : std::to_string(static_cast<int64_t>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
    const auto* entry = EnumTableOf<E>().Find(name, ignoreCase);
    return entry ? std::optional(static_cast<E>(entry->value)) : std::nullopt;
}

template <NamedEnum E>
bool IsNamed(E value) {
    return EnumTableOf<E>().Find(static_cast<int64_t>(value)) != nullptr;
}

/// Every value, in the order of the declaration.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& entry : EnumTableOf<E>().Entries()) values.push_back(static_cast<E>(entry.value));
    return values;
}

template <class E>
    requires std::is_enum_v<E>
constexpr int ToInt(E value) {
    return static_cast<int>(value);
}
