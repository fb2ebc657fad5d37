/*
 * Draws tyre marks as ribbons that grow with a wheel's contact points, and pools those ribbons for
 * the race. The car effects reach the pool through the hooks at the end: Get hands out a ribbon,
 * AddMark extends it, and Release leaves it visible for TRAIL_TIME before Tick takes it back.
 * Enabling a ribbon starts it afresh and disabling it empties its mesh. FillPool spreads the
 * making of ribbons over many frames, so that later requests seldom have to make one. A ribbon's
 * OnCreate reads the manager and the running race, so both must exist first.
 */
#include "fx/SkidMark.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "fx/Layers.h"
#include "track/CarCamera.h"
#include "track/CarEffects.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "track/Track.h"

REGISTER_COMPONENT(SkidMark, Component);
REGISTER_COMPONENT(SkidMarkMgr, Component);

namespace {

constexpr Vector3 lift{0, 0.1f, 0};
// Room set aside, not a limit: 96 vertices and 288 indices.
constexpr int reservedSections = 48;
constexpr int indicesPerQuad = 6;
constexpr int grandPrixPool = 32;
/// Six racers held up to 65 at once over whole races: each wheel's ribbon trails for 5 s after a drift, and a drift
/// broken by a bump takes another.
constexpr int mostHeldPerRacer = 16;
constexpr int sparesPerFrame = 4;
const std::string freeName = "_Free";
/// Characters of a car's name and a wheel's.
constexpr size_t NameRoom = 48;

/// From the ribbon's middle to its left edge, along the road's cross slope.
Vector3 HalfWidthAt(Vector3 point, Vector3 side, float meterAbout) {
    const Vector3 edge = point + side;
    return (edge.WithY(Track::single->HEIGHT_BY_GRID(meterAbout, edge)) - point).Normalized() * SkidMark::HALF_WIDTH;
}

void PlaceNewestSection(MeshData& ribbon, Vector3 middle, Vector3 halfWidth, float v) {
    const size_t first = ribbon.positions.size() - 2;
    ribbon.positions[first] = middle - halfWidth;
    ribbon.positions[first + 1] = middle + halfWidth;
    ribbon.uv[0][first] = {0, v};
    ribbon.uv[0][first + 1] = {1, v};
}

// The new vertices hold no useful position until PlaceNewestSection runs. The second section
// brings the count to 4 and adds triangles 2, 3, 0 and 0, 3, 1; the first adds none, having
// nothing to join.
void AppendSection(MeshData& ribbon) {
    const uint32_t count = ribbon.positions.size() + 2;
    ribbon.positions.resize(count);
    ribbon.uv[0].resize(count);
    std::vector<uint32_t>& triangles = ribbon.subMeshes[0];
    if (count > 2)
        triangles.insert(triangles.end(), {count - 2, count - 1, count - 4, count - 4, count - 1, count - 3});
}

}  // namespace

void SkidMark::OnCreate() {
    mesh = std::make_shared<Mesh>(MeshData(), "skidmark");
    MeshData& ribbon = mesh->Edit();
    ribbon.positions.reserve(2 * reservedSections);
    ribbon.uv[0].reserve(2 * reservedSections);
    ribbon.subMeshes.emplace_back().reserve(indicesPerQuad * reservedSections);
    idxTrks.reserve(reservedSections);

    mr = Owner()->AddComponent<MeshRenderer>();
    mr->SetSharedMaterial(SkidMarkMgr::obj->sharedMaterial);
    mr->SetMesh(mesh);
    mr->SetEnabled(false);
    cam = RaceContext::Running()->RaceCamera();
    SetEnabled(false);
}

void SkidMark::OnActivate() {
    // Makes the next AddMark start a new ribbon instead of joining the last user's final point.
    validePrev = false;
    mr->SetEnabled(true);
}

void SkidMark::OnDeactivate() {
    mesh->Edit().Clear();
    idxTrks.clear();
    if (mr) mr->SetEnabled(false);
}

// The first contact only sets the anchor. The second lays two sections, at the anchor and at the
// contact. After that a section is added on a sharp turn or a long enough distance; otherwise the
// newest one is moved along to the contact.
void SkidMark::AddMark(int idxTrk, float meterAbout, Vector3 contactPoint) {
    MeshData& ribbon = mesh->Edit();
    Trim(ribbon);
    if (!validePrev) return SetAnchor(idxTrk, meterAbout, contactPoint, Vector3::Forward, 0);

    const Vector3 diff = contactPoint - prevPoint;
    const Vector3 dir = diff.Normalized();
    // At right angles to the travel on the ground: heading (0, 0, 1) gives (-1, 0, 0). Its y
    // doesn't matter, as HalfWidthAt replaces the edge's height.
    const Vector3 side = Vector3(-dir.z, dir.y, dir.x) * HALF_WIDTH;
    if (idxTrks.empty()) {
        AppendSection(ribbon);
        idxTrks.push_back(prevIdx);
        PlaceNewestSection(ribbon, prevPoint, HalfWidthAt(prevPoint, side, prevMeter), 0);
    }

    // Measured from the anchor, so the texture runs on evenly however often the newest section is
    // moved.
    const float v = prevV + V_PER_DISTANCE * diff.Length();
    // With a single section there is no quad yet, so a second one is needed whatever the distance.
    if (idxTrks.size() == 1 || Vector3::Dot(prevDir, dir) < LIMIT_DOT || diff.SqrLength() > MIN_SQR) {
        AppendSection(ribbon);
        idxTrks.push_back(idxTrk);
        SetAnchor(idxTrk, meterAbout, contactPoint, dir, v);
    }
    // The lift goes to the middle alone: HalfWidthAt compares its point with the road's height,
    // and a raised point would tilt the ribbon.
    PlaceNewestSection(ribbon, contactPoint + lift, HalfWidthAt(contactPoint, side, meterAbout), v);
}

