/*
 * Bakes small content folders and inspects the packs, the checksums and the reported faults. The
 * fixture writes the least content that the chosen steps need, and a test adds its own files
 * before it calls Bake. Output and cache sit side by side in a temporary folder, so a test can
 * delete either and see what the next bake does again. Tests that expect success go through
 * BakeWell, and those that expect faults call Bake directly.
 */
#include "bake/Bake.h"

#include <gmock/gmock.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Content.h"
#include "engine/assets/Pack.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Files.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Templates.h"
#include "support/TempFolder.h"
#include "support/WorldTest.h"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

// Has one field for each kind of reference that a bake resolves: a text key, a list of assets, a
// link to an object and an event. A wrong value in any of them must be reported.
class BakeProbe : public Component {
public:
    static void Describe(Type<BakeProbe>& type) {
        type.Field("key", &BakeProbe::key).Checked("textKey").Field("uses", &BakeProbe::uses);
        type.Field("link", &BakeProbe::link).Field("done", &BakeProbe::done);
    }

    std::string key;
    std::vector<std::shared_ptr<TextAsset>> uses;
    Ref<SceneObject> link;
    Event<> done;
};

REGISTER_COMPONENT(BakeProbe, Component);

namespace {

/// Makes any .txt file a text and any .scene file a scene, wherever it lies.
void PlanLooseFiles(BakePlan& plan) {
    plan.AddForEach("content", ".txt",
                    [](BakeJob& job) { job.EmitText(job.SourceStem(), job.ReadFile(job.Source())); });
    plan.AddForEach("content", ".scene", [](BakeJob& job) {
        job.EmitNode("scene", job.SourceStem(), TemplateExpander({}, {}).Expand(job.ReadYaml(job.Source())));
    });
}

class BakeTest : public WorldTest {
protected:
    BakeTest() {
        // Makes the src folder of the working directory appear in the temporary root, so the tests
        // have to be started from the folder that contains it.
        fs::create_directory_symlink(fs::current_path() / "src", folder.Path() / "src");
        // Keeps only the named steps, then adds one for loose files, so a test need not supply
        // content for the others.
        std::erase_if(options.steps, [](const BakeStep& step) {
            return !std::set<std::string>{"templates", "pictures", "atlas", "sounds", "meshes", "skeletons"}.contains(
                step.name);
        });
        options.steps.push_back({.name = "loose", .plan = PlanLooseFiles});
        Write("ui/theme.yaml", "accent: '#ff0000'\nmargin: 24");
        Write("sounds/_instruments.yaml", "{}");
        Write("text/text.English.txt", "HELLO\tHello\n");
    }
    // Runs before the members are destroyed, so the packs are unmounted while their folder still
    // exists.
    ~BakeTest() override { AssetLibrary::UnmountAll(); }

    void Write(const std::string& file, std::string_view text) {
        Files::WriteAtomically(folder.Path() / "content" / file, text);
    }

    BakeReport BakeWell() {
        BakeReport report = Bake(options);
        EXPECT_THAT(report.faults, ElementsAre());
        return report;
    }

    std::string Checksums() const { return Files::Read(options.output / "packs/Android_CRC.txt").value(); }
    std::vector<std::string> EntriesOf(const std::string& pack) const {
        return Pack::Open(options.output / pack)->Entries();
    }

