/*
 * Checks how a clan's emblem id turns into a colour and a picture, first through the static
 * functions and then on a spawned image. The thousands of the id choose the colour, 0 to 4, and
 * the rest chooses the mark, 0 to 63.
 */
#include "engine/canvas/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "social/ClanMark.h"
#include "ui/PageTest.h"

namespace {

class ClanMarkTest : public PageTest {
protected:
    Ref<ClanMark> Mark() {
        return Spawn("Mark: {width: 96, height: 96, +RawImage: {material: ClanMark}, +ClanMark: {}}")
            ->GetComponent<ClanMark>();
    }
};

// A server's id may be anything; the colour and the mark stay within the palette and the pictures.
TEST_F(ClanMarkTest, KeepsAnyIdWithinThePaletteAndTheMarks) {
    struct Case {
        int16_t id;
        int color, mark;
    };
    // For 5070 the colour 5 is held to 4 and the mark 70 to 63; 999 has no thousands, so it gives
    // colour 0 and mark 63. Negative ids fall to 0 for both.
    for (const auto [id, color, mark] : {Case{2012, 2, 12}, Case{5070, 4, 63}, Case{4063, 4, 63}, Case{999, 0, 63},
                                         Case{-1, 0, 0}, Case{-5070, 0, 0}, Case{0, 0, 0}}) {
        EXPECT_EQ(ClanMark::ColorIndexOf(id), color) << id;
        EXPECT_EQ(ClanMark::MarkIndexOf(id), mark) << id;
        EXPECT_EQ(ClanMark::GetDarkColor(id), ClanMark::DARK[color]) << id;
        EXPECT_EQ(ClanMark::TextureNameOf(id), fmt::format("clanmark{:02d}", mark)) << id;
    }
}

TEST_F(ClanMarkTest, ColoursItsOwnCopyOfTheMaterialAndLoadsAMarkOnce) {
    const Ref<ClanMark> mark = Mark();
    const Ref<RawImage> image = mark->GetComponent<RawImage>();
    // Must be read before Build, which replaces the image's material with a copy.
    const MaterialPtr shared = image->GetMaterial();
    mark->Build(2012);
    const TexturePtr texture = image->GetTexture();
    const MaterialPtr own = image->GetMaterial();
    ASSERT_TRUE(texture && own);
    EXPECT_EQ(texture->name, "clanmark12");
    EXPECT_NE(own, shared) << "the emblems of a list do not share their colours";
    EXPECT_EQ(image->GetColor(), ClanMark::DARK[2]);
    EXPECT_EQ(own->GetColor("_Medium"), ClanMark::MEDIUM[2]);
    EXPECT_EQ(own->GetColor("_Color"), ClanMark::BRIGHT[2]);

    // From 2012 to 4012 the colour changes and mark 12 stays, so texture and material must be the
    // same objects.
    mark->Build(4012);
    EXPECT_EQ(image->GetTexture(), texture) << "the same mark in another colour";
    EXPECT_EQ(image->GetMaterial(), own) << "copied once";
    EXPECT_EQ(own->GetColor("_Color"), ClanMark::BRIGHT[4]);
    mark->Build(4013);
    EXPECT_EQ(image->GetTexture()->name, "clanmark13");
}

}  // namespace
