/*
 * Checks how a car looks and sounds: its paint, covers, fading, shadow, lamps and engine, and
 * which shader programs a race links. Most tests build a DressedRace, add painted cars to it and
 * run it for a while before they read materials and transforms. Several tests of a lone car or its
 * sound load the local assets and step the world themselves. Where an effect has to be reused, the
 * allocation count is taken before and after the call that starts or ends it.
 */
#include <set>

#include "account/AccountData.h"
#include "account/AccountDataServices.h"
#include "account/AccountOption.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/LocalSetting.h"
#include "engine/audio/AudioClip.h"
#include "engine/effects/LineRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "fx/CarSound.h"
#include "fx/DressedRace.h"
#include "support/Allocations.h"
#include "support/RenderTest.h"

namespace {

using enum CarDriving::Identity;
using CarLookTest = WorldTest;

// The paint shows 0.8 of the colour asked for, so 1, 0.5, 0 reads back from the material as 0.8,
// 0.4, 0.
constexpr Color orange{1, 0.5f, 0}, shownOrange{0.8f, 0.4f, 0};

std::string ShaderOf(const MaterialPtr& material) { return material->GetShader()->name; }

// Makes a painted car outside a race and without a cubemap, so a repaint on it moves on only with
// the world's own steps.
Ref<CarRendering> GarageCar() {
    AssetMgr::LoadLocal();
    const Ref<CarRendering> look = AssetMgr::obj->InstantiateCar("Flint_hd")->AddComponent<CarRendering>();
    look->SetColor(orange, nullptr);
    return look;
}

// Walks the ids from 1 to 99 and skips those without a row, so the table's ids may have gaps.
TEST_F(CarLookTest, EveryCarOfTheTableHasTwoBodiesAlikeFourWheelsItsLampsAndIcons) {
    AssetMgr::LoadLocal();
    int cars = 0;
    for (int16_t id = 1; id < 100; ++id) {
        const auto* row = Data::Car().GetCarInfo(id);
        if (!row) continue;
        ++cars;
        SCOPED_TRACE(row->m_strIcon);
        const Ref<SceneObject> race = AssetMgr::obj->GetCarTemplate(row->m_strIcon);
        // The one component is the CarPhysic fetched on the next line; a CarRendering is added
        // only once a car has been instantiated.
        ASSERT_EQ(race->OwnedComponents().size(), 1u);
        const CarPhysic& model = *race->GetComponent<CarPhysic>();
        // Lists material names in slot order, so the HD and SD bodies must agree in their
        // materials and in the order of them.
        const auto slots = [&](const char* path) {
            std::vector<std::string> names;
            for (const MaterialPtr& material : race->Find(path)->GetComponent<MeshRenderer>()->SharedMaterials())
                names.push_back(material->name);
            return names;
        };
        EXPECT_EQ(slots("Body/HD"), slots("Body/SD"));
        // The wheels array holds FL, FR, RL and RR in this order. The lamp checks below rely on it
        // when they take wheel 1 for the front and wheel 3 for the rear.
        for (int wheel = 0; const char* name : {"FL", "FR", "RL", "RR"}) {
            const SceneObject& placed = *model.wheels[wheel++].transform;
            EXPECT_EQ(placed.Name(), name);
            // A wheel stands as high as its scale in y, which puts the lowest point of a mesh of
            // radius 1 at height 0.
            EXPECT_FLOAT_EQ(placed.LocalPosition().y, placed.LocalScale().y);
        }
        EXPECT_TRUE(AssetMgr::obj->GetCarTemplate(row->m_strIcon + "_HD")->Find("Body")->GetComponent<MeshRenderer>());
        EXPECT_GT(model.headLight.z, model.wheels[1].transform->LocalPosition().z);
        EXPECT_LT(model.backLight.z, model.wheels[3].transform->LocalPosition().z);
        // The smaller of the two offsets has to pass 0.4, so both lamps are given on the positive
        // x side, well off the middle.
        EXPECT_GT(std::min(model.headLight.x, model.backLight.x), 0.4f);
        // For the icon name Flint these are IconFlint, IconFlint_Color, IconFlintTiny and
        // IconFlintTiny_Color.
        for (const char* suffix : {"", "_Color", "Tiny", "Tiny_Color"})
            EXPECT_TRUE(AssetMgr::obj->GetTexture("Icon" + row->m_strIcon + suffix)) << suffix;
    }
    // Without this count the loop would pass on an empty table, having checked nothing.
    EXPECT_GT(cars, 30);
}

// Both cars are of the same model, so the orange checks fail if the blue of the second car reaches
// a material that the first one uses.
TEST_F(CarLookTest, PaintsBothBodiesOfOneCarAndNoOther) {
    DressedRace race;
    const CarRendering& mine = *race.AddPainted("Flint", AI, 0, orange).render.As<CarRendering>();
    const CarRendering& other = *race.AddPainted("Flint", AI, 30, Color::Blue).render.As<CarRendering>();

    EXPECT_TRUE(IsColor(mine.gradientWax->MainColor(), shownOrange));
    // The values fit 0.25 + c / 4 for each channel: 1 gives 0.5, 0.5 gives 0.375 and 0 gives 0.25.
    EXPECT_TRUE(IsColor(mine.gradientWax->GetColor("_ReflectColor"), {0.5f, 0.375f, 0.25f}));
    EXPECT_EQ(mine.gradientWax->GetTexture("_Cube"), race.track->cubemap);
    EXPECT_EQ(mine.mrBodyHD->SharedMaterials(), mine.mrBodySD->SharedMaterials());
    // Just one of a car's two bodies is active: HD on the first car, SD on the one 30 metres
    // further on.
    EXPECT_TRUE(mine.trBodyHD->ActiveSelf() && !mine.trBodySD->ActiveSelf());
    EXPECT_TRUE(!other.trBodyHD->ActiveSelf() && other.trBodySD->ActiveSelf());
    EXPECT_FALSE(mine.trShadow) << "by day the sun casts the shadow";
}

// Four calls on a car without a body give two error reports between them, and the cover must not
// count as started.
TEST_F(CarLookTest, ACarWithoutBodyIsReportedAndLeftAlone) {
    const Ref<CarRendering> look = SceneObject::Create("Wreck")->AddComponent<CarRendering>();
    look->SetColor(orange, nullptr);
    look->Painting(orange, {});
    look->OnReady();
    look->StartCoverEffect(CoverType::Magma);
    EXPECT_EQ(errors.Take("Can not find car(Wreck) body"), 2);
    EXPECT_EQ(look->coverType, CoverType::None);
}

TEST_F(CarLookTest, ACarWithoutPaintIsStillDressedAndSwept) {
    DressedRace race;
    const Ref<SceneObject> object = AssetMgr::obj->InstantiateCar("Flint");
    // The materials are swapped before the CarRendering exists, so SetColor meets bodies without a
    // paint among their materials and leaves gradient and gradientWax null.
    for (const char* body : {"Body/HD", "Body/SD"})
        object->Find(body)->GetComponent<MeshRenderer>()->SetSharedMaterials(
            {Material::Create("Legacy Shaders/Diffuse")});
    // From here the steps of AddPainted are done by hand, because the bodies had to change between
    // InstantiateCar and SetColor.
    CarDriving& car = race.Enter(object, AI, 0);
    const Ref<CarRendering> added = object->AddComponent<CarRendering>();
    car.render = added;
    CarRendering& look = *added;
    look.SetColor(orange, race.track->cubemap);
    race.Step();
    look.OnReady();
    EXPECT_FALSE(look.gradient || look.gradientWax);

    look.Painting(Color::Blue, {});
    look.StartCoverEffect(CoverType::Inchant);
    // 2.1 seconds outlast both the repaint and the Inchant cover, so each has to end by itself
    // although there is no paint to change.
    race.Run(2.1f);
    EXPECT_FALSE(look.painting);
    EXPECT_EQ(look.coverType, CoverType::None);
    look.StartCoverEffect(CoverType::Magma);
    EXPECT_EQ(ShaderOf(look.coverBody->SharedMaterial()), "Car/MagmaFlow");
}

// By day the option chooses between the sun's shadow and the blob. At night it switches the blob
// itself, and UNKNOWN still gives one.
TEST_F(CarLookTest, ABlobStandsInForTheSunsShadowOnlyWhereTheSunCastsNone) {
    AccountData::Init();
    DressedRace race;
    const Color ambient = race.track->ambientSingle;
    // An empty blob means that none is made. By day its colour is 1 - 0.9 * ambient in each
    // channel, so an ambient of 0.5 gives 0.55; at night it is white.
    const struct {
        bool night;
        uint8_t option;
        std::optional<Color> blob;
    } cases[] = {{false, AccountOption::ON, {}},
                 {false, AccountOption::OFF, Color(1 - 0.9f * ambient.r, 1 - 0.9f * ambient.g, 1 - 0.9f * ambient.b)},
                 {true, AccountOption::UNKNOWN, Color::White},
                 {true, AccountOption::OFF, {}}};
    // The cars stand at 20, 40, 60 and 80 metres, while the trace shows the value before it is
    // raised, 0 to 60.
    for (float metres = 0; const auto& [night, option, blob] : cases) {
        SCOPED_TRACE(metres);
        // Night and the option are set before AddPainted, since the blob is made or left out while
        // the car is being dressed.
        race.race->isNight = night;
        AccountData::Option()->SetValue(AccountOption::EType::Shadow, option);
        const CarRendering& look = *race.AddPainted("Scree", AI, metres += 20, orange).render.As<CarRendering>();
        ASSERT_EQ(static_cast<bool>(look.trShadow), blob.has_value());
        if (blob) EXPECT_TRUE(IsColor(look.materialShadow->MainColor(), *blob));
    }
}

TEST_F(CarLookTest, ACarIsSilentWhenSoundIsOff) {
    AssetMgr::LoadLocal();
    // The volume is 0 before the CarSound is made, so it has to get by without a single source,
    // even when sounds are asked for later.
    LocalSetting::SetFloat(LSType::AccountOpt_Sound, 0);
    const Ref<CarSound> sound = SceneObject::Create("Car")->AddComponent<CarSound>();
    Step();
    sound->State(0.5f, true, true, 0.5f);
    sound->AddSiren();
    sound->Play3D("hitcar", 1);
    sound->Play2D("booston", 3);
    EXPECT_TRUE(sound->Owner()->GetComponents<AudioSource>().empty());
}

// Red starts at once. Green and blue are asked for while it runs, so green is dropped and blue
// follows when red ends after about 2 seconds.
TEST_F(CarLookTest, ARepaintSkipsToTheLastColourAskedForAndEndsWhenHidden) {
    const Ref<CarRendering> look = GarageCar();
    for (const Color color : {Color::Red, Color::Green, Color::Blue}) look->Painting(color, {});
    StepSeconds(1.9f);
    EXPECT_TRUE(IsColor(look->gradient->MainColor(), {0.8f, 0, 0}));
    StepSeconds(0.3f);
    // The colour painted over is red, which shows that green never got onto the car.
    EXPECT_TRUE(IsColor(look->gradient->GetColor("_ColorOld"), {0.8f, 0, 0}));
    EXPECT_TRUE(IsColor(look->gradient->MainColor(), {0, 0, 0.8f}));
    // This is 4.2 seconds in, past the end of the second repaint.
    StepSeconds(2);
    EXPECT_FALSE(look->painting);

    look->Painting(orange, {});
    // No step follows the hiding, so the repaint has to be ended, and the wax given its plain
    // shader, within SetActive itself.
    look->Owner()->SetActive(false);
    EXPECT_EQ(ShaderOf(look->gradientWax), "Legacy Shaders/Reflective/Specular");
    EXPECT_FALSE(look->painting);
}

TEST_F(CarLookTest, APickUpsFlashWearsTheCoverOfTheFirstAndMakesNothing) {
    DressedRace race;
    CarRendering& look = *race.AddPainted("Flint", AI, 0, orange).render.As<CarRendering>();
    look.StartCoverEffect(CoverType::Inchant);
    const MaterialPtr first = look.coverBody->SharedMaterial();
    // An Inchant cover lasts about a second, so 1.2 seconds see it out and the next pick-up starts
    // on a car without a cover.
    race.Run(1.2f);
    for (int pickup = 0; pickup < 2; ++pickup) {
        // Only the start of the cover is counted; the race may allocate in the steps between.
        const int64_t before = AllocationCount();
        look.StartCoverEffect(CoverType::Inchant);
        EXPECT_EQ(AllocationCount(), before);
        EXPECT_EQ(look.coverBody->SharedMaterial(), first);
        race.Run(1.2f);
        EXPECT_EQ(look.coverType, CoverType::None);
    }
}

TEST_F(CarLookTest, ACarsFirstBoostAndPickUpMakeNothingAndEachBoostsLavaStartsAfresh) {
    DressedRace race;
    CarRendering& look = *race.AddPainted("Flint", AI, 0, orange).render.As<CarRendering>();
    const auto cover = [&] { return look.coverBody->SharedMaterial(); };
    MaterialPtr lava;
    for (int boost = 0; boost < 2; ++boost) {
        // The first boost may not allocate either, so the lava's material has to exist by the time
        // the car is dressed.
        const int64_t before = AllocationCount();
        look.StartCoverEffect(CoverType::Magma);
        EXPECT_EQ(AllocationCount(), before) << boost;
        if (!lava) lava = cover();
        EXPECT_EQ(cover(), lava);
        EXPECT_EQ(cover()->GetFloat("_Scroll"), 0) << boost;
        EXPECT_EQ(cover()->GetColor("_Dark").a, 0) << boost;
        EXPECT_EQ(cover()->MainColor().a, 0) << boost;
        // Leaves the lava as a boost would that was under way. The material is shared by both
        // rounds, so the second fails unless StartCoverEffect sets all three values back to 0.
        look.SetFloat("_Scroll", 2.5f);
        look.SetAlpha("_Dark", 0.7f);
        look.SetAlpha("_Color", 0.4f);
        look.EndCoverEffect();
    }
    const int64_t before = AllocationCount();
    look.StartCoverEffect(CoverType::Inchant);
    EXPECT_EQ(AllocationCount(), before) << "the first pick-up";
    EXPECT_NE(cover(), lava);
}

// The sources are counted after a step, when they have been made. Three sounds begun without a
// step between them must all find room there.
TEST_F(CarLookTest, ACarHasRoomForTheSoundsItPlaysAtOnce) {
    AssetMgr::LoadLocal();
    const Ref<CarSound> sound = SceneObject::Create("Car")->AddComponent<CarSound>();
    Step();
    const size_t sources = sound->Owner()->GetComponents<AudioSource>().size();
    sound->Play3D("boost", 1);
    sound->Play3D("hitcar", 1);
    sound->Play2D("booston", 1);
    EXPECT_EQ(sound->Owner()->GetComponents<AudioSource>().size(), sources);
}

// The covers rank Inchant, Magma, InchantInfinity from low to high. A higher one replaces a lower
// one, and a lower one asked for meanwhile is ignored.
TEST_F(CarLookTest, CoversGiveWayOnlyToHigherOnes) {
    DressedRace race;
    CarRendering& look = *race.AddPainted("Flint", AI, 0, orange).render.As<CarRendering>();
    // This is the body's colour under an Inchant cover. It is reached within 0.3 seconds and is
    // shown as given, not at 0.8 like a paint.
    look.coverCarColor = Color::Blue;
    // The second Inchant comes 0.9 seconds into the first and is still on 0.9 seconds later, so an
    // equal cover starts the time afresh. At 1.1 seconds it is over.
    for (int pickup = 0; pickup < 2; ++pickup) {
        look.StartCoverEffect(CoverType::Inchant);
        race.Run(0.3f);
        EXPECT_TRUE(IsColor(look.gradient->MainColor(), Color::Blue));
        race.Run(0.6f);
        EXPECT_EQ(look.coverType, CoverType::Inchant);
    }
    race.Run(0.2f);
    EXPECT_FALSE(look.coverBody->Owner()->ActiveSelf());

    // Magma takes over from the first Inchant and the second is ignored. 1.2 seconds would have
    // ended an Inchant, yet the lava is still on and the body is orange again.
    for (const CoverType type : {CoverType::Inchant, CoverType::Magma, CoverType::Inchant}) look.StartCoverEffect(type);
    race.Run(1.2f);
    EXPECT_EQ(ShaderOf(look.coverBody->SharedMaterial()), "Car/MagmaFlow");
    EXPECT_TRUE(look.coverBody->Owner()->ActiveSelf());
    EXPECT_TRUE(IsColor(look.gradient->MainColor(), shownOrange));

    // InchantInfinity outlasts EndCoverEffect, and the body itself is drawn with Car/Ghost
    // meanwhile.
    look.StartCoverEffect(CoverType::InchantInfinity);
    look.EndCoverEffect();
    EXPECT_EQ(look.coverType, CoverType::InchantInfinity);
    EXPECT_EQ(ShaderOf(look.mrBodySD->SharedMaterial()), "Car/Ghost");
}

// The second boost starts 1 second after the first ended, so whatever the first still has to wind
// up must not take the lava from the second.
TEST_F(CarLookTest, ABoostSoonAfterTheLastKeepsItsLava) {
    DressedRace race;
    CarDriving& car = race.AddPainted("Flint", AI, 0, orange);
    car.physic->boosterFilled = 1;
    car.FireBoost(false);
    race.Run(0.5f);
    car.EndBoost();
    race.Run(1);
    car.physic->boosterFilled = 1;
    car.FireBoost(false);
    race.Run(1.5f);
    // Had the boost itself run out by now, the checks of its cover would say nothing.
    ASSERT_TRUE(car.physic->isBooster);
    EXPECT_EQ(car.render->coverType, CoverType::Magma);
    EXPECT_TRUE(car.render.As<CarRendering>()->coverBody->Owner()->ActiveSelf());
}

TEST_F(CarLookTest, ACarFadesAgainAfterComingBack) {
    DressedRace race;
    CarDriving& car = race.AddPainted("Flint", AI, 0, orange);
    CarRendering& look = *car.render.As<CarRendering>();
    const std::vector<MaterialPtr> plain = look.mrBodyHD->SharedMaterials();
    // The second round repeats the fade with another alpha on the same car, which fails if coming
    // back leaves something of the first behind.
    for (const float alpha : {0.7f, 0.2f}) {
        car.SetTransparent(alpha);
        // A fade gives the real body Car/Ghost and shows a copy of it with the alpha shader. At
        // 0.7 the copy's paint is 0.8, 0.4, 0 with alpha 0.7.
        const Ref<SceneObject> copy = look.trBody->Find("Transparent");
        const MaterialPtr paint = copy->GetComponent<MeshRenderer>()->SharedMaterial();
        EXPECT_TRUE(copy->ActiveSelf());
        EXPECT_EQ(ShaderOf(paint), "Legacy Shaders/Reflective/Specular (Alpha)");
        EXPECT_EQ(paint->MainColor(), shownOrange.WithAlpha(alpha));
        EXPECT_EQ(ShaderOf(look.mrBodyHD->SharedMaterial()), "Car/Ghost");

        // RefreshLOD runs while the car is faded, and must not disturb the materials that coming
        // back restores.
        look.RefreshLOD();
        const int64_t before = AllocationCount();
        car.SetTransparent(1);
        EXPECT_EQ(AllocationCount(), before) << "coming back";
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(look.mrBodyHD->SharedMaterials(), plain);
    }
}

TEST_F(CarLookTest, ACarPreparedToFadeLooksTheSameAndFadesMakingNothing) {
    DressedRace race;
    CarDriving& car = race.AddPainted("Flint", AI, 0, orange);
    CarRendering& look = *car.render.As<CarRendering>();
    const std::vector<MaterialPtr> plain = look.mrBodyHD->SharedMaterials();
    car.PrepareFade();
    // The preparation gets 0.1 seconds to finish before allocations are counted. The copy exists
    // by then, but is hidden, and the body still has its own materials.
    race.Run(0.1f);
    const Ref<SceneObject> copy = look.trBody->Find("Transparent");
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(look.mrBodyHD->SharedMaterials(), plain);

    const int64_t before = AllocationCount();
    car.SetTransparent(0.4f);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->SharedMaterial()->MainColor(), shownOrange.WithAlpha(0.4f));
    EXPECT_EQ(ShaderOf(look.mrBodyHD->SharedMaterial()), "Car/Ghost");
    // The wheels have renderers of their own, so they must fade along with the body.
    for (const Wheel& wheel : car.physic->wheels)
        EXPECT_EQ(ShaderOf(wheel.transform->GetComponent<MeshRenderer>()->SharedMaterial()), "Car/Ghost");
}

