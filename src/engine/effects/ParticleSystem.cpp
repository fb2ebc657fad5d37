/*
 * Each `LateTick` ages and moves the particles, drops the dead, emits new ones and refreshes the
 * bounds; `Submit` then builds a quad for each visible particle, facing as the camera requires.
 * Particles are stored in the space of `frame`: `Spawn` and the acceleration go in through
 * `worldToFrame`, drawing and bounds come out through `frame`. World-space systems leave both
 * matrices as constructed. `Begin` resets the clock but keeps particles from an earlier play.
 */
#include "engine/effects/ParticleSystem.h"

#include "engine/effects/Quads.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace {

constexpr int afterWhateverMovesIt = 10000;
constexpr float prewarmStepSeconds = 0.05f;
// Keeps lifetimes and cycles above zero, as both are divided by.
constexpr float shortestSeconds = 0.01f;
/// A puff that drifts into the lens would otherwise cost a screenful of blending.
constexpr float largestViewShare = 0.6f;
constexpr float fullTurn = 2 * Math::Pi;
/// Radians a second, and no multiples of one another, so that the sway never looks like a loop.
constexpr Vector3 swayRates{2.3f, 3.1f, 1.7f};

// Each activation takes the next number, so after a reset the same order of activations gives the
// same random streams.
uint64_t nextSeed = 0;
const OnWorldReset restartSeeds([] { nextSeed = 0; });

// An inactive child is skipped with everything below it; the starting object itself is not tested.
template <class Visit>
void ForEachSystem(const SceneObject& object, const Visit& visit) {
    if (ParticleSystem* system = object.FindComponent<ParticleSystem>()) visit(*system);
    for (const auto& child : object.OwnedChildren())
        if (child->ActiveSelf()) ForEachSystem(*child, visit);
}

Vector3 AroundZ(float radians) { return {std::cos(radians), std::sin(radians), 0}; }

Vector3 Sway(const ParticleSystem::Particle& particle) {
    // The phase shifts a particle's sway by up to 100 seconds, so that neighbours born together
    // don't swing together.
    const Vector3 angles = swayRates * (particle.age + particle.phase * 100);
    return {std::sin(angles.x), std::sin(angles.y) / 2, std::cos(angles.z)};
}

// Counts triangles across all submeshes: with 6 indices in the first, triangle 3 begins at 9,
// which is index 3 of the second. A number past the end gives three zero points.
std::array<Vector3, 3> Triangle(const MeshData& mesh, size_t triangle) {
    size_t first = triangle * 3;
    for (const std::vector<uint32_t>& indices : mesh.subMeshes) {
        if (first < indices.size())
            return {mesh.positions[indices[first]], mesh.positions[indices[first + 1]],
                    mesh.positions[indices[first + 2]]};
        first -= indices.size();
    }
    return {};
}

void SumAreas(const MeshData& mesh, std::vector<float>& sums) {
    size_t triangles = 0;
    for (const std::vector<uint32_t>& indices : mesh.subMeshes) triangles += indices.size() / 3;
    float sum = 0;
    for (size_t triangle = 0; triangle < triangles; ++triangle) {
        const auto [a, b, c] = Triangle(mesh, triangle);
        // The cross product's length is twice the area, which does no harm, as `PickOnSurface`
        // only compares the sums with their own total.
        sums.push_back(sum += Vector3::Cross(b - a, c - a).Length());
    }
}

}  // namespace

REGISTER_COMPONENT(ParticleSystem, Renderer);

void ParticleSystem::Burst::Describe(Type<Burst>& type) {
    type.Field("time", &Burst::time).Field("count", &Burst::count);
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    using Self = ParticleSystem;
    type.Order(afterWhateverMovesIt)
        .Field("duration", &Self::duration)
        .Field("startDelay", &Self::startDelay)
        .Field("loop", &Self::loop)
        .Field("playOnActivate", &Self::playOnActivate)
        .Field("prewarm", &Self::prewarm)
        .Field("realTime", &Self::realTime)
        .Field("worldSpace", &Self::worldSpace)
        .Field("scaled", &Self::scaled)
        .Field("maxParticles", &Self::maxParticles);
    type.Field("rate", &Self::rate)
        .Field("ratePerMetre", &Self::ratePerMetre)
        .Field("bursts", &Self::bursts)
        .Field("shape", &Self::shape)
        .Field("radius", &Self::radius)
        .Field("angle", &Self::angle)
        .Field("box", &Self::box)
        .Field("surface", &Self::surface);
    type.Field("lifetime", &Self::lifetime)
        .Field("speed", &Self::speed)
        .Field("velocity", &Self::velocity)
        .Field("inheritVelocity", &Self::inheritVelocity)
        .Field("acceleration", &Self::acceleration)
        .Field("drag", &Self::drag)
        .Field("sway", &Self::sway);
    type.Field("size", &Self::size)
        .Field("rotation", &Self::rotation)
        .Field("spin", &Self::spin)
        .Field("color", &Self::color)
        .Field("colorOverLife", &Self::colorOverLife)
        .Field("sizeOverLife", &Self::sizeOverLife)
        .Field("facing", &Self::facing)
        .Field("stretch", &Self::stretch)
        .Field("tiles", &Self::tiles);
    type.Operation("Play", &Self::Play).Operation("Stop", &Self::Stop);
}

