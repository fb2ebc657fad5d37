/*
 * Keeps typed values in one in-memory store and exchanges them with a JSON file. Open replaces the
 * store with what the file holds, the getters and setters touch memory alone, and Save writes
 * everything back if the changed flag is set. The flag is cleared after a successful write, so a
 * failed save is tried again by the next one. Nothing here takes a lock.
 */
#include "engine/core/Preferences.h"

#include <cerrno>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

struct Store {
    std::filesystem::path file;
    Values values;
    bool changed = false;
} store;

// Returns the store to its state before Open: no file, no values, and unsaved changes dropped.
const OnWorldReset forget([] { store = {}; });

// A number that does not fit loses just its own key. A bool, list or object as a value throws, as
// does a root that is no object, and Open then sets the whole file aside.
Values Parse(const std::string& text) {
    Values values;
    for (const auto& [key, value] : nlohmann::json::parse(text).get<nlohmann::json::object_t>()) {
        if (value.is_number_integer()) {
            // Each number is read with the sign it was parsed with: 18446744073709551615 taken as
            // int64_t would turn into -1 and seem to fit.
            const bool fits = value.is_number_unsigned() ? std::in_range<int>(value.get<uint64_t>())
                                                         : std::in_range<int>(value.get<int64_t>());
            if (fits) {
                values[key] = value.get<int>();
            } else {
                Log::Warning("The preference {} holds a whole number too large to keep, and is left out", key);
            }
        } else if (value.is_number_float()) {
            // A number past a float's range would be kept as infinity, which the next save could not write.
            if (const auto number = value.get<float>(); std::isfinite(number)) {
                values[key] = number;
            } else {
                Log::Warning("The preference {} holds a number too large to keep, and is left out", key);
            }
        } else if (!value.is_null()) {  // JSON has no NaN or infinity: they were written as null
            values[key] = value.get<std::string>();
        }
    }
    return values;
}

void SetAside(const std::filesystem::path& file, std::string_view reason) {
    // A rename replaces an earlier file of that name, so one set-aside copy is kept.
    const std::string aside = file.string() + ".corrupt";
    std::error_code ignored;
    std::filesystem::rename(file, aside, ignored);
    Log::Warning("The preferences could not be read and were moved to {}: {}", aside, reason);
}

template <class T>
T Get(std::string_view key, const T& fallback) {
    const auto found = store.values.find(key);
    // get_if gives null for another type, so an int kept under the key is not converted for
    // GetFloat.
    const T* value = found == store.values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

// The new value may change the key's type. The store counts as changed even if the value is the
// same.
void Set(const std::string& key, Value value) {
    store.values[key] = std::move(value);
    store.changed = true;
}

}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
    store = {.file = file};
    Files::RemoveDrafts(file);
    const auto text = Files::Read(file);
    if (!text) return;
    try {
        // If Parse throws, the assignment does not happen and the values stay empty.
        store.values = Parse(*text);
    } catch (const nlohmann::json::exception& error) {
        SetAside(file, error.what());
    }
}

void Preferences::Save() {
    if (!store.changed || store.file.empty()) return;
    auto document = nlohmann::json::object();
    // A float is written with a point or an exponent, so 2 is saved as 2.0 and comes back as a
    // float, not an int.
    for (const auto& [key, value] : store.values) std::visit([&](const auto& held) { document[key] = held; }, value);
    try {
        // With the default handler, a text that is not valid UTF-8 would throw a JSON error, which
        // the catch below does not take.
        const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        Files::WriteAtomically(store.file, text, /*ownerOnly*/ true);
        store.changed = false;
    } catch (const std::system_error& error) {
        Log::Error("The preferences were not saved: {}", error.what());
        // A used-up disk quota counts as no room too. It is compared by its raw number, as
        // std::errc has no name for it.
        const bool noRoom = error.code() == std::errc::no_space_on_device || error.code().value() == EDQUOT;
        if (const auto& tell = SaveFailed()) tell(noRoom);
    }
}

std::function<void(bool noRoom)>& Preferences::SaveFailed() {
    static std::function<void(bool noRoom)> tell;
    return tell;
}

bool Preferences::HasKey(std::string_view key) { return store.values.contains(key); }
int Preferences::GetInt(std::string_view key, int fallback) { return Get(key, fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) { return Get(key, fallback); }
std::string Preferences::GetString(std::string_view key, const std::string& fallback) { return Get(key, fallback); }

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }
void Preferences::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

// Erasing an absent key causes no save, and an earlier change stays marked.
void Preferences::DeleteKey(const std::string& key) { store.changed |= store.values.erase(key) > 0; }

void Preferences::DeleteAll() {
    store.values.clear();
    store.changed = true;
}