TEST_F(CarLookTest, AtNightTheOneSpotLightChangesCarsAndTrailsStayShort) {
    DressedRace race(/*night*/ true);
    const Ref<CarRendering> first = race.AddPainted("Flint", AI, 0, orange).render.As<CarRendering>();
    const Ref<CarRendering> second = race.AddPainted("Scree", AI, 30, orange).render.As<CarRendering>();
    // The light is handed over and not copied: the first car loses it, and it hangs under the
    // second car's trBody.
    first->MakeHeadLight();
    second->InheritHeadLight(first);
    EXPECT_FALSE(first->headLight);
    EXPECT_EQ(second->headLight->Owner()->Parent(), second->trBody);
    EXPECT_TRUE(first->trShadow);

    const LineRenderer& trail = *first->trBody->Find("BackLightTailR")->GetComponent<LineRenderer>();
    race.Run(0.02f);
    // Keeps the address of the points' storage, which would change if the vector had to grow
    // later.
    const Vector3* const room = trail.points.data();
    race.Run(0.5f);
    EXPECT_EQ(trail.points.data(), room) << "a trail grows to its length in the room it has from the start";
    // 6.5 with a margin of 0.6 accepts 6 or 7 points and no other count.
    EXPECT_NEAR(trail.points.size(), 6.5, 0.6) << "a tenth of a second at 60 frames";
    Time::SetScale(0.5f);
    race.Run(0.5f);
    EXPECT_NEAR(trail.points.size(), 6.5, 0.6) << "still a tenth of a real second";
    // With time stopped the trail has to shrink to one point or none, not stay frozen at its
    // length.
    Time::SetScale(0);
    race.Run(0.5f);
    EXPECT_LE(trail.points.size(), 1u);
}

