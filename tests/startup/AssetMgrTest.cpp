/*
 * Checks the asset registry in both its modes, and the audio player that takes its clips from it.
 * In local mode one call loads everything; in bundle mode address lists say which pack holds an
 * asset, and lookups succeed once that pack has been added. The order there is fixed: mount the
 * lists, set the bundle flag, load the scene that brings the registry, then add packs. The audio
 * tests load locally first and step the world by set times to let sounds end or fall due.
 */
#include "startup/AssetMgr.h"

#include <gmock/gmock.h>

#include "data/Data.h"
#include "data/LocalSetting.h"
#include "data/STR.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Content.h"
#include "engine/assets/Pack.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "startup/Audio.h"
#include "support/Allocations.h"
#include "support/WorldTest.h"

namespace {

/// Some tests mount a list of addresses of their own, which stands over the shipped one until every pack goes.
class AssetMgrTest : public WorldTest {
protected:
    ~AssetMgrTest() override { AssetLibrary::UnmountAll(); }
};

TEST_F(AssetMgrTest, LoadsEverythingAtOnceInLocalModeAndStaysTheOnlyOne) {
    AssetMgr::LoadLocal();
    const Ref<AssetMgr> first = AssetMgr::obj;
    EXPECT_EQ(Data::GetProgress(), 1);
    EXPECT_FALSE(STR::forLauncher);
    // Audio is found whatever the case of its name, but fonts below need the exact case, and a
    // clip's name finds no texture.
    EXPECT_EQ(first->GetAudio("SunnyDay")->name, "sunnyday");
    EXPECT_FALSE(first->GetTexture("sunnyday"));
    EXPECT_TRUE(first->GetFont("ethnocentric"));
    EXPECT_FALSE(first->GetFont("Ethnocentric"));

    Scenes::Load("PackAssetMgr");
    Step(2);
    // After the scene has loaded and two frames have passed, the first registry must be the one
    // left, with its progress still complete.
    EXPECT_EQ(World::FindAll<AssetMgr>(), std::vector{first});
    EXPECT_EQ(Data::GetProgress(), 1);
}

TEST_F(AssetMgrTest, OffersOnlyWhatTheAddedPacksHold) {
    MountBuiltInContent();
    // Of the three UI lines two are reported, yet Toast must still lead to ui.pack: neither its
    // extra field nor the later TOAST line may spoil the entry.
    AssetLibrary::Mount(
        Pack::FromBytes("lists", Pack::Zip({{"text/address.UIs", "Toast:ui.pack:spare\nbroken\nTOAST:x\n"},
                                            {"text/address.textures", "Flag:ui.pack\n"}})));
    AssetMgr::useBundle = true;
    Scenes::LoadNow("BundleAssetMgr");
    EXPECT_EQ(errors.Take("asset address"), 2);
    const Ref<AssetMgr> registry = AssetMgr::obj;
    // The address is known by now, but its pack has not been added, so both ways of asking come
    // back empty.
    EXPECT_FALSE(registry->InstantiateUI("Toast") || registry->GetUIAsync("Toast"));

    const std::string toast = TemplateExpander({}, {}).Expand(Node::ParseYaml("Toast: {}", "")).ToBinary();
    // The flag's width tells two packs of the same name apart: after the second call a width of 2
    // proves that the newer pack replaced the older.
    const auto addPack = [&](int flagWidth) {
        const std::string flag = Texture(Bitmap(flagWidth, 1)).Encode();
        AssetMgr::AddBunle("ui.pack",
                           Pack::FromBytes("ui.pack", Pack::Zip({{"template/Toast", toast}, {"texture/Flag", flag}})));
    };
    addPack(1);
    EXPECT_TRUE(registry->GetUIAsync("toast"));
    // The lookup ignores case, but the new object is named exactly as the caller wrote it.
    EXPECT_EQ(registry->InstantiateUI("toAST")->Name(), "toAST");
    EXPECT_EQ(registry->GetTexture("FLAG")->Width(), 1);
    addPack(2);
    EXPECT_EQ(registry->GetTexture("flag")->Width(), 2);
    AssetMgr::ClearBundle();
    EXPECT_FALSE(registry->GetTexture("flag"));
}

/// The registry's misses, which the debug log shows in red.
class AssetMissTest : public AssetMgrTest {
protected:
    std::vector<std::string> warnings;

private:
    // Declared after the list it writes to, so it is destroyed first and no late line can reach a
    // dead vector.
    Log::Tap tap{[this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    }};
};

TEST_F(AssetMissTest, LocalLookupsWriteWhatIsMissingInRed) {
    AssetMgr::LoadLocal();
    const Ref<AssetMgr> registry = AssetMgr::obj;
    // Both lookups run, because the first one yields nothing, and so both leave their warning.
    EXPECT_FALSE(registry->GetTexture("Nowhere") || registry->GetUIAsync("SysMsg"));
    EXPECT_EQ(AssetMgr::GetTextAsset("xls.Nowhere"), "");
    EXPECT_THAT(warnings, testing::IsSupersetOf({STR::RED("Can not found texture 'Nowhere'"),
                                                 STR::RED("Cannot async load 'SysMsg'(Not using bundle mode)"),
                                                 STR::RED("Cannot found TextAsset 'xls.Nowhere'")}));
}

TEST_F(AssetMissTest, APackWithoutTheAddressedAssetIsWrittenInRed) {
    MountBuiltInContent();
    AssetLibrary::Mount(Pack::FromBytes("lists", Pack::Zip({{"text/address.textures", "Gone:ui.pack\n"}})));
    AssetMgr::useBundle = true;
    Scenes::LoadNow("BundleAssetMgr");
    // The list sends Gone to ui.pack, which is present but holds only another asset; the warning
    // then names the pack as well.
    AssetMgr::AddBunle("ui.pack", Pack::FromBytes("ui.pack", Pack::Zip({{"text/Other", "other"}})));
    EXPECT_FALSE(AssetMgr::obj->GetTexture("Gone"));
    EXPECT_THAT(warnings, testing::Contains(STR::RED("Can not found Gone from ui.pack")));
}

class AudioTest : public WorldTest {
protected:
    AudioTest() { AssetMgr::LoadLocal(); }
    static Ref<Audio> MakeAudio() { return SceneObject::Create("Audio")->AddComponent<Audio>(); }
};

TEST_F(AudioTest, ReusesFinishedSources) {
    // With no player in the world there is no source to play on, so the result is null.
    EXPECT_FALSE(Audio::Play("click", 1));
    MakeAudio();
    const auto click = Audio::Play("click", 0.5f), fanfare = Audio::Play("levelup", 1), other = Audio::Play("click", 1);
    Audio::PlayDelayed(0.5f, "stamp", 1.2f);
    // By 0.55 s both clicks have ended while the fanfare still sounds. The stamp, due at 0.5 s,
    // therefore takes over the first click's source, and the second one lies disabled.
    StepSeconds(0.55f);
    EXPECT_EQ(click->Clip()->name, "stamp");
    EXPECT_EQ(click->volume, 1.2f);
    EXPECT_TRUE(click->IsPlaying() && fanfare->IsPlaying());
    EXPECT_FALSE(other->Enabled());
    // An unknown sound hands back the free source without occupying it, so the next click gets the
    // same one.
    EXPECT_EQ(Audio::Play("no such sound", 1), other);
    EXPECT_EQ(Audio::Play("click", 1), other);
}

TEST_F(AudioTest, APlayerHasRoomForTheEffectsOfARaceAtOnce) {
    const Ref<Audio> audio = MakeAudio();
    Audio::Play("click", 1);
    // The first sound and the wait let any one-time setup happen before the counts are taken.
    StepSeconds(2);
    const size_t sources = audio->Owner()->GetComponents<AudioSource>().size();
    // Sized before the allocation count is read, so that the list itself does not add to it.
    std::vector<Ref<AudioSource>> playing(12);
    const int64_t before = AllocationCount();
    for (Ref<AudioSource>& source : playing) source = Audio::Play("click", 1);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(audio->Owner()->GetComponents<AudioSource>().size(), sources);
    for (const Ref<AudioSource> source : playing) EXPECT_TRUE(source && source->IsPlaying());
}

TEST_F(AudioTest, AVoiceWaitsForItsMomentMakingNothing) {
    const Ref<Audio> audio = MakeAudio();
    Step();
    const int64_t before = AllocationCount();
    // Queued with the later sound first, which shows that the due time decides and not the order
    // of the calls.
    Audio::PlayDelayed(0.3f, "stamp", 1);
    Audio::PlayDelayed(0.1f, "levelup", 1);
    Step();
    EXPECT_EQ(AllocationCount(), before);
    StepSeconds(0.15f);
    const auto playing = [&](const char* name) {
        return std::ranges::any_of(audio->Owner()->GetComponents<AudioSource>(), [&](const Ref<AudioSource>& source) {
            return source->IsPlaying() && source->Clip()->name == name;
        });
    };
    EXPECT_TRUE(playing("levelup"));
    EXPECT_FALSE(playing("stamp")) << "before its time";
    StepSeconds(0.2f);
    EXPECT_TRUE(playing("stamp"));
}

TEST_F(AudioTest, TakesUpStoppedMusicWhereItWas) {
    LocalSetting::SetFloat(LSType::AccountOpt_Music, 0.4f);
    const Ref<Audio> audio = MakeAudio();
    Audio::PlayMusic("sunnyday", true);
    EXPECT_EQ(audio->asMusic->volume, 0.4f);
    Audio::SetMusicTime(13);
    Step(30);
    Audio::StopMusic();
    Step(30);
    EXPECT_FALSE(Audio::IsMusicPlaying());
    Audio::RecoverMusic();
    Step(30);
    // Steps are a sixtieth of a second: 13 plus 30 steps before the stop and 30 after the recovery
    // make 14, and the 30 silent steps add nothing.
    EXPECT_NEAR(Audio::GetMusicTime(), 14, 0.01f);

    Audio::PlayMusic("sunnyday", false);
    EXPECT_TRUE(Audio::IsMusicPlaying() && Audio::GetMusicTime() == 0 && !audio->asMusic->loop);

    // At volume zero a request is dropped: the old clip stays in place and a sound effect gets no
    // source.
    audio->musicVolume = audio->soundVolume = 0;
    Audio::PlayMusic("worldgp", true);
    EXPECT_EQ(audio->asMusic->Clip()->name, "sunnyday");
    EXPECT_FALSE(Audio::Play("click", 1));
}

TEST_F(AudioTest, StaysWithTheNewestPlayerWhenAnOlderOneGoes) {
    const Ref<Audio> older = MakeAudio(), newer = MakeAudio();
    // The older player's end must not clear the shared pointer, which by then belongs to the newer
    // one.
    DestroyImmediate(older->Owner());
    EXPECT_EQ(Audio::single, newer);
}

}  // namespace
