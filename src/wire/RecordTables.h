#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "wire/Forward.h"

namespace Tolvenmark {

/// What records read from the design tables and the texts, which belong to a later layer: that layer fills these in
/// before the game starts. An empty entry answers as a table without the row would.
struct RecordTables {
    /// The experience at which a level of that kind starts; nothing for a level that its table lacks.
    std::optional<std::int64_t> (*levelStart)(EItemType type, std::int16_t level) = nullptr;
    std::optional<std::uint8_t> (*carGrade)(std::int16_t carID) = nullptr;
    /// The type of a part's row, or of a racer chip's.
    std::optional<std::uint8_t> (*partType)(std::int16_t id, bool isPart) = nullptr;
    std::string (*text)(std::string_view key) = nullptr;
};

inline RecordTables recordTables;

}  // namespace Tolvenmark
