/*
 * Chooses the game's language and maps each code to its names and locale. InitNatCode settles
 * curNatCode from the saved choice or the device, and SetCode replaces both the saved and the
 * current value.
 */
#include "data/Languages.h"

#include "data/STR.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace {

constexpr auto NAT_CODE_KEY = "CV_NAT_CODE";

}  // namespace

void Languages::InitNatCode() {
    if (initComplete) return;
    initComplete = true;

    // Unknown stands for no saved choice. The language taken from the device is not saved, so it
    // is worked out again each run until SetCode stores one.
    const auto stored = static_cast<NatCode>(Preferences::GetInt(NAT_CODE_KEY, ToInt(NatCode::Unknown)));
    curNatCode = stored == NatCode::Unknown ? GetBestNatCodeBySystemLanguage() : stored;
    Log::Info("{}", STR::YELLOW(fmt::format("Set Natcode {} (System Language: {})", STR::WHITE(EnumName(curNatCode)),
                                            STR::WHITE(Device::Current().language))));
}

NatCode Languages::GetBestNatCodeBySystemLanguage() {
    const std::string& language = Device::Current().language;
    // Compares bare two-letter codes; any other language, such as "fr", gets DEFAULT_NAT_CODE.
    if (language == "ko") return NatCode::Korean;
    if (language == "ja") return NatCode::Japanese;
    if (language == "zh") return NatCode::Chinese;
    if (language == "de") return NatCode::Germany;
    return DEFAULT_NAT_CODE;
}

void Languages::SetCode(NatCode newNatCode) {
    Preferences::SetInt(NAT_CODE_KEY, ToInt(newNatCode));
    curNatCode = newNatCode;
}

// The enumerator's own name is the section mark, so renaming one in NatCode changes which section
// is looked up.
std::string Languages::GetNativeName(NatCode natCode) { return EnumName(natCode); }

// The section names are the codes' names, which call German by its country.
std::string Languages::GetEnglishName(NatCode natCode) {
    return natCode == NatCode::Germany ? "German" : GetNativeName(natCode);
}

const char* Languages::GetLocaleName(NatCode natCode) {
    // Unknown and MAX take the default along with English.
    switch (natCode) {
        case NatCode::Korean: return "ko_KR";
        case NatCode::Japanese: return "ja_JP";
        case NatCode::Chinese: return "zh_CN";
        case NatCode::Germany: return "de_DE";
        default: return "en_US";
    }
}

std::string Languages::GetNativeNameInNative(NatCode natCode) {
    switch (natCode) {
        case NatCode::Korean: return "한국어";
        case NatCode::Japanese: return "日本語";
        case NatCode::Chinese: return "中國語";
        case NatCode::Germany: return "Deutsch";
        default: return "English";
    }
}