void ParticleSystem::Play() {
    ForEachSystem(*Owner(), [](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::Stop() {
    ForEachSystem(*Owner(), [](ParticleSystem& system) { system.playing = false; });
}

void ParticleSystem::Clear() {
    ForEachSystem(*Owner(), [](ParticleSystem& system) { system.particles.clear(); });
}

void ParticleSystem::Reserve() {
    ForEachSystem(*Owner(), [](ParticleSystem& system) { system.MakeRoom(); });
}

bool ParticleSystem::IsAlive() const {
    bool alive = false;
    ForEachSystem(*Owner(), [&](ParticleSystem& system) { alive |= system.playing || !system.particles.empty(); });
    return alive;
}

void ParticleSystem::EmitFrom(Ref<MeshRenderer> renderer) {
    shape = EmitterShape::Surface;
    surface = renderer;
    // Makes the next spawn sum the areas afresh.
    surfaceAreasOf = nullptr;
}

void ParticleSystem::OnActivate() {
    Renderer::OnActivate();
    random = RandomStream(++nextSeed);
    if (playOnActivate) Begin();
}

void ParticleSystem::OnDeactivate() {
    Renderer::OnDeactivate();
    playing = false;
    particles.clear();
    bounds = {};
}

void ParticleSystem::Begin() {
    if (playing) return;
    playing = true;
    clock = -startDelay;
    owed = rate > 0 ? 1 : 0;  // so that even one frame of play shows
    // Empty until the first `Emit` of this play. That tells `LateTick` when to prewarm, and keeps
    // a move made between plays from counting as distance.
    lastPosition.reset();
    MakeRoom();
}

void ParticleSystem::MakeRoom() {
    // `Emit` keeps the count within `maxParticles`, so with this room `Spawn` doesn't reallocate.
    particles.reserve(std::max(maxParticles, 0));
    ReserveQuads(Refill(mesh), particles.capacity());
}

void ParticleSystem::LateTick() {
    if (!playing && particles.empty()) return;
    UpdateFrame();
    // Runs the longest lifetime in small steps, about 40 for 2 seconds, before the first real one.
    // The start delay uses up some of them.
    if (playing && prewarm && !lastPosition)
        for (float warmed = 0; warmed < lifetime.y; warmed += prewarmStepSeconds) Advance(prewarmStepSeconds);
    const float seconds = realTime ? Time::UnscaledDelta() : Time::Delta();
    // A paused clock gives 0, by which `Emit` would divide.
    if (seconds > 0) Advance(seconds);
    UpdateBounds();
}

void ParticleSystem::UpdateFrame() {
    const SceneObject& object = *Owner();
    // The scale's x stands for the whole scale. The floor keeps `frame` invertible when an object
    // is scaled to nothing.
    unit = scaled ? std::max(std::abs(object.WorldScale().x), Vector3::Tiny) : 1;
    if (worldSpace) return;
    frame = Matrix4::Compose(object.Position(), object.Rotation(), Vector3::One * unit);
    worldToFrame = frame.Inverse();
}

void ParticleSystem::Advance(float seconds) {
    const Vector3 pull = worldToFrame.TransformVector(acceleration * unit);
    for (Particle& particle : particles) Move(particle, seconds, pull);
    // Dead particles go before `Emit` counts the free room. Emission comes last because `Spawn`
    // moves each newcomer by its own share of the step.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (playing) Emit(seconds);
}

void ParticleSystem::Move(Particle& particle, float seconds, Vector3 pull) const {
    particle.age += seconds;
    // Dividing slows a particle without ever turning it back: a drag of 3 over half a second
    // leaves 1 / 2.5 = 0.4 of the speed, where multiplying by 1 - 1.5 would reverse it.
    particle.velocity = (particle.velocity + pull * seconds) / (1 + drag * seconds);
    particle.position += particle.velocity * seconds;
    // In the object's space `frame` already applies the unit.
    if (sway != 0) particle.position += Sway(particle) * (sway * seconds * (worldSpace ? unit : 1));
    particle.rotation += particle.spin * seconds;
}

void ParticleSystem::Emit(float seconds) {
    const Vector3 position = Owner()->Position();
    const Vector3 moved = position - lastPosition.value_or(position);
    lastPosition = position;

    const float from = std::exchange(clock, clock + seconds);
    // Still in the start delay. The position has been noted by now, so distance covered during the
    // delay emits nothing.
    if (clock <= 0) return;
    const float cycle = std::max(duration, shortestSeconds);
    int bursting = BurstsBetween(from, clock);
    // Only time inside the play counts: at a rate of 100, a frame from -0.01 to 0.01 adds 1.
    // Without `loop`, the last frame counts up to the cycle's end.
    owed += rate * ((loop ? clock : std::min(clock, cycle)) - std::max(from, 0.f)) + ratePerMetre * moved.Length();
    if (clock >= cycle) {
        playing = loop;
        // In a cycle of 1 second, a clock of 1.03 goes back to 0.03, and a loop adds the bursts
        // from 0 to there.
        clock = std::fmod(clock, cycle);
        if (loop) bursting += BurstsBetween(0, clock);
    }

    const int room = std::max(maxParticles - static_cast<int>(particles.size()), 0);
    const int streaming = std::min(Math::FloorToInt(owed), room);
    // Whole particles that found no room are dropped, not saved up: 3.4 owed with room for 2 emits
    // 2 and carries 0.4 over.
    owed -= std::floor(owed);
    // A stream is spread over the frame, or a fast emitter would leave a row of clumps.
    for (int i = streaming; i > 0; --i) Spawn(seconds * (i - 1) / streaming, moved / seconds);
    // Bursts get the room that the stream has left, and are born at the end of the frame.
    for (int i = std::min(bursting, room - streaming); i > 0; --i) Spawn(0, moved / seconds);
}

// The start is included and the end is not, so a burst on the border of two frames counts once.
int ParticleSystem::BurstsBetween(float from, float to) const {
    int count = 0;
    for (const Burst& burst : bursts)
        if (burst.time >= from && burst.time < to) count += burst.count;
    return count;
}

void ParticleSystem::Spawn(float secondsAgo, Vector3 emitterVelocity) {
    Ray start = shape == EmitterShape::Surface ? PickOnSurface() : PickOnShape();
    // Puts the birth back to where the emitter was: at 10 metres a second, 0.01 seconds ago is 0.1
    // metres behind. In the object's space particles travel with the object, so no shift is
    // needed.
    if (worldSpace) start.origin -= emitterVelocity * secondsAgo;
    const Vector3 worldVelocity = (start.direction * Pick(speed) + velocity) * unit + emitterVelocity * inheritVelocity;
    // Braces evaluate in written order, so reordering these members would change what a given seed
    // produces.
    particles.push_back({.position = worldToFrame.TransformPoint(start.origin),
                         .velocity = worldToFrame.TransformVector(worldVelocity),
                         .color = color.Evaluate(random.Value()),
                         .lifetime = std::max(Pick(lifetime), shortestSeconds),
                         .size = Pick(size),
                         .rotation = Pick(rotation),
                         .spin = Pick(spin),
                         .phase = random.Value()});
    // Carries the newborn to the end of the frame, with drag and sway but without acceleration.
    Move(particles.back(), secondsAgo, {});
}

Ray ParticleSystem::PickOnShape() {
    Ray local;
    if (shape == EmitterShape::Box) {
        local.origin = Vector3::Scale(box, Vector3{random.Value(), random.Value(), random.Value()} - Vector3::One / 2);
    } else if (shape == EmitterShape::Sphere) {
        local.direction = random.OnUnitSphere();
        // The cube root fills the ball evenly: the inner half of the radius holds an eighth of the
        // volume, and a draw of 0.125 lands at 0.5.
        local.origin = local.direction * (radius * std::cbrt(random.Value()));
    } else if (shape == EmitterShape::Ring) {
        local.direction = AroundZ(random.Value() * fullTurn);
        local.origin = local.direction * radius;
    } else {
        const Vector3 outward = AroundZ(random.Value() * fullTurn);
        // The square root does the same for a disc. The share also sets the tilt, so the middle
        // shoots straight ahead and the rim at the full angle; halfway out, 25 degrees become
        // 12.5.
        const float share = std::sqrt(random.Value());
        const float tilt = share * angle * Math::DegToRad;
        local = {outward * (radius * share), outward * std::sin(tilt) + Vector3::Forward * std::cos(tilt)};
    }
    return {Owner()->TransformPoint(local.origin), Owner()->TransformDirection(local.direction)};
}

Ray ParticleSystem::PickOnSurface() {
    // With `shape` still at `Surface`, `PickOnShape` falls through to its last branch, the cone.
    if (!surface || !surface->SharedMesh()) return PickOnShape();
    const MeshData& data = surface->SharedMesh()->Data();
    // The sums are kept for as long as the renderer's mesh data has the same address.
    if (surfaceAreasOf != &data) {
        surfaceAreas.clear();
        SumAreas(data, surfaceAreas);
        surfaceAreasOf = &data;
    }
    if (surfaceAreas.empty()) return PickOnShape();

    // Larger triangles are picked more often: with sums of 2, 2 and 6, a draw of 0.5 looks for 3
    // and finds the third. The second, without area, is passed over.
    const auto picked = std::ranges::lower_bound(surfaceAreas, random.Value() * surfaceAreas.back());
    const auto [a, b, c] = Triangle(data, picked - surfaceAreas.begin());
    const Vector3 onFarSide = Vector3::Lerp(b, c, random.Value());
    // The square root evens out the spread, as the triangle is narrow near `a`: a draw of 0.25
    // goes halfway, and the part before that holds a quarter of the area.
    const Vector3 point = Vector3::Lerp(a, onFarSide, std::sqrt(random.Value()));
    const SceneObject& object = *surface->Owner();
    return {object.TransformPoint(point), object.TransformDirection(Vector3::Cross(b - a, c - a).Normalized())};
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    const float growth = sizeOverLife.keys.empty() ? 1 : sizeOverLife.Evaluate(particle.age / particle.lifetime);
    return particle.size * growth * unit;
}

void ParticleSystem::UpdateBounds() {
    bounds = {};
    for (const Particle& particle : particles) {
        // The whole size, not half, because a turned square's corners reach 0.71 of the size from
        // its middle.
        float reach = SizeOf(particle);
        if (facing == ParticleFacing::Velocity) reach += frame.TransformVector(particle.velocity).Length() * stretch;
        bounds.Include(Bounds::Around(frame.TransformPoint(particle.position), Vector3::One * (2 * reach)));
    }
}

void ParticleSystem::Submit(const Camera& camera, DrawList& list) {
    if (particles.empty() || materials.empty()) return;
    const SceneObject& eye = *camera.Owner();
    const Vector3 eyePosition = eye.Position(), eyeForward = eye.Forward();
    const Axes plane =
        facing == ParticleFacing::Ground ? Axes{Vector3::Right, Vector3::Forward} : Axes{eye.Right(), eye.Up()};
    const float tileWidth = 1.f / static_cast<float>(std::max(tiles, 1));
    const float viewHeightAtOneMetre = camera.ViewHeight(1);

    MeshData& data = Refill(mesh);
    for (const Particle& particle : particles) {
        Vector3 middle = frame.TransformPoint(particle.position);
        const float depth = Vector3::Dot(middle - eyePosition, eyeForward);
        // Skipped particles leave no gap, as quads are appended and the mesh is drawn whole.
        if (depth < camera.nearClip) continue;
        float half = SizeOf(particle) / 2;
        // Caps the size at 60% of the view's height at that depth. An orthographic view doesn't
        // enlarge what comes near, so it has no cap.
        if (!camera.orthographic) half = std::min(half, viewHeightAtOneMetre * depth * largestViewShare / 2);

        Axes axes = plane.Turned(particle.rotation);
        float halfLength = half;
        if (facing == ParticleFacing::Velocity) {
            const Vector3 trail = frame.TransformVector(particle.velocity) * stretch;
            const Vector3 sight = camera.orthographic ? eyeForward : middle - eyePosition;
            const Vector3 across = Vector3::Cross(sight, trail).Normalized();
            // A particle at rest, or flying straight along the line of sight, gives no direction
            // across and keeps the turned plane.
            if (across != Vector3::Zero) axes = {trail.Normalized(), across};
            // Lengthens the quad backwards only: with a size of 0.2 and a trail of 1, the half
            // length is 0.6 and the middle moves back 0.5, so the front stays 0.1 ahead.
            halfLength += trail.Length() / 2;
            middle -= trail / 2;
        }
        // The phase picks the tile: with 4 tiles, 0.6 rounds down to the third, which begins at
        // 0.5.
        AddQuad(data, middle, axes.right * halfLength, axes.up * half,
                particle.color * colorOverLife.Evaluate(particle.age / particle.lifetime),
                {std::floor(particle.phase / tileWidth) * tileWidth, 0, tileWidth, 1});
    }
    list.Add({.mesh = &mesh, .material = materials[0].get()});
}
