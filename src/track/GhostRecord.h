#pragma once

#include "engine/math/Color.h"
#include "track/CarEvents.h"
#include "track/CompressedChannels.h"

/// A recorded drive: where the car was, and when it left the ground, drifted, boosted and rolled over. Heights are
/// kept for flights only and headings for drifts only, since the road and the motion give the rest.
struct GhostRecord {
    static constexpr uint8_t VERSION = 2;
    static constexpr uint8_t TOGGLE_CONTACT = 0;
    static constexpr uint8_t TOGGLE_DRIFT = 1;
    /// Added to a toggle when its state switches off.
    static constexpr uint8_t TOGGLE_OFFSET = 128;

    struct Toggle {
        float time = 0;
        uint8_t change = 0;

        bool operator==(const Toggle&) const = default;
    };
    static constexpr uint8_t _OnOff(uint8_t toggle, bool on) { return on ? toggle : toggle + TOGGLE_OFFSET; }

    /// Writes the header and the rest. Events beyond what their count can hold are left out.
    void Serialize(Tolvenmark::VEventBuff& buff, int16_t carID, Color paint) const;
    /// Reads what follows the header. Throws `WireError` on a record that could not be replayed.
    static GhostRecord ReadBody(Tolvenmark::VEventBuff& buff, uint8_t version, uint8_t compressedVersion);

    float maxSpdKm = 0;
    float boosterSec = 0;
    float boosterExtraSec = 0;
    std::vector<Toggle> toggles;
    std::vector<FireBoostInfo> fireBoost;
    std::vector<AbaloneInfo> fireAbalone;
    std::vector<float> boosterItem;  ///< When booster pickups were collected.
    CompressedTwin ccPos{"Pos"};
    CompressedSingle ccHeight{"Height"};
    CompressedSingle ccWorldEulerY{"WorldEulerY", /*isAngle*/ true};  ///< The negative of the yaw.
};
