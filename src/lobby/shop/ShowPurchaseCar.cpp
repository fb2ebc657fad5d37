/*
 * Plays a timed show for the cars of a pull, with one routine that works from the seconds since
 * the current car began. OnCreate publishes the page in single; OnPullComplete stores the pull
 * there and calls Show, which prepares materials and models and starts Reveal. Reveal calls
 * SetUpCar once for a car and then RevealFrame on each frame. They share idxShow, which indexes
 * carInfoes, carGroups and cars alike, so those lists must stay the same length. Camera, flash,
 * cover colour and glow strength are functions of time alone, so a slow frame does not shift them.
 * OnDispose passes the stored items on.
 */
#include "lobby/shop/ShowPurchaseCar.h"

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/effects/Cloth.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "fx/CarRendering.h"
#include "lobby/PageMain.h"
#include "modes/PageItemList.h"
#include "startup/AssetMgr.h"
#include "startup/Audio.h"
#include "ui/Any.h"
#include "ui/widgets/TextFit.h"
#include "wire/CarRecords.h"
#include "wire/MathV.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(ShowPurchaseCar, Component);

// The words are the text table's, in the player's language.
const char* const ShowPurchaseCar::descByType[6][2] = {
    {"sedan", "REVEAL_TYPE_SEDAN"}, {"opencar", "REVEAL_TYPE_OPENCAR"}, {"supercar", "REVEAL_TYPE_SUPERCAR"},
    {"suv", "REVEAL_TYPE_SUV"},     {"poclane", "REVEAL_TYPE_POCLANE"}, {"truck", "REVEAL_TYPE_TRUCK"}};

// Indexed by grade minus 2, so the seven entries stand for grades 2 to 8; grades 2 and 3 share a
// text, as do 4 and 5.
const char* const ShowPurchaseCar::descByGrade[7] = {
    "REVEAL_GRADE_COMMON",  "REVEAL_GRADE_COMMON", "REVEAL_GRADE_QUALITY", "REVEAL_GRADE_QUALITY",
    "REVEAL_GRADE_SPECIAL", "REVEAL_GRADE_SUPER",  "REVEAL_GRADE_TOP"};

namespace {

// These bounds fix the length of both descByGrade and gradeLooks (8 - 2 + 1 = 7). Widening the
// range without adding entries to both tables would read past their ends.
constexpr uint8_t lowestDescribedGrade = 2, highestDescribedGrade = 8;
constexpr const char* reflection = "GarageB";
constexpr const char* bodyName = "Body";
// A prefix: particle systems whose object name starts with it are left out when SetUpEffect
// redirects the burst to the car's body.
constexpr const char* keepsOwnEmitter = "EffectLight";
constexpr float circlingShareASecond = 0.02f;  // of the turn from -180 to 180 degrees: 7.2 degrees a second

struct GradeLook {
    int year;
    float markX;
};

// Also indexed by grade minus 2: grade 5 reads entry 3, which is year 2017 and a mark at x = 10.
constexpr GradeLook gradeLooks[] = {{2016, 0}, {2017, 12}, {2016, -4}, {2017, 10}, {2016, -8}, {2017, 0}, {2018, 16}};

// Grades outside 2 to 8 give no value rather than a zero, because 0 is itself a real mark
// position, used for grades 2 and 7.
std::optional<GradeLook> LookOf(uint8_t grade) {
    if (grade < lowestDescribedGrade || grade > highestDescribedGrade) return std::nullopt;
    return gradeLooks[grade - lowestDescribedGrade];
}

/// Every material slot of every renderer below it.
void Paint(Ref<SceneObject> object, const MaterialPtr& material) {
    for (const Ref<Renderer> renderer : object->GetComponentsInChildren<Renderer>(/*includeInactive*/ true))
        renderer->SetSharedMaterials(std::vector(renderer->SharedMaterials().size(), material));
}

// Adds to the current alpha instead of deriving it from the reveal's time, so SetUpCar has to put
// the group back to 0 for each car. At 2 a second a group is fully visible after half a second:
// the main text at about 3 s, the sub text at about 3.5 s.
void FadeIn(Ref<CanvasGroup> group) {
    if (group) group->SetAlpha(group->Alpha() + ShowPurchaseCar::FADE_SPEED * Time::Delta());
}

}  // namespace

