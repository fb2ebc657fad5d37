#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Enum.h"

/// The player's options, kept in the local settings and cached here. The cache is refilled at each login.
class AccountOption {
public:
    /// Each has the value of its LSType.
    NESTED_ENUM(EType, int32_t, Music = 100, Sound, Graphic, Push, Language, Booster, UseKmeter, Shadow, RotMinimap,
                Bloom, MAX);

    /// Not decided yet: the device decides shadows and bloom, the player's country the unit of speed.
    static constexpr uint8_t UNKNOWN = 255;
    static constexpr uint8_t OFF = 0, ON = 1;
    static constexpr uint8_t LOW = 0, MID = 1, HIGH = 2;
    static constexpr float DEFAULT_MUSIC = 1, DEFAULT_SOUND = 1;
    static constexpr uint8_t DEFAULT_GRAPHIC = HIGH, DEFAULT_PUSH = ON, DEFAULT_BOOSTER = ON, DEFAULT_ROTMINIMAP = OFF;
    static constexpr uint8_t DEFAULT_USEKMETER = UNKNOWN, DEFAULT_SHADOW = UNKNOWN, DEFAULT_BLOOM = UNKNOWN;

    void Init();
    uint8_t GetValue(EType eType) const;
    void SetValue(EType eType, uint8_t value);
    float GetVolume(EType eType) const;
    /// Does not write the preferences to disk, since a slider calls it all through a drag.
    void SetVolume(EType eType, float volume);

    float getMusicVolume() const { return GetVolume(EType::Music); }
    float getSoundVolume() const { return GetVolume(EType::Sound); }
    uint8_t getGraphic() const { return GetValue(EType::Graphic); }
    uint8_t getShadow() const { return GetValue(EType::Shadow); }
    bool isUseBloom() const { return GetValue(EType::Bloom) == ON; }
    bool isUseKmeter() const { return GetValue(EType::UseKmeter) == ON; }
    bool isRotMinimap() const { return GetValue(EType::RotMinimap) == ON; }
    bool isPushOff() const { return GetValue(EType::Push) == OFF; }
    bool isBoosterOff() const { return GetValue(EType::Booster) == OFF; }
    bool IsDeterminUseKMeter() const { return GetValue(EType::UseKmeter) != UNKNOWN; }

private:
    static uint8_t DefaultValue(EType eType);

    std::map<EType, uint8_t> m_dicOption;
};
