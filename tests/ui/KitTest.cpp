/*
 * Spawns the shipped UI kit and checks that it holds up without any page's own code. One test lays
 * out the galleries at several display sizes and inspects their texts, the other spawns the kit's
 * pieces with nothing but their defaults.
 */
#include "engine/canvas/Text.h"
#include "engine/platform/Screen.h"
#include "startup/AssetMgr.h"
#include "support/CanvasTest.h"

class Kit : public CanvasTest {
protected:
    Kit() { AssetMgr::LoadLocal(); }
};

TEST_F(Kit, EveryGalleryTextFitsAndHasItsGlyphs) {
    const struct {
        std::string name;
        int width, height;
    } cases[] = {{"KitGallery", 720, 1280},
                 {"KitGallery", 540, 1200},
                 {"KitGalleryDark", 720, 1280},
                 {"KitGalleryDialog", 540, 960}};
    for (const auto& [name, width, height] : cases) {
        // The size is set before the gallery is spawned, so that it is laid out for this display
        // from the start.
        Screen::SetDisplay(width, height);
        const auto gallery = Spawn("Gallery: { use: gallery/" + name + " }");
        StepSeconds(1);
        SaveShot(fmt::format("{}-{}x{}", name, width, height));
        for (const auto text : gallery->GetComponentsInChildren<Text>()) {
            EXPECT_FALSE(text->Overflows()) << text->Owner()->Path();
            EXPECT_FALSE(text->LacksGlyph()) << text->Owner()->Path();
        }
        DestroyImmediate(gallery);
    }
}

TEST_F(Kit, EveryPieceStandsWithItsDefaults) {
    const auto canvas = Spawn("Canvas: { use: kit/Screen, +Page: {} }");
    // The path is relative, so the test has to run from the directory that holds content.
    for (const auto& file : std::filesystem::directory_iterator("content/ui/kit")) {
        const std::string name = file.path().stem();
        if (name == "List") continue;  // Its row is for its user to give.
        EXPECT_NO_THROW(Spawn("Holder: { fill: 0, +ToggleGroup: {}, Piece: { use: kit/" + name + " } }", canvas))
            << name;
    }
    // The pieces were not destroyed, so these frames update them all together.
    Step(2);
}
