/*
 * Shows the race's cars as markers on a picture of the track. Prepare() needs Race::single with
 * its cars in place; it sets the picture and makes the markers as children of it. From then on
 * LateTick moves them and, if the player's option asks for it, turns the map with the camera.
 * Show() and Hide() run as routines over later frames.
 */
#include "race/Minimap.h"

#include "account/AccountDataServices.h"
#include "account/AccountOption.h"
#include "engine/canvas/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/Racer.h"
#include "track/CarDriving.h"
#include "track/Track.h"
#include "ui/Art.h"

REGISTER_COMPONENT(Minimap, Component);
REGISTER_COMPONENT(MinimapMaker, Component);

namespace {

constexpr Vector2 MarkerSize{16, 16};

}  // namespace

// The traced car of the player's team is yellow; its other cars and the ghosts are green. The rest
// keep the default red, and of these the racers other than a criminal may turn grey.
MiniPoint::MiniPoint(const Minimap& map, Ref<CarDriving> owner) : car(owner) {
    const bool isGhost = car->identity == CarDriving::Identity::Ghost;
    if (isGhost || car->isMyTeam)
        color = !isGhost && car->IsTraceCar() ? Color::Yellow : Color::Green;
    else
        looser2grey = car->isRacer && car->identity != CarDriving::Identity::Criminal;

    const Ref<SceneObject> marker = SceneObject::Create(car->Name(), map.image->Owner());
    marker->SetLayer(map.image->Owner()->Layer());
    marker->GetOrAddComponent<RectTransform>()->SetSizeDelta(MarkerSize);
    marker->SetAsFirstSibling();
    image = marker->AddComponent<RawImage>();
    image->SetTexture(isGhost ? map.ghost : map.point);
    image->SetColor(color);
    // Places the marker at once, so that it does not wait for the first LateTick.
    Update(map.size);
}

void MiniPoint::Update(float mapSize) {
    if (isDisconnected || !car) return;
    const Track& track = *car->track;
    // The offset is added before scaling: a shifted point of (10, 20) with a miniScale of 0.01 on
    // a map of size 200 lands at (20, 40).
    image->GetRect()->SetAnchoredPosition((track.C(car->idxTrk, car->rateTrk).XZ() + track.miniOffset) *
                                          (track.miniScale * mapSize));
    if (!looser2grey) return;

    // A smaller posRacer is further ahead. The colour is set only when the car changes sides with
    // the traced one.
    if (const bool isBehind = car->race->traceCar->posRacer < car->posRacer; isBehind != isGrey) {
        isGrey = isBehind;
        image->SetColor(isGrey ? Color::Gray : color);
    }
    if (car->netDisconnected) {
        // Final: later updates return at the top, and the marker stays hidden.
        isDisconnected = true;
        image->SetEnabled(false);
    }
}

void Minimap::Describe(Type<Minimap>& type) {
    type.Field("image", &Minimap::image).Field("point", &Minimap::point).Field("ghost", &Minimap::ghost);
}

void Minimap::OnCreate() {
    single = this;
    const AccountOption* option = AccountData::Option();
    rotate = option && option->isRotMinimap();
}

void Minimap::OnDispose() {
    // Another minimap may have taken the place since, and must keep it.
    if (single == this) single = nullptr;
}

void Minimap::Prepare() {
    single = this;
    const Race& race = *Race::single;
    if (Art::Loaded()) image->SetTexture(Art::Minimap(race.curRaceInfo->trackName));
    // SetCovered() changes the material's colour, so the image gets its own copy and others using
    // the original are not altered.
    if (image->GetMaterial()) image->SetMaterial(image->GetMaterial()->Copy());
    // Read before the markers are made, since their constructor places them by it.
    size = image->GetRect()->Width();

    // Each marker goes beneath those before it.
    if (race.traceCar) list.emplace_back(*this, race.traceCar);
    for (const Ref<CarDriving> car : race.ghosts)
        if (car) list.emplace_back(*this, car);
    for (const auto& racer : race.curRaceInfo->racer)
        if (racer && racer->car && racer->car != race.traceCar && racer->car->Owner()->ActiveSelf())
            list.emplace_back(*this, racer->car);
}

void Minimap::Show() {
    Owner()->SetActive(true);
    Start(Reveal());
}

void Minimap::Hide() { Start(HideNextFrame()); }

void Minimap::ReplaceOwner(Ref<CarDriving> before, Ref<CarDriving> after) {
    // The marker keeps the colour and greying rule chosen for the earlier car. If no marker has
    // that car, nothing changes.
    if (const auto marker = std::ranges::find(list, before, &MiniPoint::car); marker != list.end()) marker->car = after;
}

void Minimap::LateTick() {
    if (const Ref<Camera> camera = Camera::Main(); rotate && camera) {
        const Vector3 heading = camera->Owner()->Forward().WithY(0);
        // Angle() has no sign, so the heading's x supplies it: a camera looking along +x gives 90,
        // along -x gives -90.
        Owner()->SetLocalEulerAngles({0, 0, Vector3::Angle(Vector3::Forward, heading) * Math::Sign(heading.x)});
    }
    for (MiniPoint& marker : list) marker.Update(size);
}

void Minimap::SetCovered(float share) {
    if (const MaterialPtr& material = image->GetMaterial())
        material->SetMainColor(material->MainColor().WithAlpha(share));
}

Routine Minimap::Reveal() {
    for (float elapsed = 0; elapsed < FADEIN_TIME; elapsed += Time::UnscaledDelta()) {
        // Falls evenly over FADEIN_TIME: after 0.4 of 1.6 s the share is 0.75. The loop ends short
        // of 0, hence the last call below.
        SetCovered(1 - elapsed / FADEIN_TIME);
        co_await NextFrame();
    }
    SetCovered(0);
}

Routine Minimap::HideNextFrame() {
    co_await NextFrame();
    Owner()->SetActive(false);
}
