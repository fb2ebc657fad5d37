#pragma once

enum class EStore { PlayStore, OneStore, IOS, MAX };

/// Where this build gets its content.
class BundlePath {
public:
    static constexpr EStore eSTORE = EStore::PlayStore;
};