void ShowPurchaseCar::Describe(::Type<ShowPurchaseCar>& type) {
    type.Field("skybox", &ShowPurchaseCar::skybox)
        .Field("beforeGlow", &ShowPurchaseCar::beforeGlow)
        .Field("glowA", &ShowPurchaseCar::glowA)
        .Field("glowB", &ShowPurchaseCar::glowB)
        .Field("glowC", &ShowPurchaseCar::glowC)
        .Field("glowTextures", &ShowPurchaseCar::glowTextures)
        .Field("effect", &ShowPurchaseCar::effect)
        .Field("worldCamera", &ShowPurchaseCar::worldCamera)
        .Field("cameraTransform", &ShowPurchaseCar::cameraTransform)
        .Field("carTransform", &ShowPurchaseCar::carTransform)
        .Field("titleTransform", &ShowPurchaseCar::titleTransform)
        .Field("fabric", &ShowPurchaseCar::fabric)
        .Field("fabricRenderer", &ShowPurchaseCar::fabricRenderer)
        .Field("light", &ShowPurchaseCar::light)
        .Field("grade", &ShowPurchaseCar::grade)
        .Field("title", &ShowPurchaseCar::title)
        .Field("textCarName", &ShowPurchaseCar::textCarName)
        .Field("textDesciption", &ShowPurchaseCar::textDesciption)
        .Field("cgTotal", &ShowPurchaseCar::cgTotal)
        .Field("cgMain", &ShowPurchaseCar::cgMain)
        .Field("cgSub", &ShowPurchaseCar::cgSub)
        .Field("transparent", &ShowPurchaseCar::transparent)
        .Field("btnSkip", &ShowPurchaseCar::btnSkip)
        .Field("btnConfirm", &ShowPurchaseCar::btnConfirm)
        .Field("preview", &ShowPurchaseCar::preview)
        .Operation("OnClose", &ShowPurchaseCar::OnClose);
}

// The whole pull is kept for OnDispose to hand over, while carInfoes holds just the cars for the
// show. Both must be set before Show, which builds its models from carInfoes.
void ShowPurchaseCar::OnPullComplete(const VItemList& pulled) {
    if (!single) return Log::Error("The reveal of new cars did not load");
    single->itemList = pulled;
    single->carInfoes = pulled.m_listCarInfo;
    single->Show();
}

// Lifecycle

void ShowPurchaseCar::OnCreate() {
    single = this;
    if (title) templateTitle = title->GetText();
    if (carTransform) Any::SetLayer(carTransform->Parent(), Owner()->Layer());
    Page::AddEscape<PageMain>(this, [this] { return OnClose_(); });
}

// single is cleared only if it still points here, so that a page created later keeps its own
// registration. itemList is empty until OnPullComplete has run, and then there is nothing to hand
// over.
void ShowPurchaseCar::OnDispose() {
    if (single == this) single = nullptr;
    Environment::Current().sky = nullptr;
    Audio::PlayMusic("sunnyday", /*loop*/ true);
    if (itemList) PageItemList::AddGainItem(*itemList);
    Page::RemoveEscape<PageMain>(this);
}

void ShowPurchaseCar::OnClose() { Destroy(Owner()); }

bool ShowPurchaseCar::OnClose_() {
    OnClose();
    return true;
}

// Places the camera as it would stand p seconds into a reveal, without running one. An unchanged
// value does nothing.
void ShowPurchaseCar::SetPreview(float p) {
    if (p == preview) return;
    preview = p;
    PlaceCamera(p);
}

// Starting