void SkidMark::SetAnchor(int idxTrk, float meterAbout, Vector3 point, Vector3 dir, float v) {
    validePrev = true;
    prevIdx = idxTrk;
    prevMeter = meterAbout;
    prevPoint = point;
    prevDir = dir;
    prevV = v;
}

// Keeps one entry of idxTrks for two vertices, so all three arrays must be cut together. It stops
// at the first visible section, and leaves at least two so that a quad remains to be extended.
void SkidMark::Trim(MeshData& ribbon) {
    const int start = cam->startVisible, end = cam->endVisible;
    // The visible range may wrap past the end of the lap: with start 90 and end 10, indices 95 and
    // 5 are visible and 50 isn't.
    const auto isVisible = [&](int idx) { return start < end ? start < idx && idx < end : idx > start || idx < end; };
    while (idxTrks.size() > 2 && !isVisible(idxTrks.front())) {
        idxTrks.erase(idxTrks.begin());
        ribbon.positions.erase(ribbon.positions.begin(), ribbon.positions.begin() + 2);
        ribbon.uv[0].erase(ribbon.uv[0].begin(), ribbon.uv[0].begin() + 2);
        // The indices are regular, so dropping the last quad's leaves those of the remaining sections.
        ribbon.subMeshes[0].resize(ribbon.subMeshes[0].size() - indicesPerQuad);
    }
}

void SkidMarkMgr::Describe(Type<SkidMarkMgr>& type) {
    type.Field("pool", &SkidMarkMgr::pool).Field("sharedMaterial", &SkidMarkMgr::sharedMaterial);
}

Routine SkidMarkMgr::FillPool() {
    using enum Tolvenmark::ERaceType;
    // The race type and the racers are read below, so the rules must be there first.
    co_await Until([] { return RaceContext::Running() && RaceContext::Running()->FindRules(); });
    const auto type = RaceContext::Running()->Rules().type;
    if (type == GrandPrix || type == ClanGrandPrix || type == WorldGrandPrix) pool = grandPrixPool;
    for (int made = 0; made < pool; ++made) {
        _add_pool();
        co_await NextFrame();
    }
    // Six racers give 96. With a pool of 32 that leaves 64 spares, made in 16 frames.
    const int most = mostHeldPerRacer * static_cast<int>(RaceContext::Running()->sortedRacer.size());
    free.reserve(most);
    delay.reserve(most);
    spare.reserve(most);
    // Counted anew each time, because Get can enlarge the pool between frames. Taking a spare
    // raises `pool` and `sparesTaken` together and leaves the result as it was.
    const auto missing = [&] { return most - pool - static_cast<int>(spare.size() - sparesTaken); };
    while (missing() > 0) {
        for (int made = 0; made < sparesPerFrame && missing() > 0; ++made) spare.push_back(MakeRibbon());
        co_await NextFrame();
    }
}

Ref<SkidMark> SkidMarkMgr::MakeRibbon() {
    // Made with room for a wheel's name, which it takes each time it is handed out.
    const Ref<SceneObject> object = SceneObject::Create(std::string(NameRoom, '_'), Owner());
    object->SetName(freeName);
    object->SetLayer(Layers::Decal);
    return object->AddComponent<SkidMark>();
}

// Adds one ribbon to `free`. Callers count it in `pool` themselves, so that the reserved room
// covers it.
void SkidMarkMgr::_add_pool() {
    free.reserve(pool);
    delay.reserve(pool);
    // In the order they were made, as if each were made when it is first needed.
    free.push_back(sparesTaken < spare.size() ? spare[sparesTaken++] : MakeRibbon());
}

// The ribbon belongs to the caller until it is passed to Release.
Ref<SkidMark> SkidMarkMgr::Get(std::string_view nameOwner) {
    if (free.empty()) {
        ++pool;
        _add_pool();
    }
    const Ref<SkidMark> mark = free.back();
    free.pop_back();
    // Runs OnActivate, which shows the renderer and forgets the old anchor.
    mark->SetEnabled(true);
    mark->Owner()->SetName(nameOwner);
    return mark;
}

// Call it once for each Get: a second call would put the ribbon into `free` twice, and two wheels
// could then share it.
void SkidMarkMgr::Release(Ref<SkidMark> sm) {
    sm->timeRelease = Time::Level() + TRAIL_TIME;
    delay.push_back(sm);
}

void SkidMarkMgr::Tick() {
    // The trail time is the same for all, so `delay` is in order of release and checking the front
    // is enough.
    while (!delay.empty() && delay.front()->timeRelease < Time::Level()) {
        const Ref<SkidMark> mark = delay.front();
        mark->Owner()->SetName(freeName);
        mark->SetEnabled(false);
        free.push_back(mark);
        delay.erase(delay.begin());
    }
}

namespace {

// Initialising this constant fills the hooks at program start. They look `obj` up when called, so
// the manager may come later; hasSkidMarks tells whether it is there, which taking and releasing
// rely on.
const bool hooked = (carEffectHooks.hasSkidMarks = [] { return static_cast<bool>(SkidMarkMgr::obj); },
                     carEffectHooks.takeSkidMark =
                         [](std::string_view nameOwner) { return SkidMarkMgr::obj->Get(nameOwner); },
                     carEffectHooks.releaseSkidMark = [](Ref<SkidMark> mark) { SkidMarkMgr::obj->Release(mark); },
                     carEffectHooks.addSkidMark =
                         [](Ref<SkidMark> mark, int idxTrk, float meterAbout, Vector3 contactPoint) {
                             mark->AddMark(idxTrk, meterAbout, contactPoint);
                         },
                     true);

}  // namespace
