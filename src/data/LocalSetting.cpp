/*
 * Stores settings in Preferences under keys built from the account, the setting's name and up to
 * two options. Setters and getters share WriteKey, so a value is found again only with the same
 * type, options and login state.
 */
#include "data/LocalSetting.h"

#include <fmt/format.h>

#include "data/TextTools.h"
#include "engine/core/Preferences.h"

namespace {

// Serves both as the account number of keys that belong to no account and as the mark of an unused
// option.
constexpr int NONE = -1;

// These settings keep one value whoever is logged in; the rest are kept per account.
bool IsPerDevice(LSType type) {
    switch (type) {
        case LSType::LogInType:
        case LSType::AccountOpt_Music:
        case LSType::AccountOpt_Sound:
        case LSType::AccountOpt_Graphic:
        case LSType::AccountOpt_UseKmeter:
        case LSType::AccountOpt_Shadow:
        case LSType::AccountOpt_Bloom: return true;
        default: return false;
    }
}

/// Held on the stack, since a race reads options in its frames, which allocate nothing.
using KeyBuffer = fmt::basic_memory_buffer<char, 64>;

void WriteKey(KeyBuffer& key, LSType type, int option1, int option2) {
    // Without a login, account settings use -1 too, so a value written then is not the one read
    // after logging in.
    const std::optional<int32_t> loggedIn =
        IsPerDevice(type) || !LocalSetting::loggedInAccount ? std::nullopt : LocalSetting::loggedInAccount();
    const int account = loggedIn.value_or(NONE);
    fmt::format_to(std::back_inserter(key), "{}_LS_", account);
    // The enumerator's name becomes part of the saved key, so renaming one loses its stored
    // values. A type without a name uses its number.
    if (const EnumTable::Entry* name = EnumTableOf<LSType>().Find(ToInt(type)))
        key.append(name->name);
    else
        fmt::format_to(std::back_inserter(key), "{}", ToInt(type));
    // For account 42 and options 3 and NONE the key is "42_LS_", the name, then "_3".
    for (const int option : {option1, option2})
        if (option != NONE) fmt::format_to(std::back_inserter(key), "_{}", option);
}

}  // namespace

std::string LocalSetting::GetKey(LSType type, int option1, int option2) {
    KeyBuffer key;
    WriteKey(key, type, option1, option2);
    return fmt::to_string(key);
}

void LocalSetting::SetInt(LSType type, int value, int option1, int option2) {
    Preferences::SetInt(GetKey(type, option1, option2), value);
}

int LocalSetting::GetInt(LSType type, int fallback, int option1, int option2) {
    // Passes the characters with their length, as the buffer has no terminating zero. Up to 64
    // characters stay on the stack.
    KeyBuffer key;
    WriteKey(key, type, option1, option2);
    return Preferences::GetInt({key.data(), key.size()}, fallback);
}

void LocalSetting::SetFloat(LSType type, float value, int option1, int option2) {
    Preferences::SetFloat(GetKey(type, option1, option2), value);
}

float LocalSetting::GetFloat(LSType type, float fallback, int option1, int option2) {
    KeyBuffer key;
    WriteKey(key, type, option1, option2);
    return Preferences::GetFloat({key.data(), key.size()}, fallback);
}

void LocalSetting::SetString(LSType type, std::string value, int option1, int option2) {
    Preferences::SetString(GetKey(type, option1, option2), std::move(value));
}

std::string LocalSetting::GetString(LSType type, const std::string& fallback, int option1, int option2) {
    return Preferences::GetString(GetKey(type, option1, option2), fallback);
}

// Kept as decimal text, so it has to be read back with GetLong.
void LocalSetting::SetLong(LSType type, int64_t value, int option1, int option2) {
    SetString(type, std::to_string(value), option1, option2);
}

int64_t LocalSetting::GetLong(LSType type, int64_t fallback, int option1, int option2) {
    // A missing entry reads as empty text, which is no number and so gives the fallback.
    return TextTools::ToNumber<int64_t>(GetString(type, "", option1, option2)).value_or(fallback);
}