void ShowPurchaseCar::Show() {
    // A second Show on the same page would otherwise leave two Reveal routines advancing the same
    // idxShow.
    StopAllRoutines();
    // The glow materials change colour and texture during the show, so the page works on its own
    // copies and leaves the originals as they were. ready makes this happen once; later calls go
    // on using the same copies. It has to come before BuildCars, which paints the models with
    // these pointers.
    if (!std::exchange(ready, true))
        for (MaterialPtr* material : {&beforeGlow, &glowA, &glowB, &glowC})
            if (*material) *material = (*material)->Copy();
    Environment::Current().sky = skybox;
    if (worldCamera) worldCamera->SetEnabled(true);
    idxShow = 0;
    if (fabric) {
        fabric->SetEnabled(false);
        fabric->externalAcceleration = Vector3::Zero;
    }
    if (fabricRenderer && !fabricRenderer->SharedMaterials().empty())
        fabricRenderer->SharedMaterials()[0]->SetMainColor(Color::Red);
    if (light) light->shadowStrength = 0;
    BuildCars();
    Audio::StopMusic();
    if (btnSkip) btnSkip->SetActive(true);
    ShowTitle();
    Start(Reveal(), "Reveal");
}

// A single car keeps the title text saved in OnCreate. With several, the counter starts from one:
// idxShow 1 of 3 cars ends in "(2/3)".
void ShowPurchaseCar::ShowTitle() {
    if (!title) return;
    if (carInfoes.size() <= 1) return title->SetText(templateTitle);
    title->SetText(fmt::format("{}({}/{})", STR::Get("UI_0567"), idxShow + 1, carInfoes.size()));
}

// Builds up to five overlapping copies of each car under one group: one in its own paint and four
// wearing a glow material. A copy that cannot be made is still pushed as null, so that position i
// means the same car in each list.
void ShowPurchaseCar::BuildCars() {
    for (const Ref<SceneObject> child : carTransform->Children()) DestroyImmediate(child);
    carGroups.clear();
    cars.clear();
    carsBeforeGlow.clear();
    carsGlowA.clear();
    carsGlowB.clear();
    carsGlowC.clear();
    for (const auto& car : carInfoes) {
        const VDictCarInfo* row = Data::Car().GetCarInfo(car->m_sID);
        const std::string name = row ? row->m_strIcon : "";
        const Ref<SceneObject> group = Any::NewSceneObject(carTransform, name);
        carGroups.push_back(group);
        const auto copy = [&](std::string_view suffix) -> Ref<SceneObject> {
            const Ref<SceneObject> made = AssetMgr::obj ? AssetMgr::obj->InstantiateCar(name + "_hd", group) : nullptr;
            if (!made) return nullptr;
            made->SetName(name + std::string(suffix));
            made->SetActive(true);
            made->SetLocalPosition(Vector3::Zero);
            return made;
        };
        const Ref<SceneObject> origin = copy("(Origin)");
        if (origin) {
            const Ref<CarRendering> rendering = origin->AddComponent<CarRendering>();
            rendering->Init();
            const VDictCarColor* color = Data::Car().GetCarColor(car->m_sCarColorID);
            // AssetMgr::obj needs no check here, since copy returns an object only when it is set.
            // A colour missing from the table falls back to white.
            rendering->SetColor(color ? color->GetColor() : Color::White, AssetMgr::obj->GetTexture(reflection));
        }
        cars.push_back(origin);
        for (auto [list, suffix, material] : {std::tuple{&carsBeforeGlow, "(BeforeGlow)", beforeGlow},
                                              {&carsGlowA, "(GlowA)", glowA},
                                              {&carsGlowB, "(GlowB)", glowB},
                                              {&carsGlowC, "(GlowC)", glowC}}) {
            const Ref<SceneObject> glow = copy(suffix);
            if (glow && material) Paint(glow, material);
            list->push_back(glow);
        }
        Any::SetLayer(group, Owner()->Layer());
    }
}

// The reveal

