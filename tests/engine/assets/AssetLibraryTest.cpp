/*
 * Mounts small packs zipped in memory and checks which assets can be found, when loads finish and
 * when assets are let go. The packs are the library's shared state, which the fixture empties
 * after each test. Damage shows as empty results and as logged errors, counted with errors.Take.
 * The scene tests ask for a change with Scenes::Load, let Step carry it out and watch what the old
 * scene held.
 */
#include "engine/assets/AssetLibrary.h"

#include <gmock/gmock.h>

#include <random>

#include "engine/assets/Content.h"
#include "engine/assets/Pack.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Image.h"
#include "engine/core/Files.h"
#include "engine/core/Node.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/scene/Probe.h"
#include "engine/scene/Scenes.h"
#include "support/Allocations.h"
#include "support/TempFolder.h"
#include "support/WorldTest.h"

namespace {

class AssetLibraryTest : public WorldTest {
protected:
    // Packs left mounted would answer the lookups of the next test in the same process.
    ~AssetLibraryTest() override { AssetLibrary::UnmountAll(); }

    static void Mount(const std::string& name, const std::map<std::string, std::string>& entries) {
        AssetLibrary::Mount(Pack::FromBytes(name, Pack::Zip(entries)));
    }
};

TEST_F(AssetLibraryTest, FindsNamesInAnyCaseAndPrefersTheLatestPack) {
    Mount("a.pack", {{"text/Rules", "old"}, {"text/Credits", "us"}});
    EXPECT_EQ(FindAsset<TextAsset>("RULES")->name, "Rules");
    EXPECT_EQ(FindAsset<TextAsset>("rules"), FindAsset<TextAsset>("Rules"));
    EXPECT_FALSE(FindAsset<Texture>("Rules"));

    Mount("b.pack", {{"text/Rules", "new"}});
    EXPECT_EQ(FindAsset<TextAsset>("Rules")->text, "new");

    // This a.pack has no Credits, so the failed lookup shows the first a.pack is gone. Rules now
    // comes from b.pack.
    Mount("a.pack", {{"text/Other", ""}});
    EXPECT_TRUE(FindAsset<TextAsset>("Other"));
    EXPECT_FALSE(FindAsset<TextAsset>("Credits")) << "a pack mounted again replaces the one of its name";
    EXPECT_EQ(FindAsset<TextAsset>("Rules")->text, "new");
}

TEST_F(AssetLibraryTest, AnAssetFoundAgainByItsLongNameMakesNothing) {
    Mount("a.pack", {{"text/TheRulesOfTheRoad", "keep left"}});
    const auto first = FindAsset<TextAsset>("TheRulesOfTheRoad");
    // Built before the count is taken, so that its own heap buffer is not charged to the lookup.
    const std::string name = "therulesoftheroad";  // too long to be kept inside the string itself
    const int64_t before = AllocationCount();
    const auto again = FindAsset<TextAsset>(name);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(again, first);
}

TEST_F(AssetLibraryTest, RefusesEveryTruncationOfAPack) {
    const std::string whole = Pack::Zip({{"text/Rules", "drive on the road"}});
    // Starts at 0, the empty input. A zip's directory ends the file, so each cut loses at least
    // part of it.
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_THROW(Pack::FromBytes("cut", whole.substr(0, length)), PackError) << length;
}

TEST_F(AssetLibraryTest, LogsADamagedAssetOnceAndCountsItAbsent) {
    // Both bytes of 0x5a5a are the letter Z, so the samples are 128 Z's in either byte order.
    const std::string sound = AudioClip(std::vector<int16_t>(64, 0x5a5a), 1, 44100).Encode(AudioClip::Packing::Plain);
    const std::string picture = Texture(Bitmap(4, 4)).Encode();
    std::string bytes = Pack::Zip({{"sound/Flipped", sound},
                                   {"sound/Short", sound.substr(0, 20)},
                                   {"texture/Short", picture.substr(0, picture.size() - 1)}});
    // Changes one sample byte from Z to [ and no header, so the pack still mounts. The samples
    // must lie uncompressed to be found.
    bytes[bytes.find("ZZZZ")] ^= 1;
    AssetLibrary::Mount(Pack::FromBytes("bad.pack", bytes));
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(FindAsset<AudioClip>("Flipped"));
        EXPECT_FALSE(FindAsset<AudioClip>("Short"));
        EXPECT_FALSE(FindAsset<Texture>("Short"));
    }
    // Six lookups fail but three errors are logged: the second round must not report the same
    // assets again.
    EXPECT_EQ(errors.Take("Cannot load"), 3);
    EXPECT_FALSE(Application::IsQuitting()) << "a downloaded pack is fetched again";
}

