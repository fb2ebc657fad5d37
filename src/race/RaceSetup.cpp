// From a loaded track to a field that stands ready: everything that happens behind the loading screen.
#include "account/AccountDataLevel.h"
#include "account/AccountDataServices.h"
#include "account/AccountOption.h"
#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/LocalSetting.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/Random.h"
#include "engine/effects/LensFlare.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "fx/CarRendering.h"
#include "fx/CriminalCarHP.h"
#include "fx/Layers.h"
#include "fx/LensFlareMgr.h"
#include "fx/Particles.h"
#include "fx/TrackEvent.h"
#include "fx/TrackMsg.h"
#include "race/DropItemMgr.h"
#include "race/GoldMeasure.h"
#include "race/Handle.h"
#include "race/Headup.h"
#include "race/Minimap.h"
#include "race/PageRace.h"
#include "race/Race.h"
#include "race/RaceGauges.h"
#include "race/RaceInfo.h"
#include "race/Racer.h"
#include "race/TrackCamera.h"
#include "race/UIRaceSuggest.h"
#include "race/UITutorialRace.h"
#include "track/CarEffects.h"
#include "track/Track.h"
#include "ui/Art.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SceneHooks.h"
#include "ui/Sounds.h"
#include "ui/widgets/UIButton.h"

namespace {

/// The result page is a screen's, opened by its template's name.
constexpr std::string_view ResultPage = "PageRaceResult";

constexpr std::array RaceMusic{"automaticresponse", "callingyouout", "hallelujahpeppers", "scare",
                               "waterrace",         "timeforaction", "befaster"};
constexpr std::array ChaseMusic{"waterrace", "timeforaction", "befaster"};

/// Loaded behind the loading screen, so that no sound holds up a frame of the race.
constexpr std::array RaceSounds{"readygo",     "finallap",     "booston",     "pedalon", "pedaloff",
                                "getgoldtiny", "getgold",      "getblue",     "getfuel", "getthunder",
                                "boost",       "extreamaccel", "nicedriving", "hitcar",  "hitground",
                                "abalone0",    "abalone1",     "break",       "flyitem", "sportsfreak"};

constexpr float FieldBuiltProgress = 0.8f;
/// Each slides across the view for 1.6 s.
constexpr int SideMessagesAtOnce = 2;
constexpr std::array PolicePaces{0.47f, 0.49f};
constexpr int16_t GuidedTrackID = 1;
constexpr int GuidedBelowLevel = 3;

constexpr float SunIntensity = 1.5f, RainIntensity = 1, MoonIntensity = 0.8f;
constexpr float BloomDimming = 0.95f;
constexpr float ShadowBias = 0.5f;
constexpr float SunFlarePitch = -16;
constexpr float NightFlareScale = 65;

constexpr float RAINY_TEX_GAP = 0.06f;

Ref<SceneObject> FindRoot(std::string_view name) {
    // Looks at the top level of the active scene and not at children; callers have to test for an
    // empty result.
    for (const Ref<SceneObject> root : Scenes::ActiveRoots())
        if (root->Name() == name) return root;
    return {};
}

/// Degrees by which a track turns its glint away from the usual right angle to the sun.
float FlareTurn(std::string_view trackName) {
    return trackName.starts_with("License") ? -20 : trackName.starts_with("Stego") ? 40 : 0;
}

void Preload(std::string_view voice, int& variant, int variants) {
    // A negative index means that none has been chosen yet; a choice made earlier is kept. All
    // variants are cached all the same, so for 3 variants the sounds ending in 0, 1 and 2 are
    // loaded.
    if (variant < 0) variant = Random::Range(0, variants);
    for (int turn = 0; turn < variants; ++turn) Sounds::Caching(fmt::format("{}{}", voice, turn));
}

}  // namespace