Routine ShowPurchaseCar::Reveal() {
    // The fade-in lasts 1 / 4 = 0.25 s and runs on unscaled time. The loop ends before alpha is
    // sure to have reached 1, so it is set once more afterwards.
    Audio::PlayMusic("sportsfreak", /*loop*/ false);
    Audio::SetMusicTime(MUSIC_START);
    co_await NextFrame();
    for (float e = 0; e < 1 / FADE_IN_SPEED; e += Time::UnscaledDelta()) {
        if (cgTotal) cgTotal->SetAlpha(FADE_IN_SPEED * e);
        co_await NextFrame();
    }
    if (cgTotal) cgTotal->SetAlpha(1);

    while (idxShow < static_cast<int>(carInfoes.size())) {
        // Taken before SetUpCar, so the time spent preparing the car counts towards its 5 s.
        const float start = Time::Level();
        SetUpCar();
        while (true) {
            const float t = Time::Level() - start;
            RevealFrame(t);
            co_await NextFrame();
            // Keeps the inner loop running, so idxShow never moves past the last car and the
            // at(idxShow) lookups stay in range. It also skips the music jump below: the track is
            // rewound only while another car is still to come. Starting at 2 s, the first rewind
            // at 25.34 s falls about 23 s in, during the fifth car.
            if (idxShow + 1 >= static_cast<int>(carInfoes.size())) continue;  // the last stays until it is closed
            if (Audio::GetMusicTime() >= MUSIC_LOOP_END) Audio::SetMusicTime(MUSIC_LOOP_START);
            if (Time::Level() - start > AUTOMATIC_NEXT) break;
        }
        ++idxShow;
        ShowTitle();
    }
}

// Undoes what the previous car's show left behind: glow materials faded to 0, the cover switched
// off and still being pulled, the texts visible. The glow materials are shared by the copies of
// all cars, so resetting their density once is enough.
void ShowPurchaseCar::SetUpCar() {
    if (cgMain) cgMain->SetAlpha(0);
    if (cgSub) cgSub->SetAlpha(0);
    for (size_t i = 0; i < carGroups.size(); ++i) carGroups[i]->SetActive(static_cast<int>(i) == idxShow);
    PlaceCamera(0);
    SetTexts();
    SetUpEffect();
    SetGlowDensity(1);
    eventGlow = eventFabric = eventBright = true;
    effectShown = clothOff = false;
    lastGlowTex = 0;
    elapsedGlowTex = 0;
    if (effect) effect->SetActive(false);
    if (fabric) {
        // The pull has to be cleared before the cover is draped again, or the last car's
        // acceleration would still act on it.
        fabric->externalAcceleration = Vector3::Zero;
        fabric->Drape();
        fabric->SetEnabled(true);
        fabric->Owner()->SetActive(true);
    }
    Audio::PlayDelayed(FABRIC_SOUND_DELAY, "fabric", 1);
}

// Each stage depends on t alone. The event flags are updated after the stage has been written, so
// its end value is applied once even if a long frame jumps over the end: at t = 4.9 the glow is
// still set to 0 and only then stops being updated.
void ShowPurchaseCar::RevealFrame(float t) {
    PlaceCamera(t);
    if (light) light->shadowStrength = std::min(1.f, SHADOW_SPEED * t);
    if (eventBright && transparent) {
        transparent->SetColor({1, 1, 1, FlashAlpha(t)});
        eventBright = FlashAlpha(t) > 0;
    }
    if (eventFabric && fabricRenderer && !fabricRenderer->SharedMaterials().empty()) {
        fabricRenderer->SharedMaterials()[0]->SetMainColor(FabricColor(t));
        eventFabric = t < FABRIC_FADE_A + FABRIC_FADE_B;
    }
    if (eventGlow && t >= START_GLOW) {
        SetGlowDensity(GlowDensity(t));
        CycleGlowTexture();
        eventGlow = t < END_GLOW;
    }
    if (t > PULL_FABRIC && fabric) fabric->externalAcceleration = PULL;
    // The time test must come first: std::exchange sets the flag whenever it is evaluated, and
    // short-circuiting keeps that from happening before 2.25 s. The cover's switch-off below
    // relies on the same order.
    if (t > EFFECT_AT && !std::exchange(effectShown, true)) {
        if (effect) effect->SetActive(true);
        Audio::Play("CompleteAchieve", 1.5f);
    }
    if (t > CLOTH_OFF_AT && fabric && !std::exchange(clothOff, true)) fabric->SetEnabled(false);
    if (t > MAIN_TEXT_AT) FadeIn(cgMain);
    if (t > SUB_TEXT_AT) FadeIn(cgSub);
}