// The fixed seed repeats the same bytes on each run. Noise hardly compresses, so 4000 bytes stay
// about that long inside a pack.
std::string Noise(size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

TEST_F(AssetLibraryTest, ADamagedEntryOfTheBuiltInPackEndsTheGameSayingWhich) {
    std::string bytes = Pack::Zip({{"scene/Launcher", Noise(4000)}, {"text/Rules", "keep left"}});
    // The first entry's data follows its local header, whose name and extra field have their lengths at 26 and 28.
    const auto length = [&](size_t at) {
        // Little-endian: bytes 14 and 0 give 14, the length of scene/Launcher. Uncast, a byte from
        // 0x80 up could count as negative.
        return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
    };
    // The fixed part of a local header is 30 bytes. With a 14-byte name and, say, no extra field,
    // this is byte 144, inside the noise.
    bytes[30 + length(26) + length(28) + 100] ^= 1;
    AssetLibrary::Mount(Pack::FromBytes(std::string(Content::builtInPack), bytes));
    EXPECT_TRUE(FindAsset<TextAsset>("Rules"));
    EXPECT_FALSE(Application::IsQuitting());
    EXPECT_FALSE(AssetLibrary::Load("scene", "Launcher"));
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_THAT(Application::FailureMessage(), testing::HasSubstr("scene/Launcher"));
    EXPECT_EQ(errors.Take("Cannot load scene/Launcher"), 1);
    EXPECT_EQ(errors.Take("The game ends"), 1);
}

TEST_F(AssetLibraryTest, ABuiltInPackCutShortEndsTheGameSayingSo) {
    const TempFolder folder;
    const std::string bytes = Pack::Zip({{"scene/Launcher", Noise(4000)}});
    // Half the file lacks the directory at its end, so mounting itself fails, before an entry is
    // asked for.
    Files::WriteAtomically(folder.Path() / Content::builtInPack, bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(MountBuiltInContent(folder.Path()));
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_THAT(Application::FailureMessage(), testing::HasSubstr("builtin.pack"));
    EXPECT_THAT(Application::FailureMessage(), testing::HasSubstr("Install the game again."));
    EXPECT_EQ(errors.Take("The game ends"), 1);
}

TEST_F(AssetLibraryTest, FinishesALoadInTheNextFrame) {
    Mount("a.pack", {{"text/Rules", "keep left"}});
    AssetLoad load("text", "rules"), absent("text", "nothing");
    EXPECT_FALSE(load.IsDone());
    EXPECT_FALSE(load.Result());
    Step();
    EXPECT_EQ(std::static_pointer_cast<TextAsset>(load.Result())->text, "keep left");
    EXPECT_EQ(load.Result(), FindAsset<TextAsset>("Rules"));
    // An absent asset finishes too, with an empty result, so IsDone alone does not mean it was
    // found.
    EXPECT_TRUE(absent.IsDone() && !absent.Result());
}

TEST_F(AssetLibraryTest, LetsUnheldAssetsGoWithTheScene) {
    Mount("a.pack", {{"text/Held", ""}, {"text/Dropped", ""}, {"scene/Next", Node::Map().ToBinary()}});
    Step();
    const auto held = FindAsset<TextAsset>("Held");
    // The shared pointer returned here dies with the statement, so this test does not keep the
    // asset alive.
    const std::weak_ptr dropped = FindAsset<TextAsset>("Dropped");
    Step();
    EXPECT_FALSE(dropped.expired());
    Scenes::Load("Next");
    Step(2);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(FindAsset<TextAsset>("Held"), held);
}

TEST_F(AssetLibraryTest, LetsGoWhatTheSceneThatWasLeftHeld) {
    Mount("a.pack", {{"texture/Picture", Texture(Bitmap(4, 4)).Encode()}, {"scene/Next", Node::Map().ToBinary()}});
    Step();
    const Ref<SceneObject> shown = Spawn("Shown: { +RawImage: {} }");
    shown->GetComponent<RawImage>()->SetTexture(FindAsset<Texture>("Picture"));
    const std::weak_ptr picture = FindAsset<Texture>("Picture");
    Step();
    Scenes::Load("Next");
    Step(3);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(picture.expired());
}

/// What a test asks while a scene change frees the old scenes.
std::function<void()> whileOldScenesFreed;
// Stays registered for the whole program, so other tests' scene changes reach it too. Calling an
// empty std::function would throw.
const OnScenesFreed askWhileFreed([] {
    if (whileOldScenesFreed) whileOldScenesFreed();
});

TEST_F(AssetLibraryTest, APictureThatTheNextSceneNamesWaitsOutOfMemoryUntilTheOldSceneIsFreed) {
    Mount("a.pack",
          {{"texture/Old", Texture(Bitmap(4, 4)).Encode()},
           {"texture/New", Texture(Bitmap(64, 64)).Encode()},
           {"texture/Aside", Texture(Bitmap(8, 8)).Encode()},
           {"scene/Next", Node::ParseYaml("{New: {+RawImage: {texture: New}, +Probe: {}}}", "next").ToBinary()},
           {"scene/Beside", Node::ParseYaml("{Also: {+RawImage: {texture: Aside}}}", "beside").ToBinary()}});
    Step();
    const Ref<SceneObject> shown = Spawn("Shown: { +RawImage: {} }");
    shown->GetComponent<RawImage>()->SetTexture(FindAsset<Texture>("Old"));
    // An empty optional equals neither true nor false, so the checks below also fail if a hook did
    // not run at all.
    std::optional<bool> heldWhileFreeing, heldWhenMade;
    whileOldScenesFreed = [&] { heldWhileFreeing = FindAsset<Texture>("New")->HoldsPixels(); };
    Probe::reactions["New.Create"] = [&](Probe& probe) {
        const TexturePtr& picture = probe.GetComponent<RawImage>()->GetTexture();
        heldWhenMade = picture->HoldsPixels();
    };
    Step();
    Scenes::Load("Next");
    Step();
    // Both hooks capture locals of this test by reference, so they must be dropped before it
    // returns.
    whileOldScenesFreed = nullptr;
    Probe::reactions.clear();
    EXPECT_FALSE(shown);
    EXPECT_EQ(heldWhileFreeing, false) << "made while the old scene stood, on top of all that it held";
    EXPECT_EQ(heldWhenMade, true) << "read again before the new scene's hooks run";
    EXPECT_EQ(FindAsset<Texture>("New")->Pixels().width, 64);

    Scenes::Load("Beside", SceneMode::Additive);
    Step();
    EXPECT_TRUE(FindAsset<Texture>("Aside")->HoldsPixels()) << "a scene that joins the others frees nothing first";
}

TEST_F(AssetLibraryTest, WhatTheSceneThatWasLeftAloneHeldIsGoneBeforeTheNextOneIsMade) {
    Mount("a.pack", {{"texture/Picture", Texture(Bitmap(4, 4)).Encode()},
                     {"scene/Next", Node::ParseYaml("{New: {+Probe: {}}}", "next").ToBinary()}});
    Step();
    const Ref<SceneObject> shown = Spawn("Shown: { +RawImage: {} }");
    shown->GetComponent<RawImage>()->SetTexture(FindAsset<Texture>("Picture"));
    const std::weak_ptr picture = FindAsset<Texture>("Picture");
    std::optional<bool> goneWhenMade;
    // Asked while the new scene is being made, because a look after the step could not tell which
    // came first.
    Probe::reactions["New.Create"] = [&](Probe&) { goneWhenMade = picture.expired(); };
    Step();
    Scenes::Load("Next");
    Step();
    Probe::reactions.clear();
    EXPECT_EQ(goneWhenMade, true);
    EXPECT_FALSE(shown);
}

}  // namespace