// Runs in stages with frames in between, so that the loading screen can go on drawing. Later
// stages lean on earlier ones: the cars come before the traced car, and the traced car before the
// steps that enable and prepare cars.
Routine Race::SetUp() {
    SetEnabled(false);
    track = Track::single;
    if (const auto camera = Camera::Main()) camera->clearMode = ClearMode::Sky;
    if (!curRaceInfo || !track) co_return GiveUp();
    if (curRaceInfo->suggestID > 0 && SceneChange::Changing()) co_await SceneChange::Suggest(curRaceInfo->suggestID);

    const auto flares = Scenes::LoadAsync("Flares", SceneMode::Additive);
    // Both the flare scene and the data tables must be in before anything is built. The scene is
    // added to the track's, which stays loaded.
    co_await Until([flares] { return flares->IsDone() && Data::loadFinish; });
    co_await NextFrame();

    // Comes before the queues are set, so that they reach the rainy copy of the road's material,
    // which by then has replaced the dry one.
    if (isRainy) StartRainy();
    SetQueue_Debug();
    // Has to come before the count, as an exclusive replay swaps the field for one ghost: of six
    // racers listed, one is then counted.
    PrepareReplay();
    totalCarCreate = static_cast<int>(curRaceInfo->racer.size()) + curRaceInfo->trafficCarCnt +
                     curRaceInfo->bonusCarCnt + curRaceInfo->thunderCar;
    co_await _create_racer();
    const auto hasNoCar = [](const std::shared_ptr<Racer>& racer) { return racer && !racer->car; };
    // One racer without a car is enough to call the race off.
    if (!curRaceInfo->myRacer() || std::ranges::any_of(curRaceInfo->racer, hasNoCar)) co_return GiveUp();

    const bool isReplay = curRaceInfo->replayUsage == ReplayUsage::Exclusive;
    // A replay is watched without bonus cars, traffic or third-party ghosts, and below without
    // pickups on the road.
    if (!isReplay) {
        co_await _create_bonus_cars();
        co_await _create_traffic_cars();
        _create_thirdparty_ghost();
    }
    SceneChange::SetProgress(FieldBuiltProgress);
    co_await NextFrame();

    cam->track = track;
    _set_trace_car(curRaceInfo->myRacer()->car);
    // Made now so that _OnCheckMsg finds a hidden board to reuse and need not build one at the end
    // of a lap.
    lapBoard = SceneObject::Create("MsgLapTime")->AddComponent<TrackMsg>();
    lapBoard->KeepLapBoard();
    TrackMsg::KeepSideMessages(SideMessagesAtOnce);
    if (headup) headup->MakeRoom();
    if (booster) Graphic::BuildAhead(*booster->Owner());
    handle->BuildPushAhead();
    for (const Ref<HeadupRival> rival : {rivalA, rivalB})
        if (rival) rival->MakeRoom();
    for (const Ref<GoldMeasure> counter : {goldMeasure, goldCarMeasure})
        if (counter) counter->MakeRoom();
    if (criminalCar) CastChase();
    LoadSounds();
    if (Particles::single) Particles::single->MakeReady();
    if (!isReplay) {
        dropitems->BuildScenario(curRaceInfo->groundGold, curRaceInfo->groundBlue);
        MakeLadenFlights();
    }
    EnableCars();
    _SortCar();
    // Goes before SetUpFlares, which takes the sun's direction from the light found here.
    SetUpLight();
    evtMgr = World::FindFirst<TrackEventMgr>();
    // A manager that declines to start is forgotten, so a test for null is enough from here on.
    if (evtMgr && !evtMgr->OnStart()) evtMgr = nullptr;
    SetUpFlares();
    handle->Owner()->SetActive(true);
    minimap->Prepare();
    AddOverlays();
    StartMusic();
    MeasureMenuButton();
    PrepareCars();
    cam->StartEmmitor(isRainy ? "Rain" : track->offroad ? "Dust" : "Leaf");

    // Opened once behind the loading screen, so that the finish has nothing left to load.
    const Ref<SceneObject> opened = PageMgr::Add(ResultPage);
    const Ref<Page> result = opened ? opened->GetComponent<Page>() : nullptr;
    // The handle's arrows, which first show in the middle of the race, are drawn in this frame too, under the loading
    // screen, so that their meshes and the rasteriser's code for their look are made now.
    handle->ShowArrowsUnlit(true);
    // This frame has to pass between opening and closing: hidden again at once, the page and the
    // arrows would never be drawn.
    co_await NextFrame();
    handle->ShowArrowsUnlit(false);
    if (result) result->ClosePage();
    // The display shows more of itself from the start on: its speedometer, its gauges, its counters.
    if (const Ref<PageRace> page = Page::Obj<PageRace>())
        if (const Ref<Canvas> canvas = Canvas::RootOf(page->Owner())) canvas->KeepRoomToGrow();

    co_await AllReadyToStart();
}