TEST_F(CarLookTest, ARaceLinksTheLateShadersForTheLightOfItsTimeOfDayAlone) {
    const OffscreenGraphics graphics;
    const ShaderPtr window = Shader::Find("Car/Window (Alpha)");
    // A keyword's bit is its place in the shader's list, and 0 means that the shader lacks it. The
    // asserts below rule that out, as a bit of 0 would make the test of unlit combinations empty.
    const auto bitOf = [&](const PropertyId& keyword) {
        const auto found = std::ranges::find(window->keywords, keyword);
        return found == window->keywords.end() ? 0u : 1u << (found - window->keywords.begin());
    };
    const uint32_t shadows = bitOf(Lighting::ShadowsKeyword()), spot = bitOf(Lighting::SpotKeyword());
    ASSERT_NE(shadows, 0u);
    ASSERT_NE(spot, 0u);
    const auto linked = [&] {
        std::set<uint32_t> bits;
        for (const auto& [keywordBits, program] : window->passes.at(0).programs)
            if (program->IsCurrent()) bits.insert(keywordBits);
        return bits;
    };
    const uint32_t combinations = 1u << window->keywords.size();
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        // What the day's race linked may still be there at night, so each round compares with a
        // set taken just before its own race.
        const std::set<uint32_t> before = linked();
        {
            // The constructor alone has to bring the linking about; the race is gone again before
            // the result is read.
            const DressedRace race(night);
        }
        const std::set<uint32_t> after = linked();
        // By day the spot light is never on, and at night the sun's shadows are not. If the unlit
        // bit were 4 of three keywords, combinations 4 to 7 would have to stay as they were and 0
        // to 3 be linked.
        const uint32_t unlit = night ? shadows : spot;
        for (uint32_t bits = 0; bits < combinations; ++bits)
            if (bits & unlit)
                EXPECT_EQ(after.contains(bits), before.contains(bits)) << bits << " is linked for a light never on";
            else
                EXPECT_TRUE(after.contains(bits)) << bits << " would be linked as the race first asks for it";
    }
}

