#pragma once

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"

namespace Tolvenmark {

NAMED_ENUM(EStore, int32_t, PlayStore, OneStore, IOS, MAX);
NAMED_ENUM(EBranch, int32_t, DEV, QA, PUB, MAX);

/// What this build was made for, and where its service is.
struct BundlePath {
    static constexpr EStore eSTORE = EStore::PlayStore;
    static constexpr EBranch eBranch = EBranch::PUB;

    static const std::string& urlBase() { return Settings::Current().urlBase; }
    /// Another address each time, so that no cache on the way answers.
    static std::string urlVerFile() {
        constexpr int queryNumbers = 100000;
        return urlBase() + "CinderVault.txt?nocache=" + std::to_string(Random::Range(0, queryNumbers));
    }
};

}  // namespace Tolvenmark
