#pragma once

#include <tsl/ordered_map.h>

namespace Tolvenmark {

/// Compares and hashes the values of an enumeration as integers.
template <class Enum>
struct EnumComparer {
    static constexpr bool Equals(Enum left, Enum right) { return left == right; }
    static constexpr int GetHashCode(Enum obj) { return static_cast<int>(obj); }

    bool operator()(Enum left, Enum right) const { return Equals(left, right); }
    std::size_t operator()(Enum obj) const { return static_cast<std::size_t>(GetHashCode(obj)); }
};

/// A dictionary keyed by an enumeration, walked in insertion order.
template <class Enum, class Value>
using EDictionary = tsl::ordered_map<Enum, Value, EnumComparer<Enum>, EnumComparer<Enum>>;

}  // namespace Tolvenmark