// Red turns to green over the first 0.5 s, then green to black over 1.5 s: t = 0.25 gives (0.5,
// 0.5, 0), t = 1.25 gives (0, 0.5, 0), and from t = 2 it stays black. The factor 2 is 1 /
// FABRIC_FADE_A, so changing that constant alone would make the colour jump.
Color ShowPurchaseCar::FabricColor(float t) {
    if (t < FABRIC_FADE_A) return {1 - 2 * t, 2 * t, 0, 1};
    const float m = std::min(1.f, (t - FABRIC_FADE_A) / FABRIC_FADE_B);
    return {0, 1 - m, 0, 1};
}

// Stays at 1 until 3.25 s and falls to 0 at 4.75 s; at t = 4 it is 1 - 0.75 / 1.5 = 0.5.
float ShowPurchaseCar::GlowDensity(float t) {
    const float m = std::min(END_GLOW, t);
    return 1 - Math::Clamp01((m - START_GLOW_FADE) / LIFE_GLOW_FADE);
}

// The camera swoops down from above the car, then circles it at a steady 7.2 degrees a second.
ShowPurchaseCar::CameraPlace ShowPurchaseCar::CameraAt(float t) {
    const float r = Math::Clamp01(t / MOVING_TIME);
    const float bounce = MathV::RATE_BNC(r);
    CameraPlace place;
    // If both curves end at 1, the swoop finishes at 8 + 172 = 180 degrees, the same bearing as
    // the -180 at which circling starts, so there is no visible jump. At t = 14 the yaw is -180 +
    // 360 * 0.2 = -108. The unclamped interpolation lets the circling go on after the first full
    // turn at 54 s.
    place.yaw = r < 1 ? 8 * MathV::RATE_INC(r) + Math::LerpUnclamped(POS_S_A, POS_E_A, bounce)
                      : Math::LerpUnclamped(-180, 180, (t - MOVING_TIME) * circlingShareASecond);
    const float distance = Math::LerpUnclamped(POS_S_D, POS_E_D, bounce);
    const float height = Math::LerpUnclamped(POS_S_H, POS_E_H, bounce);
    const float radians = place.yaw * Math::DegToRad;
    place.position = {std::sin(radians) * distance, height, std::cos(radians) * distance};
    place.lookAt = {0, Math::LerpUnclamped(LOOK_S_H, LOOK_E_H, MathV::RATE_DEC(r)), 0};
    return place;
}

void ShowPurchaseCar::PlaceCamera(float t) {
    if (!cameraTransform) return;
    const CameraPlace place = CameraAt(t);
    cameraTransform->SetLocalPosition(place.position);
    cameraTransform->LookAt(place.lookAt);
}

// Texts

std::string ShowPurchaseCar::Description(std::string_view carType, uint8_t carGrade) {
    std::string type;
    for (char letter : carType) type += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const char* typeKey = "REVEAL_TYPE_UNKNOWN";
    for (const auto& [name, key] : descByType)
        if (type == name) typeKey = key;
    std::string text = STR::Get(typeKey);
    // Each language joins the year to the words in its own way: its own comma, and no capital after it.
    if (const auto look = LookOf(carGrade)) text = STR::Get("REVEAL_YEAR", std::to_string(look->year), text);
    const int clamped = std::clamp<int>(carGrade, lowestDescribedGrade, highestDescribedGrade);
    return text + "\n" + STR::Get(descByGrade[clamped - lowestDescribedGrade]);
}

