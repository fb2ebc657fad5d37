#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "wire/Forward.h"

/// A ghost record, and what is shown beside its car.
struct ReplayBaseInfo {
    struct Head {
        uint8_t version = 0;
        uint8_t compressedVersion = 0;
        int16_t carID = -1;
        Color color;
    };

    /// Decompresses the record if need be. Nothing when it is damaged or too short to have a header.
    std::optional<Head> LoadHeadData(bool resetReadIdx);

    std::shared_ptr<Tolvenmark::VEventBuff> data;
    std::string nick;
    std::string countryCode;
    std::string profile;
    bool isGhostRed = false;
};

/// An entry of the replay cache.
struct ReplayInfo : ReplayBaseInfo {
    int16_t trackID = 0;
    uint8_t trackDiff = 0;
    int64_t replayUID = -1;
};