/// Without its cars there is no race to run: the loading screen lifts on a box that leads back to the lobby.
void Race::GiveUp(const std::string& textKey) {
    // Ends the set-up and whatever else this object has running, so that nothing goes on building
    // behind the box.
    StopAllRoutines();
    SceneChange::SetProgress(1);
    if (const auto box = PageMgr::Add<PageMsgBox>())
        box->SetConfirm("TEXT_CINDER_VAULT", textKey, [] { PageMgr::LoadScene("Main"); }, true);
}

void Race::CastChase() {
    criminalCar->InitCriminal();
    // Racer 0 is passed over and racers 1 and 2 become the police, at 0.47 and 0.49. A chase thus
    // needs at least three racers; with fewer, at() throws.
    for (size_t i = 0; i < PolicePaces.size(); ++i) curRaceInfo->racer.at(i + 1)->car->InitPolice(PolicePaces[i]);
    criminalCarHP->Register(criminalCar);
    LoadRadio();
}

void Race::LoadSounds() {
    for (const char* sound : RaceSounds) Sounds::Caching(sound);
    Preload("startboost", idxSoundStartBoost, MAX_SOUND_START_BOOST);
    Preload("overtaking", idxSoundOverTaking, MAX_SOUND_OVER_TAKING);
    Preload("finish", idxSoundFinish, MAX_SOUND_FINISH);
}

void Race::EnableCars() {
    const bool isRelay = curRaceInfo->isTagRace();
    // In a relay the player's waiting cars stay switched off and only the traced one of the team
    // runs; rivals are enabled in any case.
    for (const Ref<CarDriving> car : sorted) car->SetEnabled(!isRelay || !car->isMyTeam || car == traceCar);
}

void Race::SetUpLight() {
    const Ref<SceneObject> sun = FindRoot("_Light");
    // Without a light mainLight stays unset, and SetUpFlares then reckons with a yaw of 0.
    if (!sun || !sun->GetComponent<Light>()) return;

    const AccountOption& option = *AccountData::Option();
    mainLight = sun->GetComponent<Light>();
    Light& light = *mainLight;
    light.SetEnabled(true);
    light.shadowStrength = 1;
    light.shadowBias = ShadowBias;
    light.shadowResolution = option.getShadow() > AccountOption::MID ? ShadowResolution::Medium : ShadowResolution::Low;
    if (isNight) {
        light.shadows = false;
        light.intensity = MoonIntensity;
        // Replaces the mask, so that by night this light falls on the MyCar layer alone; by day
        // the layers are added to those it already has.
        light.cullingMask = 1u << Layers::MyCar;
        return;
    }
    light.shadows = option.getShadow() == AccountOption::MID || option.getShadow() == AccountOption::HIGH;
    // Bloom brightens the picture, so the light gives a little back: 1.5 becomes 1.425 in the sun
    // and 1 becomes 0.95 in the rain.
    light.intensity = (isRainy ? RainIntensity : SunIntensity) * (option.isUseBloom() ? BloomDimming : 1);
    light.cullingMask |= 1u << Layers::Item | 1u << Layers::MyCar;
    if (isRainy) light.color = track->lightRainy;
}

