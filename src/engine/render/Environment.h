#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

/// Points that tint the ambient light of moving things near them, as in a tunnel or under a lamp.
struct LightProbes {
    /// A blend of the probes' tints in which the nearest count most.
    Vector3 TintAt(Vector3 point) const;

    std::vector<Vector3> positions;
    std::vector<Color> tints;  ///< one a position
};

/// The light, sky and haze of the whole world.
struct Surroundings {
    Color ambient{0.36f, 0.4f, 0.48f, 1};
    MaterialPtr sky;
    bool fog = false;
    Color fogColor{0.8f, 0.87f, 0.93f, 1};  ///< gives way to the "_FogColor" of a sky that has one
    float fogStart = 40;                    ///< metres
    float fogEnd = 600;
    float shadowDistance = 45;
    std::shared_ptr<const LightProbes> probes;
};

/// Carries a scene's surroundings. They hold while it exists; one in a scene loaded on top of it is ignored.
class Environment : public Component {
public:
    static void Describe(Type<Environment>& type);

    /// What cameras use, free to change.
    static Surroundings& Current();

private:
    void OnCreate() override;
    void OnDispose() override;

    Color ambient = Surroundings().ambient;
    MaterialPtr sky;
    bool fog = false;
    Color fogColor = Surroundings().fogColor;
    float fogStart = Surroundings().fogStart;
    float fogEnd = Surroundings().fogEnd;
    float shadowDistance = Surroundings().shadowDistance;
};

/// The places of a scene's light probes, in its object's space. With a tint for each, they become the current probes.
class LightProbeGroup : public Component {
public:
    static void Describe(Type<LightProbeGroup>& type);

    std::vector<Vector3> positions;
    std::vector<Color> tints;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    std::shared_ptr<const LightProbes> probes;
};
