/*
 * Reads the program's settings from a JSON object into a Settings value, and writes them back. A
 * table ties the required names to their members and drives loading, the check for missing names,
 * and saving; the optional names are handled one by one beside it. Load builds a new value and
 * leaves Current alone, so a failed load changes nothing. Faults are thrown as SourceError with a
 * line found by searching the raw text.
 */
#include "engine/core/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Node.h"

namespace {

using Json = nlohmann::ordered_json;

struct Setting {
    std::string_view name;
    std::string Settings::* value;
};

// A row added here makes its name required by Load and written by Save, in this order.
constexpr Setting AllSettings[] = {
    {"urlBase", &Settings::urlBase},
    {"payloadKey", &Settings::payloadKey},
    {"textCipherKey", &Settings::textCipherKey},
    {"termsUrl", &Settings::termsUrl},
    {"privacyUrl", &Settings::privacyUrl},
    {"customerServiceUrl", &Settings::customerServiceUrl},
};

constexpr const char* developerDevicesName = "developerDeviceIds";
constexpr const char* refundName = "refundUrl";
constexpr const char* debugGestureName = "debugGesture";

int LineAt(std::string_view text, size_t offset) { return 1 + std::ranges::count(text.substr(0, offset), '\n'); }

// The parser counts bytes from 1, hence the step back for the line. A valid document that is no
// object leaves the try block and meets the last throw.
Json ParseObject(const std::string& text, const std::string& file) {
    try {
        Json document = Json::parse(text);
        if (document.is_object()) return document;
    } catch (const Json::parse_error& error) {
        // The parser's own message quotes the text it stopped in, which may be a key.
        throw SourceError(file, LineAt(text, error.byte - 1), "this is not valid JSON");
    } catch (const Json::exception&) {
        throw SourceError(file, 1, "this is not valid JSON");
    }
    throw SourceError(file, 1, "expected an object of names and texts");
}

// An empty list passes.
bool IsListOfTexts(const Json& value) {
    return value.is_array() && std::ranges::all_of(value, [](const Json& each) { return each.is_string(); });
}

}  // namespace

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

Settings Settings::Load(const std::filesystem::path& file) {
    const auto text = Files::Read(file);
    if (!text) throw SourceError(file.string(), 1, "the file cannot be read");
    const Json document = ParseObject(*text, file.string());

    Settings settings;
    for (const auto& [name, value] : document.items()) {
        // The parsed document keeps no positions, so the line is that of the first place where the
        // quoted name stands in the text.
        const int line = LineAt(*text, text->find('"' + name + '"'));
        if (name == developerDevicesName) {
            if (!IsListOfTexts(value)) throw SourceError(file.string(), line, name + " must be a list of texts");
            value.get_to(settings.developerDeviceIds);
            continue;
        }
        if (name == refundName) {
            if (!value.is_string()) throw SourceError(file.string(), line, name + " must be a text");
            settings.refundUrl = value.get<std::string>();
            continue;
        }
        if (name == debugGestureName) {
            if (!value.is_string()) throw SourceError(file.string(), line, name + " must be a text");
            settings.debugGesture = value.get<std::string>();
            continue;
        }
        const auto* setting = std::ranges::find(AllSettings, name, &Setting::name);
        if (setting == std::end(AllSettings)) throw SourceError(file.string(), line, "unknown setting " + name);
        if (!value.is_string()) throw SourceError(file.string(), line, name + " must be a text");
        // The arrow binds tighter than the member access, so this takes the member pointer from
        // the row and then applies it to the settings.
        settings.*setting->value = value.get<std::string>();
    }
    for (const Setting& setting : AllSettings)
        if (!document.contains(setting.name))
            throw SourceError(file.string(), 1, std::string(setting.name) + " is missing");
    return settings;
}

void Settings::Save(const std::filesystem::path& file) const {
    Json document;
    // Empty texts are written too, since Load refuses a file that lacks one of these names. The
    // optional ones below are left out when empty.
    for (const Setting& setting : AllSettings) document[std::string(setting.name)] = this->*setting.value;
    if (!refundUrl.empty()) document[refundName] = refundUrl;
    if (!developerDeviceIds.empty()) document[developerDevicesName] = developerDeviceIds;
    if (!debugGesture.empty()) document[debugGestureName] = debugGesture;
    Files::WriteAtomically(file, document.dump(2) + "\n", /*ownerOnly*/ true);
}