void Race::SetUpFlares() {
    LensFlareMgr& flares = *LensFlareMgr::single;
    const float sunYaw = mainLight ? mainLight->Owner()->EulerAngles().y : 0;
    // With the sun's yaw at 30 the glint lies at 120, or at 100 on a track whose name starts with
    // License. _OnFlare compares the car's direction with the result, flattened to the ground.
    const float glintYaw = sunYaw + 90 + FlareTurn(curRaceInfo->trackName);
    bestFlareDir = (Quaternion::Euler(0, glintYaw, 0) * Vector3::Forward).XZ();

    if (curRaceInfo->difficulty == ETrackDifficulty::Day) {
        // The light's yaw is the way its rays travel, so the sun itself is seen the opposite way,
        // 180 degrees round.
        flares.CreateFlare("distantsun", Quaternion::Euler(SunFlarePitch, sunYaw + 180, 0) * Vector3::Forward);
    } else if (isNight) {
        objFlareNight = flares.CreateFlare("iceworld", cam->Owner(), Vector3::Forward, "forNight");
        lensFlareNight = objFlareNight->GetComponent<LensFlare>();
        lensFlareNight->globalScale = NightFlareScale;
        // Starts hidden, which is the state from which _OnFlareNight plans its first appearance.
        objFlareNight->SetActive(false);
    }
    objFlare = flares.CreateFlare("scifired");
    lensFlare = objFlare->GetComponent<LensFlare>();
    objFlare->SetActive(false);
    // The boost flares are made ready here, so that the first boost does not have to build them.
    for (const char* boost : {CarEffects::StartBoostFlare, CarEffects::BoostFlare})
        flares.MakeReady(boost, CarEffects::BoostFlareReason);
}

void Race::AddOverlays() {
    const RaceInfo& info = *curRaceInfo;
    // A tutorial or a story race gets its own overlay and nothing else. In other races the guide
    // and the suggestion are independent, and both may appear.
    if (info.isTuto()) {
        Owner()->AddComponent<UITutorialRace>();
    } else if (info.isStoryRace()) {
        Owner()->AddComponent<UIStoryRace>();
    } else {
        // The control setting is stored for each race type, with 0 as the default; the guide is
        // for that setting, on track 1, below level 3.
        const bool drivesByHand = LocalSetting::GetInt(LSType::ControlType, 0, ToInt(info.type)) == 0;
        if (info.trackInfo->m_sID == GuidedTrackID && drivesByHand && AccountData::Level() < GuidedBelowLevel)
            Owner()->AddComponent<UITutorialGuideRace>();
        if (info.suggestID > 0) {
            suggestion = Owner()->AddComponent<UIRaceSuggest>();
            suggestion->Init(suggestPanel);
        }
    }
}

void Race::StartMusic() {
    if (isPoliceSupport) return Sounds::PlayMusic(ChaseMusic[Random::Range(0, int{ChaseMusic.size()})], true);
    if (curRaceInfo->isTagRace()) return Sounds::PlayMusic("herotagin", false);

    constexpr int count = RaceMusic.size();
    // The first race starts at a random title and later ones go through the list in order,
    // wrapping from 6 to 0 with 7 titles. Chases and relays return earlier and do not move the
    // index.
    raceMusic = raceMusic < 0 ? Random::Range(0, count) : (raceMusic + 1) % count;
    Sounds::PlayMusic(RaceMusic[raceMusic], true);
}

