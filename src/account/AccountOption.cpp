/*
 * Reads and writes the player's options through a cache in front of the local settings. Init fills
 * the cache, GetValue falls back from it to the stored setting and then to a default, and SetValue
 * updates both and saves. Volumes are floats that bypass the cache.
 */
#include "account/AccountOption.h"

#include "data/Languages.h"
#include "data/LocalSetting.h"
#include "engine/core/Preferences.h"

namespace {

LSType SettingOf(AccountOption::EType option) { return static_cast<LSType>(option); }

}  // namespace

void AccountOption::Init() {
    // Without this, GetValue would return the old cached values instead of reading the settings
    // again.
    m_dicOption.clear();
    for (int id = ToInt(EType::Music); id < ToInt(EType::MAX); ++id) {
        const auto option = static_cast<EType>(id);
        m_dicOption.emplace(option, GetValue(option));
    }
}

uint8_t AccountOption::GetValue(EType eType) const {
    // The language comes from Languages, never from the cache or the settings.
    if (eType == EType::Language) return static_cast<uint8_t>(Languages::curNatCode);
    if (const auto cached = m_dicOption.find(eType); cached != m_dicOption.end()) return cached->second;
    const int stored = LocalSetting::GetInt(SettingOf(eType), -1);
    return stored >= 0 ? static_cast<uint8_t>(stored) : DefaultValue(eType);
}

void AccountOption::SetValue(EType eType, uint8_t value) {
    m_dicOption[eType] = value;
    LocalSetting::SetInt(SettingOf(eType), value);
    Preferences::Save();
}

float AccountOption::GetVolume(EType eType) const {
    // Zero is a valid stored volume, so a negative number marks a missing one.
    const float stored = LocalSetting::GetFloat(SettingOf(eType), -1);
    if (stored >= 0) return stored;
    return eType == EType::Music ? DEFAULT_MUSIC : DEFAULT_SOUND;
}

void AccountOption::SetVolume(EType eType, float volume) { LocalSetting::SetFloat(SettingOf(eType), volume); }

uint8_t AccountOption::DefaultValue(EType eType) {
    switch (eType) {
        case EType::Graphic: return DEFAULT_GRAPHIC;
        case EType::Push: return DEFAULT_PUSH;
        case EType::Booster: return DEFAULT_BOOSTER;
        case EType::RotMinimap: return DEFAULT_ROTMINIMAP;
        case EType::UseKmeter: return DEFAULT_USEKMETER;
        case EType::Shadow: return DEFAULT_SHADOW;
        case EType::Bloom: return DEFAULT_BLOOM;
        // Callers that compare with ON, such as isUseBloom, read this as off.
        default: return UNKNOWN;
    }
}
