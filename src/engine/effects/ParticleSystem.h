#pragma once

#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Random.h"
#include "engine/math/Curve.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

/// Where particles are born, and which way their `speed` takes them.
/// Cone: a disc of `radius`, up to `angle` off the object's z. Box: a volume of `box`, along z. Sphere: a ball of
/// `radius`, outwards. Ring: a circle of `radius` around z, outwards. Surface: on `surface`'s mesh, along its normals.
NAMED_ENUM(EmitterShape, uint8_t, Cone, Box, Sphere, Ring, Surface);

/// Camera: square to the view. Velocity: the picture's x runs along the motion. Ground: flat, seen from above.
NAMED_ENUM(ParticleFacing, uint8_t, Camera, Velocity, Ground);

/// Emits, moves and draws particles, as one draw call. A `Vector2` setting is a range that each particle draws its own
/// value from. Playing, stopping and clearing include the systems on the active objects below.
class ParticleSystem : public Renderer {
public:
    struct Burst {
        static void Describe(Type<Burst>& type);
        float time = 0;
        int count = 0;
    };

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float spin = 0;
        float phase = 0;  ///< 0..1: sets it apart from the others in its sway and its tile
    };

    static void Describe(Type<ParticleSystem>& type);

    /// Starts over, unless it is playing already.
    void Play();
    /// Ends the emission; the particles live out their lives.
    void Stop();
    void Clear();
    /// Makes the room that a first play makes, here and in the systems below, so that the play makes none.
    void Reserve();

    /// From `Play` until `Stop` or, without `loop`, the end of the duration.
    bool IsPlaying() const { return playing; }
    /// Whether it, or a system below, is playing or still has a particle.
    bool IsAlive() const;
    std::span<const Particle> Particles() const { return particles; }

    /// From the surface of that renderer's mesh, wherever it is drawn, as the renderer changes its mesh or moves.
    void EmitFrom(Ref<MeshRenderer> renderer);

    Bounds WorldBounds() const override { return bounds; }
    void Submit(const Camera& camera, DrawList& list) override;

    float duration = 1;
    float startDelay = 0;
    bool loop = true;
    bool playOnActivate = true;
    bool prewarm = false;  ///< starts as if it had been playing for a lifetime
    bool realTime = false;
    bool worldSpace = true;  ///< otherwise the particles move with the object
    bool scaled = false;     ///< the object's scale sizes the whole effect; otherwise only the shape
    int maxParticles = 256;

    float rate = 0;  ///< particles a second
    float ratePerMetre = 0;
    std::vector<Burst> bursts;

    EmitterShape shape = EmitterShape::Cone;
    float radius = 0;
    float angle = 25;
    Vector3 box = Vector3::One;
    Ref<MeshRenderer> surface;

    Vector2 lifetime{1, 1};
    Vector2 speed;
    Vector3 velocity;           ///< added at birth, along the world's axes
    float inheritVelocity = 0;  ///< share of the object's own
    Vector3 acceleration;       ///< along the world's axes
    float drag = 0;             ///< a second
    float sway = 0;             ///< the speed of an idle wandering, as of a leaf
    Vector2 size{1, 1};
    Vector2 rotation;
    Vector2 spin;    ///< degrees a second
    Gradient color;  ///< each particle takes a random place on it
    Gradient colorOverLife;
    Curve sizeOverLife;

    ParticleFacing facing = ParticleFacing::Camera;
    float stretch = 0.03f;  ///< seconds of its motion that a particle facing its velocity is lengthened by
    int tiles = 1;          ///< pictures side by side in the texture, of which each particle shows one

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void LateTick() override;

    void Begin();
    void MakeRoom();
    void Advance(float seconds);
    void Move(Particle& particle, float seconds, Vector3 pull) const;
    void Emit(float seconds);
    int BurstsBetween(float from, float to) const;
    void Spawn(float secondsAgo, Vector3 emitterVelocity);
    Ray PickOnShape();
    Ray PickOnSurface();
    float Pick(Vector2 range) { return random.Range(range.x, range.y); }
    float SizeOf(const Particle& particle) const;
    void UpdateFrame();
    void UpdateBounds();

    std::vector<Particle> particles;
    RandomStream random{0};
    bool playing = false;
    float clock = 0;  ///< within the duration; negative during the start delay
    float owed = 0;   ///< the fraction of a particle that is still to be emitted
    std::optional<Vector3> lastPosition;

    /// The particles are kept in this space.
    Matrix4 frame;
    Matrix4 worldToFrame;
    float unit = 1;  ///< metres in one unit of the settings

    std::vector<float> surfaceAreas;  ///< summed up, triangle by triangle
    const MeshData* surfaceAreasOf = nullptr;
    Bounds bounds;
    Mesh mesh;
};