/// The event system sleeps during a race, so the race reads this button itself, in an area twice its size.
void Race::MeasureMenuButton() {
    uiButton = btnMenu->GetComponent<UIButton>();
    const Camera& screenCamera = *Page::Mgr()->canvas->GetCamera();
    // Starting from infinity on both sides lets the first corner set both bounds, and taking
    // minima and maxima makes the order of the corners irrelevant.
    Vector2 low = Vector2::One * Math::Infinity, high = -low;
    for (const Vector3 corner : btnMenu->GetRect()->WorldCorners()) {
        const Vector2 point = screenCamera.WorldToScreen(corner).XY();
        low = Vector2::Min(low, point);
        high = Vector2::Max(high, point);
    }
    // Half the size is added on each side: a button of 100 x 60 pixels gets margins of 50 and 30
    // and an area of 200 x 120.
    const Vector2 margin = (high - low) / 2;
    menuRect = Rect::FromCorners(low - margin, high + margin);
    Log::Info("Menu button: {:.0f} x {:.0f} at {:.0f}, {:.0f}", menuRect.width, menuRect.height, menuRect.x,
              menuRect.y);
}

void Race::PrepareCars() {
    for (const Ref<CarDriving> first : sorted)
        for (Ref<CarDriving> car = first; car; car = car->nextTagin) {
            if (const Ref<CarRendering> look = car->render.As<CarRendering>()) look->OnReady();
            car->PrepareBoost();
            // A car with a pickup fades once it is taken, and a ghost once its record runs out.
            if (car->laden || car->identity == CarDriving::Identity::Ghost) car->PrepareFade();
        }

    using enum CarDriving::Identity;
    if (traceCar->identity == AI ||
        (traceCar->identity == Control && curRaceInfo->type == Tolvenmark::ERaceType::Normal))
        traceCar->PrepareRecord();
}

void Race::StartRainy() {
    const Ref<SceneObject> road = FindRoot("_Road");
    const auto renderer = road && road->ChildCount() > 0 ? road->Child(0)->GetComponent<MeshRenderer>() : nullptr;
    // Returning here leaves sharedRoad empty, which OnRainy takes as a sign that there is nothing
    // to animate.
    if (!renderer) return Log::Warning("The track has no road for the rain to fall on");

    // The names run from RainyOnRoad00, or RainyOffRoad00 on an offroad track, with a number of
    // two digits.
    for (size_t i = 0; i < texRainy.size(); ++i)
        texRainy[i] = Art::Texture(fmt::format("Rainy{}Road{:02}", track->offroad ? "Off" : "On", i));

    // The dry material is an asset that later races share, so the whole road takes a copy.
    const MaterialPtr dry = renderer->SharedMaterial();
    sharedRoad = dry->Copy();
    // Hidden pieces are included, or they would show a dry road when they are switched on. Only
    // slots that hold the dry material are exchanged; a piece's other materials stay.
    for (const Ref<MeshRenderer> piece : road->GetComponentsInChildren<MeshRenderer>(true)) {
        std::vector<MaterialPtr> materials = piece->SharedMaterials();
        std::ranges::replace(materials, dry, sharedRoad);
        piece->SetSharedMaterials(std::move(materials));
    }
    // The wet surface is found by the dry texture's name: Asphalt would become Asphalt(65) by day
    // and Asphalt(100) at night.
    if (const TexturePtr surface = dry->MainTexture())
        sharedRoad->SetMainTexture(Art::Texture(surface->name + (isNight ? "(100)" : "(65)")));
    if (!isNight && track->roadCubemapRainy) sharedRoad->SetTexture("_Cube", track->roadCubemapRainy);
    // Puts the first ripple picture on at once, without waiting for OnRainy.
    _set_rainy_tex();
}

void Race::_set_rainy_tex() {
    // Static, so that the name is looked up once and not at each change of picture.
    static const PropertyId ripples("_BumpMap");
    // Steps on before use and wraps round at the end, so the pictures repeat for as long as it
    // rains.
    idxTexRainy = (idxTexRainy + 1) % static_cast<int>(texRainy.size());
    sharedRoad->SetTexture(ripples, texRainy[idxTexRainy]);
    changedRainy = Time::Level();
}

void Race::OnRainy() {
    // Changes the picture at most once in 0.06 s, about 16 times a second, however fast the frames
    // come.
    if (sharedRoad && Time::Level() - changedRainy > RAINY_TEX_GAP) _set_rainy_tex();
}
