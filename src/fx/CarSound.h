#pragma once

#include "engine/scene/Component.h"

/// A car's engine, tyres and crashes.
class CarSound : public Component {
public:
    void State(float spdRate, bool accel, bool drift, float driftRate);
    void Play3D(const std::string& asset, float volume);
    void Play2D(const std::string& asset, float volume);
    void AddSiren();
};
