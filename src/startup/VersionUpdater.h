#pragma once

#include "engine/scene/Component.h"

/// Fetches the version file.
class VersionUpdater : public Component {
public:
    Routine CheckNewVersion() {
        Unbuilt("VersionUpdater::CheckNewVersion");
        co_return;
    }

    static inline Ref<VersionUpdater> obj;
};
