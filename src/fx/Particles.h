#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

/// The race's particle effects, each alive while its key is asked for every frame.
class Particles : public Component {
public:
    void Create(std::string_view name, int key, Vector3 position, Quaternion rotation);
    void SetAlpha(int key, float alpha);
    void SetColor(int key, Color color);

    static constexpr int KEY(int particleId, int uid, int option) { return particleId + uid * 1000 + option; }

    static inline Ref<Particles> single;
};