std::optional<float> ShowPurchaseCar::GradeMarkX(uint8_t carGrade) {
    const auto look = LookOf(carGrade);
    return look ? std::optional(look->markX) : std::nullopt;
}

void ShowPurchaseCar::SetTexts() {
    const VDictCarInfo* row = Data::Car().GetCarInfo(carInfoes.at(idxShow)->m_sID);
    if (!row) return Log::Error("There is no car {}", carInfoes.at(idxShow)->m_sID);
    if (grade) {
        if (AssetMgr::obj)
            grade->SetTexture(AssetMgr::obj->GetTexture(fmt::format("IconCarGradeWhite{}", row->m_byGrade)));
        // A grade without its own place leaves the mark where it stands; the height is kept in
        // either case.
        if (const auto x = GradeMarkX(row->m_byGrade))
            grade->GetRect()->SetAnchoredPosition({*x, grade->GetRect()->AnchoredPosition().y});
    }
    if (textCarName) textCarName->SetText(row->m_strName.Text());
    if (textDesciption) textDesciption->SetText(Description(row->m_strCarType, row->m_byGrade));
}

// Effects

// A long car is shrunk to fit the stand, and the burst streams off its body.
void ShowPurchaseCar::SetUpEffect() {
    const Ref<SceneObject> car = cars.at(idxShow);
    const Ref<SceneObject> body = car ? car->Find(bodyName) : nullptr;
    const Ref<MeshRenderer> skin = body ? body->GetComponent<MeshRenderer>() : nullptr;
    if (!skin || !skin->SharedMesh()) return;
    // The bounds are those of the mesh itself, so a scale already set on the group does not affect
    // the result. A half length of 3 gives 2.4 / 3 = 0.8, while 2 stays at scale 1. Scaling the
    // group shrinks the painted car and its glow copies together.
    const float halfLength = skin->SharedMesh()->LocalBounds().Size().z / 2;
    carGroups.at(idxShow)->SetLocalScale(Vector3::One *
                                         (halfLength > BODY_HALF_LENGTH ? BODY_HALF_LENGTH / halfLength : 1));
    if (!effect) return;
    for (const Ref<ParticleSystem> particles :
         effect->GetComponentsInChildren<ParticleSystem>(/*includeInactive*/ true))
        if (!particles->Owner()->Name().starts_with(keepsOwnEmitter)) particles->EmitFrom(skin);
}

// Only alpha varies; the hues are constants. The painted copies hold these same materials, so one
// call changes them all.
void ShowPurchaseCar::SetGlowDensity(float density) {
    const auto at = [density](Color color) { return color.WithAlpha(density); };
    if (beforeGlow) {
        beforeGlow->SetColor("_Color", at(INCHANT_COLOR));
        beforeGlow->SetColor("_Bright", at(INCHANT_BRIGHT));
    }
    for (const auto& [material, color] : {std::pair{glowA, GLOW_A_COLOR}, {glowB, GLOW_B_COLOR}, {glowC, GLOW_C_COLOR}})
        if (material) material->SetColor("_Color", at(color));
}

// The counter restarts from 0 and moves one texture at a time, so frames set the pace: at 60
// frames a second the texture changes on every second frame, since 2 / 60 = 0.033 s passes the
// 0.03 s gap.
void ShowPurchaseCar::CycleGlowTexture() {
    elapsedGlowTex += Time::Delta();
    if (elapsedGlowTex < GLOW_TEX_GAP || glowTextures.empty() || !beforeGlow) return;
    elapsedGlowTex = 0;
    lastGlowTex = (lastGlowTex + 1) % static_cast<int>(glowTextures.size());
    beforeGlow->SetMainTexture(glowTextures[lastGlowTex]);
}
