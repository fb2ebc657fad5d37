#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Landscape;
class LightProbeGroup;
class Route;

/// The light of a track's lamps and the dark of its tunnels, worked out once: into the second texture coordinates of
/// its meshes (x is lamplight, y is shade from the sun), and into the probes that tint the cars.
class Lamplight {
public:
    /// Takes the lamps' places from the scene's objects named "(Light)", which it destroys.
    explicit Lamplight(const Route& route);

    /// Every mesh below the root, none of which may be shared. With `land`, its shade counts too.
    void BakeInto(Ref<SceneObject> root, const Landscape* land = nullptr) const;
    void Tint(LightProbeGroup& probes, bool night) const;

private:
    void TakeLamps(Ref<SceneObject> object);
    Vector2 At(Vector3 place) const;

    std::vector<Vector3> lamps;
    std::vector<Vector3> tunnelAxis;
};
