#pragma once

#include <set>
#include <string>

namespace Tolvenmark {

/// The feature flags that the version file sets.
class Defines {
public:
    static void Clear() { defines.clear(); }
    static void Add(std::string name) { defines.insert(std::move(name)); }
    static bool Defined(const std::string& name) { return defines.contains(name); }

private:
    static inline std::set<std::string> defines;
};

}  // namespace Tolvenmark
