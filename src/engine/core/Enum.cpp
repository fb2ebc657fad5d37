/*
 * Parses the text of an enumeration's declaration into names and values, numbering as C++ does,
 * and searches the entries in order, by value or by name. The names are views into that text,
 * which must therefore outlive the table.
 */
#include "engine/core/Enum.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Trimmed.h"

namespace {

int64_t ValueOf(std::string_view initializer, const EnumTable& earlier) {
    // The table under construction is passed in, so an alias sees just the names declared before
    // it.
    if (const auto* alias = earlier.Find(initializer, false)) return alias->value;
    std::string digits(initializer);
    std::erase(digits, '\'');
    char* end = nullptr;
    const int64_t value = std::strtoll(digits.c_str(), &end, 0);
    if (*end != '\0') throw std::logic_error("a named enumeration takes plain numbers, not " + digits);
    return value;
}

}  // namespace

EnumTable::EnumTable(std::string_view declaration) {
    int64_t next = 0;
    while (!Trimmed(declaration).empty()) {
        const std::string_view item = declaration.substr(0, declaration.find(','));
        declaration.remove_prefix(std::min(item.size() + 1, declaration.size()));

        const size_t equals = item.find('=');
        // A given value restarts the count: "Clear, Rain = 4, Snow" yields 0, 4 and 5.
        if (equals != item.npos) next = ValueOf(Trimmed(item.substr(equals + 1)), *this);
        entries.push_back({Trimmed(item.substr(0, equals)), next++});
    }
}

const EnumTable::Entry* EnumTable::Find(int64_t value) const {
    // Where two names share a value, the one declared first is found.
    const auto found = std::ranges::find(entries, value, &Entry::value);
    return found == entries.end() ? nullptr : &*found;
}

const EnumTable::Entry* EnumTable::Find(std::string_view name, bool ignoreCase) const {
    const auto sameLetter = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    for (const Entry& entry : entries)
        if (ignoreCase ? std::ranges::equal(entry.name, name, sameLetter) : entry.name == name) return &entry;
    return nullptr;
}
