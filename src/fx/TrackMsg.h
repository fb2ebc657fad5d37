#pragma once

#include "engine/scene/Component.h"

/// A message of solid letters in the track's world.
class TrackMsg : public Component {
public:
    void StartSide(const std::string& msgA, const std::string& msgB, bool isRight);
};
