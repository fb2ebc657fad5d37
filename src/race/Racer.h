#pragma once

#include "engine/math/Color.h"
#include "track/CarDriving.h"

/// One participant of a race: which car, in which paint, and who drives it.
class Racer {
public:
    /// One of the player's cars, or the borrowed one.
    void SetCarUID(int64_t uid);
    void SetCarID(int16_t id, int16_t colorID, bool myTeam);
    void SetCarID(int16_t id, Color color, bool myTeam);
    void SetP2PHostID(const Tolvenmark::VPVPUserInfo& netInfo, int tag, bool skipNetInfo);
    std::string GetNetName() const;

    int64_t GetCarUID() const { return carUID; }
    int16_t GetCarID() const { return carID; }
    Color GetCarColor() const { return carColor; }
    int16_t GetCarColorID() const { return carColorID; }
    bool IsMyTeam() const { return isMyTeam; }
    int32_t GetHostID() const { return hostID; }

    std::string carName;  ///< Of the model's asset.
    CarDriving::Identity identity = CarDriving::Identity::Control;
    std::shared_ptr<Racer> waitOwnerForTagin;  ///< In a relay, the racer whom this one takes over from.
    int tagNumber = 0;
    Ref<CarDriving> car;
    float AIAbilityRatio = 0;
    float speedRatio = 0;
    float anotherRatio = 0;
    int ghostIdx = 0;

private:
    int64_t carUID = -1;
    int16_t carID = -1;
    int16_t carColorID = -1;
    bool isMyTeam = false;
    int32_t hostID = 0;
    Color carColor = Color::Black;
};
