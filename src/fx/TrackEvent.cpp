/*
 * Fires animated set pieces as the followed car enters the stretch before each. The manager keeps
 * them sorted by metre, hides them all at the start and then watches one at a time, moving on once
 * the car is inside that one's window. A fired piece runs by its own tick: it starts its parts as
 * their delays pass and then deactivates itself. The list must be filled before the manager
 * starts, and the manager must have started before its first update.
 */
#include "fx/TrackEvent.h"

#include "engine/audio/AudioSource.h"
#include "engine/effects/Animation.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "track/CarCamera.h"
#include "track/CarDriving.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "track/Track.h"
#include "ui/Sounds.h"

namespace {

constexpr float ShownSeconds = 6, RestSeconds = 10;

}  // namespace

REGISTER_COMPONENT(TrackEvent, Component);
REGISTER_COMPONENT(TrackEventMgr, Component);

void TrackEvent::Describe(Type<TrackEvent>& type) {
    type.Field("distance", &TrackEvent::distance).Field("animations", &TrackEvent::animations);
    type.Field("idxTrk", &TrackEvent::idxTrk).Field("rateTrk", &TrackEvent::rateTrk).Field("meter", &TrackEvent::meter);
}

// An insertion sort by delay: each part is rotated to just behind those that are no later, so
// delays 2, 0, 1 become 0, 2, 1 and then 0, 1, 2. It runs once, as a second pass would multiply
// the source's volume again.
void TrackEvent::Prime() {
    if (std::exchange(isPrimed, true)) return;
    // Stable, in place: the props that begin together keep their order.
    for (auto part = animations.begin(); part != animations.end(); ++part)
        std::rotate(std::ranges::upper_bound(animations.begin(), part, part->delay, {}, &TrackAni::delay), part,
                    part + 1);
    const std::optional<float> soundVolume = Sounds::SoundVolume();
    // The source stays unset when sound is off, and firing then plays none.
    if (!soundVolume || *soundVolume <= 0) return;
    asSoundFX = Owner()->GetComponentInChildren<AudioSource>();
    if (asSoundFX) asSoundFX->volume *= *soundVolume;
}

// The rest counts from the last firing, not from the hiding. The initial fire time of -16 puts its
// end at -6, so a piece may fire from level time 0.
bool TrackEvent::IsEnableFire() const { return firstOutter && timeFire + RestSeconds < Time::Level(); }

void TrackEvent::Fire() {
    timeFire = Time::Level();
    Owner()->SetActive(true);
    Prime();
    if (asSoundFX && RaceContext::Running() && !RaceContext::Running()->Rules().isTuto()) asSoundFX->Play();
    playing = true;
    nextPart = 0;
    // Called at once, so that parts without a delay start in the frame of the firing.
    Play();
}

void TrackEvent::Tick() {
    if (playing) Play();
}

void TrackEvent::Play() {
    const float elapsed = Time::Level() - timeFire;
    // Stops at the first part that is not due, which relies on the order by delay. Several parts
    // may start in one frame.
    for (; nextPart < animations.size() && elapsed >= animations[nextPart].delay; ++nextPart)
        animations[nextPart].animation->PlayClip(animations[nextPart].ClipName());
    // Both conditions must be met: a part with a delay of 8 seconds keeps the piece up beyond the
    // 6.
    if (nextPart < animations.size() || elapsed < ShownSeconds) return;
    playing = false;
    Owner()->SetActive(false);
}

void TrackEvent::SetPreview(float time) {
    // A repeated time is skipped. The stored time begins at 0, so a first call with 0 poses
    // nothing.
    if (std::exchange(preview, time) == time) return;
    for (TrackAni& part : animations) part.Sample(time);
}

void TrackEvent::SnapToTrack(const Track& track) {
    const Vector3 place = Owner()->Position();
    const auto sqrDistance = [place](Vector3 sample) { return (sample - place).SqrLength(); };
    // Squared distances give the same nearest sample without a root.
    idxTrk = std::ranges::min_element(track.center, {}, sqrDistance) - track.center.begin();
    track.TRK_BY_POS_EDITOR(idxTrk, rateTrk, place);
    Owner()->SetPosition(track.C(idxTrk, rateTrk));
    meter = track.TD(idxTrk, rateTrk);
}

void TrackEventMgr::Describe(Type<TrackEventMgr>& type) { type.Field("events", &TrackEventMgr::events); }

void TrackEventMgr::Prepare() {
    events = Owner()->GetComponentsInChildren<TrackEvent>();
    Sort();
}

void TrackEventMgr::DrawPropsAhead(const SceneObject& event) {
    for (const Ref<MeshRenderer>& renderer : event.GetComponentsInChildren<MeshRenderer>(true)) {
        const MeshPtr& mesh = renderer->SharedMesh();
        const std::vector<MaterialPtr>& materials = renderer->SharedMaterials();
        if (!mesh) continue;
        // A sub-mesh without a material, or a material without a sub-mesh, is passed over.
        for (int subMesh = 0; subMesh < std::min<int>(mesh->SubMeshCount(), static_cast<int>(materials.size()));
             ++subMesh)
            Graphics::DrawAhead(mesh, subMesh, materials[subMesh], renderer->Owner()->Layer());
    }
}

bool TrackEventMgr::OnStart() {
    // After a false return there must be no update, which indexes the list without testing for an
    // empty one.
    if (events.empty()) {
        Destroy(Owner());
        return false;
    }
    trk = Track::single;
    cam = RaceContext::Running()->RaceCamera();
    for (const Ref<TrackEvent> event : events) {
        DrawPropsAhead(*event->Owner());
        event->Owner()->SetActive(false);
    }
    if (RaceContext::Running()->Rules().reverseTrack) {
        // On a lap of 1000 m, metre 300 becomes 700. This turns the order round, so the list is
        // sorted again.
        for (const Ref<TrackEvent> event : events) event->meter = trk->total_distance - event->meter;
        Sort();
    }
    return true;
}

void TrackEventMgr::OnUpdate() {
    TrackEvent& event = *events[idxCheck];
    const float car = cam->traceCar->meter;
    float start = event.meter - event.distance;
    if (car > start + trk->total_distance / 2) start += trk->total_distance;
    // Both ends are outside: a prop at 300 with a distance of 100 is due between 200 and 300.
    // Having been seen outside is what lets a piece fire, so a car that begins inside a window
    // does not set it off.
    if (car <= start || car >= event.meter) {
        event.firstOutter = true;
        return;
    }
    if (event.IsEnableFire()) event.Fire();
    // Moves on whether or not the piece fired; one still at rest waits until its turn comes round
    // again.
    idxCheck = (idxCheck + 1) % events.size();
}

void TrackEventMgr::Sort() {
    std::ranges::stable_sort(events, {}, [](Ref<TrackEvent> event) { return event->meter; });
    // Each is put first in turn, so pieces under one parent end in falling order of metres.
    for (const Ref<TrackEvent> event : events) event->Owner()->SetAsFirstSibling();
}