TEST_F(CarLookTest, TheEngineFollowsPedalAndSpeed) {
    AssetMgr::LoadLocal();
    const Ref<CarSound> sound = SceneObject::Create("Car")->AddComponent<CarSound>();
    Step();
    const AudioSource& engine = *sound->asEngine;
    // The rows run in order on one engine. The second and third give the same input, yet the pitch
    // goes from 0.55 to 0.6, so it depends on the calls before. With the pedal down, the place in
    // the clip follows the speed: 0 at 0.1, 5.2 at 0.6 and 14.617 at 1.4.
    const struct {
        float spdRate;
        bool accel;
        const char* clip;
        float seconds, pitch;
    } steps[] = {{0.1f, true, "EngineCar", 0, 1},
                 {0.5f, false, "EngineCar", 14.617f, 0.55f},
                 {0.5f, false, "EngineCar", 14.617f, 0.6f},
                 {0.6f, true, "EngineCar", 5.2f, 1},
                 {0, false, "EngineIdle", 0, 1},
                 {1.4f, true, "EngineCar", 14.617f, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        sound->State(step.spdRate, step.accel, false, 0);
        EXPECT_EQ(engine.Clip(), AssetMgr::obj->GetAudio(step.clip));
        EXPECT_NEAR(engine.GetTime(), step.seconds, 0.01f);
        EXPECT_NEAR(engine.pitch, step.pitch, 0.001f);
    }
    // 600 frames are 10 seconds at top speed, during which the clip's time must never fall back
    // into the gears.
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        sound->State(1, true, true, 0.2f);
        ASSERT_GE(engine.GetTime(), 14.6f) << "top speed stays in the loop";
    }
    EXPECT_EQ(sound->asDrift->Clip(), AssetMgr::obj->GetAudio("Drifting"));

    // Two sounds overlap in each round, and 3 seconds let them end, so the second round has to
    // find the same sources free again.
    for (int round = 0; round < 2; ++round) {
        sound->Play3D("hitcar", 1);
        sound->Play3D("hitcar", 1);
        StepSeconds(3);
    }
    EXPECT_EQ(sound->Owner()->GetComponents<AudioSource>().size(), 5u)
        << "engine, tyres and the one-shots it was made with, reused";
}