    // Must be declared before options, which takes its paths from it.
    TempFolder folder;
    BakeOptions options{folder.Path(), folder.Path() / "out", folder.Path() / "cache", 2};
};

TEST_F(BakeTest, RedoesOnlyWhatAChangeReaches) {
    Write("ui/kit/Plate.yaml", "Plate: { width: 10 }");
    Write("ui/lobby/Garage.yaml", "Garage: { use: kit/Plate }");
    Write("ui/shop/Shop.yaml", "Shop: { left: $margin }");
    Write("pictures/Dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2" fill="$accent"/>)");
    BakeWell();
    // Bakes again and returns how many jobs ran and how many packs were written.
    const auto work = [&] {
        const BakeReport report = BakeWell();
        return std::pair(report.jobsRun, report.packsWritten);
    };
    EXPECT_EQ(work(), std::pair(0, 0));

    // Shop does not use Plate, so its pack is left alone.
    Write("ui/kit/Plate.yaml", "Plate: { width: 20 }");
    EXPECT_EQ(work(), std::pair(1, 1));
    Write("ui/kit/Plate.yaml", "Plate: { width: 10 }");
    // The earlier text is back and its result is still in the cache. No job runs, but the pack has
    // to be written again.
    EXPECT_EQ(work(), std::pair(0, 1));
    Write("ui/theme.yaml", "accent: '#ff0000'\nmargin: 32");
    EXPECT_EQ(work(), std::pair(2, 1));

    // A lost pack is put together from cached results, without a job.
    fs::remove(options.output / "packs/ui.shop.pack");
    EXPECT_EQ(work(), std::pair(0, 1));
    // Shop.yaml was the only source of its pack, so the old pack must go as well.
    fs::remove(folder.Path() / "content/ui/shop/Shop.yaml");
    BakeWell();
    EXPECT_FALSE(fs::exists(options.output / "packs/ui.shop.pack"));
}

TEST_F(BakeTest, GivesTheSameBytesFromNothingAndListsTheirChecksums) {
    Write("sounds/hiss.yaml", "hiss: { layers: { wave: noise, hold: 0.05, reverb: 0.3 } }");
    BakeWell();
    const std::string pack = Files::Read(options.output / "packs/sounds.pack").value();
    // Each line holds name, checksum and size. The comparison covers the whole list, so
    // builtin.pack, which lies outside packs, may not appear in it.
    const std::string line = fmt::format("sounds.pack,{},{}\n", Pack::Checksum(pack), pack.size());
    EXPECT_EQ(Checksums(), line);

    // With output and cache both gone, everything is made afresh. The changed time zone would show
    // up if local time found its way into the bytes.
    fs::remove_all(options.output);
    fs::remove_all(options.cache);
    setenv("TZ", "Asia/Seoul", 1);
    BakeWell();
    EXPECT_EQ(Checksums(), line);
}

TEST_F(BakeTest, NamesTheFileAndLineOfAFault) {
    // Each row gives a file, its text and the word the message must contain. The fault is on the
    // second line every time, which matches the :2: expected below.
    const std::array<std::string, 3> cases[] = {
        {"ui/A.yaml", "A:\n  +NoSuchComponent: {}", "NoSuchComponent"},
        {"ui/A.yaml", "A:\n  +BakeProbe: { colour: 1 }", "colour"},
        {"ui/A.yaml", "A:\n  +BakeProbe: { link: Nowhere }", "Nowhere"},
        {"ui/A.yaml", "A:\n  +BakeProbe: { done: BakeProbe.Fly }", "Fly"},
        {"ui/A.yaml", "A:\n  +BakeProbe: { uses: [Lost] }", "Lost"},
        {"ui/A.yaml", "A:\n  +BakeProbe: { key: GOODBYE }", "GOODBYE"},
        {"scenes/A.yaml", "A:\n  use: kit/Absent", "kit/Absent"},
        {"pictures/A.svg", "<svg\nfill='$mauve'/>", "$mauve"},
        {"sounds/a.yaml", "a:\n  layers: { notes: C4 H4 }", "H4"},
        {"meshes/a.yaml", "a:\n  - { box: 1, colour: red }", "colour"},
        {"skeletons/cast.yaml", "Hero:\n  use: Nobody", "_Nobody.yaml"},
    };
    for (const auto& [file, text, culprit] : cases) {
        Write(file, text);
        EXPECT_THAT(Bake(options).faults,
                    ElementsAre(testing::AllOf(testing::StartsWith("content/" + file + ":2: "), HasSubstr(culprit))));
        // Left in place, the file would add its fault to the next case.
        fs::remove(folder.Path() / "content" / file);
    }
    // None of these bakes succeeded, and a failed one must not leave a built-in pack behind.
    EXPECT_FALSE(fs::exists(options.output / Content::builtInPack));
}

TEST_F(BakeTest, FailsOnARepeatedNameAndOnACrash) {
    // Names must be unique across folders: both files make a Row, although they belong to
    // different packs.
    Write("ui/lobby/Row.yaml", "Row: { +BakeProbe: { key: HELLO } }");
    Write("ui/shop/row.yaml", "Row: {}");
    options.steps.push_back(
        {.name = "crash", .plan = [](BakePlan& plan) { plan.Add("content/x", [](BakeJob&) { raise(SIGKILL); }); }});
    EXPECT_THAT(Bake(options).faults,
                ElementsAre(HasSubstr("also made by content/ui/lobby/Row.yaml"), HasSubstr("content/x: crashed")));
}

TEST_F(BakeTest, PacksAssetsByFolderAndByWhoNeedsThem) {
    for (const char* text : {"misc/Logo", "misc/Unused", "tracks/Own", "tracks/Pair", "tracks/Everywhere"})
        Write(text + std::string(".txt"), "");
    Write("ui/lobby/deep/Page.yaml", "Page: { +BakeProbe: { uses: [Logo] } }");
    // Pulls Page into the built-in pack, and Logo along with it, since Page uses it. Logo stays in
    // misc.pack too, and Unused is found only there.
    Write("scenes/First.yaml", "A: { +BakeProbe: { link: 'template:Page' } }");
    Write("tracks/TrackOctopus.scene", "A: { +BakeProbe: { uses: [Own, Pair, Everywhere] } }");
    Write("tracks/TrackClipField(Night).scene", "A: { +BakeProbe: { uses: [Pair] } }");
    Write("tracks/TrackLicenseCourse.scene", "A: { +BakeProbe: { uses: [Everywhere] } }");
    BakeWell();
    EXPECT_THAT(EntriesOf("builtin.pack"),
                ElementsAre("scene/First", "template/Page", "text/Logo", "text/address.UIs", "text/text.English"));
    // The address names the pack by the folder directly below ui, even though the page lies one
    // level deeper.
    EXPECT_EQ(Pack::Open(options.output / "builtin.pack")->Read("text/address.UIs"), "Page:ui.lobby.pack\n");
    EXPECT_THAT(EntriesOf("packs/misc.pack"), ElementsAre("text/Logo", "text/Unused"));
    // Own has a single user and travels with that scene. Pair and Everywhere have two each, but
    // different ones, and go to different shared packs.
    EXPECT_THAT(EntriesOf("packs/scene.trackoctopus.pack"), ElementsAre("scene/TrackOctopus", "text/Own"));
    EXPECT_THAT(EntriesOf("packs/trkdata.10008.pack"), ElementsAre("text/Pair"));
    EXPECT_THAT(EntriesOf("packs/tracks.pack"), ElementsAre("text/Everywhere"));
}

TEST_F(BakeTest, DrawsPicturesUprightAndSharesAnAtlas) {
    // The underscore marks a drawing that others use, with $side and $top filled in by each of
    // them.
    Write("pictures/sprites/_Half.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="$side" data-scale="2"
        data-slice="1 2 3 4"><rect width="8" height="4" fill="$top"/></svg>)");
    Write("pictures/sprites/all.yaml",
          "Red: { use: Half, side: 8, top: $accent }\nBlue: { use: Half, side: 12, top: blue }");
    // The lime band spans x 40 to 56 of 64, centred three quarters of the way across. Face 0 of
    // the cube looks there and face 1 sees nothing of it.
    Write("pictures/sky.yaml",
          R"(Sky: { size: [64, 32], cube: 4, svg: '<rect x="40" width="16" height="32" fill="lime"/>' })");
    BakeWell();
    MountBakedContent(options.output);
    for (const auto& [name, color] : {std::pair{"Red", Color::Red}, {"Blue", Color::Blue}}) {
        const SpritePtr sprite = FindAsset<Sprite>(name);
        ASSERT_TRUE(sprite && sprite->GetTexture()) << name;
        EXPECT_EQ(sprite->GetTexture(), FindAsset<Texture>("Atlas0"));
        EXPECT_EQ(sprite->Size().x, 8);
        // The third slice number, 3, times the scale of 2.
        EXPECT_EQ(sprite->GetBorder().right, 6);
        const Rect area = sprite->Texels();
        const Bitmap& page = sprite->GetTexture()->Pixels();
        // Rows count upwards, so the top row is the last. At scale 2 the rectangle fills the upper
        // eight rows, and the ninth is the first clear one. It keeps the colour at zero alpha, so
        // filtering brings in no dark edge.
        EXPECT_EQ(page.Pixel(area.x, area.y + area.height - 1), color);
        EXPECT_EQ(page.Pixel(area.x, area.y + area.height - 9), color.WithAlpha(0));
    }
    const TexturePtr sky = FindAsset<Texture>("Sky");
    ASSERT_TRUE(sky);
    // Lime in SVG is the pure green #00ff00, while the SVG colour green is darker.
    EXPECT_EQ(sky->Pixels(0).Pixel(2, 2), Color::Green);
    EXPECT_EQ(sky->Pixels(1).Pixel(2, 2).a, 0);
}

}  // namespace
