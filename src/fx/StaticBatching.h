#pragma once

#include "engine/scene/Component.h"

/// Marks an object whose meshes are meant to be batched, and complains when it is not static.
class StaticBatching : public Component {
private:
    void OnCreate() override;
};