// The root mean square of the samples between two times; a constant 100 gives 100. It counts one
// sample to a frame, so the clip must have one channel, and the range must hold at least one frame
// or the division is by zero.
float Loudness(const AudioClip& clip, float fromSeconds, float toSeconds) {
    const auto frame = [&](float seconds) { return static_cast<size_t>(seconds * clip.SampleRate()); };
    double sum = 0;
    for (size_t at = frame(fromSeconds); at < frame(toSeconds); ++at)
        sum += static_cast<double>(clip.Samples()[at]) * clip.Samples()[at];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(frame(toSeconds) - frame(fromSeconds))));
}

TEST_F(CarLookTest, TheEngineChangesGearWhereItIsSoughtAndItsLoopsHaveNoSeam) {
    AssetMgr::LoadLocal();
    const AudioClip& engine = *AssetMgr::obj->GetAudio("EngineCar");
    ASSERT_EQ(engine.Channels(), 1);
    const CarSound::Parts& gears = CarSound::PART_CAR;
    // Leaves out the first part, which has nothing before it, and the last, where the loop begins.
    // The 30 milliseconds just after a change must have less than 0.8 of the loudness before it:
    // 1000 before asks for under 800 after.
    for (size_t gear = 1; gear + 1 < gears.size(); ++gear)
        EXPECT_LT(Loudness(engine, gears[gear] + 0.005f, gears[gear] + 0.035f),
                  0.8f * Loudness(engine, gears[gear] - 0.05f, gears[gear] - 0.02f))
            << "a gear change at " << gears[gear] << " s";
    const float loopStart = gears.back(), quarter = 0.25f;
    ASSERT_GT(engine.Seconds(), loopStart + 4) << "room to play on before the loop is rewound";
    const float steady = Loudness(engine, loopStart, engine.Seconds());
    // Each whole quarter of a second stays within 15 % of the loop's mean, so the jump back to its
    // start makes no step in loudness. A shorter rest at the end is not measured.
    for (float from = loopStart; from + quarter < engine.Seconds(); from += quarter)
        EXPECT_NEAR(Loudness(engine, from, from + quarter), steady, 0.15f * steady) << from;

    for (const char* name : {"EngineIdle", "Drifting", "sirenpolice"}) {
        const std::vector<int16_t>& samples = AssetMgr::obj->GetAudio(name)->Samples();
        std::vector<int> steps;
        for (size_t at = 1; at < samples.size(); ++at) steps.push_back(std::abs(samples[at] - samples[at - 1]));
        // Puts the 99th percentile at its sorted place, index 990 of 1000 steps. The jump from the
        // last sample to the first may be no larger, so it is lost among the steps within the
        // clip.
        std::ranges::nth_element(steps, steps.begin() + steps.size() * 99 / 100);
        EXPECT_LE(std::abs(samples.back() - samples.front()), steps[steps.size() * 99 / 100]) << name;
    }
}

}  // namespace
