#include "engine/canvas/Text.h"
#include "support/CanvasTest.h"

using Kit = CanvasTest;

TEST_F(Kit, EveryGalleryTextFitsAndHasItsGlyphs) {
    for (const std::string name : {"KitGallery", "KitGalleryDark", "KitGalleryDialog"}) {
        const auto gallery = Spawn("Gallery: { use: gallery/" + name + " }");
        StepSeconds(1);
        SaveShot(name);
        for (const auto text : gallery->GetComponentsInChildren<Text>()) {
            EXPECT_FALSE(text->Overflows()) << text->Owner()->Path();
            EXPECT_FALSE(text->LacksGlyph()) << text->Owner()->Path();
        }
        DestroyImmediate(gallery);
    }
}

TEST_F(Kit, EveryPieceStandsWithItsDefaults) {
    const auto canvas = Spawn("Canvas: { use: kit/Screen }");
    for (const auto& file : std::filesystem::directory_iterator("content/ui/kit")) {
        const std::string name = file.path().stem();
        EXPECT_NO_THROW(Spawn("Holder: { +ToggleGroup: {}, Piece: { use: kit/" + name + " } }", canvas)) << name;
    }
    Step(2);
}
