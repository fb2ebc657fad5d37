#pragma once

#include <chrono>

namespace StandIn {

/// How long each stage of a PvP room lasts at most.
struct PvpTimings {
    std::chrono::milliseconds waitAlone = std::chrono::seconds(120);
    std::chrono::milliseconds waitInCompany = std::chrono::seconds(10);
    std::chrono::milliseconds chooseCars = std::chrono::seconds(10);
    std::chrono::milliseconds load = std::chrono::seconds(60);
};

}  // namespace StandIn
