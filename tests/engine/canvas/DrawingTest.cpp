/*
 * Spawns small canvases from text descriptions, renders them with Shot and compares single pixels
 * with colours worked out by hand, for sorting, masks, fills, sprites, text and batching. Another
 * group of tests reads AllocationCount before and after a change and demands equal numbers; the
 * change is then run through Step or GetMesh, because a Shot hands back a bitmap of its own.
 * Positions are screen pixels with y growing upwards, on a display of 720 by 1280 unless a test
 * sets another. Painting flags and the shared glyph atlas outlive a test, so a test that sets the
 * flags or listens to the atlas undoes that before it ends.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "support/Allocations.h"
#include "support/CanvasTest.h"

namespace {

using CanvasDrawing = CanvasTest;

// One expected pixel, counted from the lower left corner of the shot.
struct Probe {
    int x, y;
    Color color;
};

// A mismatch names its position and the remaining probes still run, since EXPECT_TRUE does not end
// the test.
void ExpectPixels(const Bitmap& shot, std::initializer_list<Probe> probes) {
    for (const auto& [x, y, color] : probes) EXPECT_TRUE(IsColor(shot.Pixel(x, y), color)) << "at " << x << ", " << y;
}

// Builds a square texture by asking paint for the colour of each pixel. Row 0 is the bottom row,
// so a test for small y colours the lower part of the picture.
TexturePtr Painted(int side, const std::function<Color(int x, int y)>& paint) {
    Bitmap pixels(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) pixels.SetPixel(x, y, paint(x, y));
    // Point filtering keeps the borders between painted areas sharp when the texture is stretched,
    // so probes a few pixels from a border still see a pure colour.
    return std::make_shared<Texture>(pixels, TextureOptions{.filter = TextureFilter::Point});
}

}  // namespace

// Sorting order decides between canvases, including a nested one that overrides it; within one
// canvas later siblings cover earlier ones.
TEST_F(CanvasDrawing, FollowsSortingOrderThenTreeOrderAndBlendsThroughGroups) {
    // Spawned first, yet drawn over the second canvas because its order is 1. It covers x from 300
    // to 400.
    SpawnCanvas("Top: { left: 300, width: 100, +Image: { color: blue } }")->GetComponent<Canvas>()->SetSortingOrder(1);
    // Raised spans x 350 to 450 with order 2, so at 370 its white lies over the blue of Top. Faded
    // spans 0 to 100, and its group's alpha of 0.5 reaches the image of its child: half blue over
    // red gives (0.5, 0, 0.5) at 50.
    const auto canvas = SpawnCanvas(R"(
        Raised: { left: 350, width: 100, +Canvas: { overrideSorting: true, sortingOrder: 2 }, +Image: {} },
        Back: { +Image: { color: red } },
        Faded: { left: 0, width: 100, +CanvasGroup: { alpha: 0.5 }, Inner: { +Image: { color: blue } } })");
    ExpectPixels(Shot(),
                 {{50, 9, {0.5f, 0, 0.5f}}, {200, 9, Color::Red}, {320, 9, Color::Blue}, {370, 9, Color::White}});

    // As first sibling Faded is drawn before Back, which then hides it. With the nested canvas
    // disabled its image goes too, and 370 shows the blue of Top again.
    canvas->Find("Faded")->SetAsFirstSibling();
    canvas->Find("Raised")->GetComponent<Canvas>()->SetEnabled(false);
    ExpectPixels(Shot(), {{50, 9, Color::Red}, {370, 9, Color::Blue}});
}

// The window is 200 by 200 around the screen's middle, so an upright mask cuts at 100 on each
// side.
TEST_F(CanvasDrawing, MasksCutWhenTurnedMirroredNestedOrShaped) {
    // Reaches 300 beyond the window on all sides, so where red ends is decided by the mask and not
    // by the picture's own edge.
    const std::string spill = "Spill: { fill: -300, +Image: { color: red } }";
    // Offsets from the middle of the screen. Turned by 45 degrees, the window's corner reaches
    // about 141 along the axis, so (130, 0) is inside, while (90, 90) is out because 90 + 90
    // exceeds 141. Nested masks intersect: 50 to 250 cut by -100 to 100 leaves 50 to 100, so 75 is
    // in and 125 out. For the round window of radius 100, (65, 65) is 92 from the centre and (80,
    // 80) is 113.
    const struct {
        std::string mask;
        Vector2 inside, outside;
    } cases[] = {
        {"+Mask: {}, " + spill, {95, 95}, {105, 0}},
        {"rotation: [0, 0, 45], +Mask: {}, " + spill, {130, 0}, {90, 90}},
        {"scale: [1, -1, 1], +Mask: {}, Half: { top: -50, height: 150, +Image: { color: red } }", {0, -95}, {0, -105}},
        {"+Mask: {}, Inner: { x: 150, width: 200, +Mask: {}, " + spill + " }", {75, 0}, {125, 0}},
        {"+Mask: { showGraphic: false }, +Image: { radius: 999 }, " + spill, {65, 65}, {80, 80}},
        {"+Mask: {}, +Image: { slant: 32 }, " + spill, {90, 95}, {-50, 95}},
    };
    for (const auto& [mask, inside, outside] : cases) {
        SCOPED_TRACE(mask);
        const auto canvas =
            SpawnCanvas("Back: { +Image: { color: blue } }, Window: { width: 200, height: 200, " + mask + " }");
        ExpectPixels(Shot(), {{360 + int(inside.x), 640 + int(inside.y), Color::Red},
                              {360 + int(outside.x), 640 + int(outside.y), Color::Blue}});
        // The next case needs an empty screen; a canvas left behind would still be in its shot.
        DestroyImmediate(canvas);
    }
}

// A mask follows the sprite's alpha, not only the outline of its rectangle.
TEST_F(CanvasDrawing, ASpriteMasksByItsOpaquePart) {
    const auto canvas = SpawnCanvas(R"(Back: { +Image: { color: blue } },
        Window: { left: 0, bottom: 0, width: 200, height: 200, +Mask: {}, +Image: {}, Red: { +Image: { color: red } } })");
    // Opaque where x + y < 64, which stretched to 200 units becomes x + y < 200: (90, 90) and (5,
    // 180) let red through, (110, 110) does not.
    const auto lowerLeftHalf = Painted(64, [](int x, int y) { return x + y < 64 ? Color::White : Color::Clear; });
    canvas->Find("Window")->GetComponent<Image>()->SetSprite(
        std::make_shared<Sprite>(lowerLeftHalf, Rect{0, 0, 64, 64}, Sprite::Border{}, 1.f));
    ExpectPixels(Shot(), {{90, 90, Color::Red}, {5, 180, Color::Red}, {110, 110, Color::Blue}});
}

// Each case samples the centres of the four screen quarters and spells the result as a string,
// clockwise from the upper left.
TEST_F(CanvasDrawing, FillsFromTheOriginInTheGivenDirection) {
    const struct {
        std::string fill;
        std::string_view quarters;  ///< upper left, upper right, lower right, lower left
    } cases[] = {{"fillAmount: 0.5", "x..x"},
                 {"fillAmount: 0.5, fillOrigin: Right", ".xx."},
                 {"fillAmount: 0.5, fillMethod: Vertical", "..xx"},
                 {"fillAmount: 0.25, fillMethod: Radial, fillOrigin: Top", ".x.."},
                 {"fillAmount: 0.75, fillMethod: Radial, fillOrigin: Top, clockwise: false", "x.xx"},
                 {"fillAmount: 0.25, fillMethod: Radial", "...x"},
                 {"fillAmount: 0", "...."}};
    // The gauge has the default white and its backdrop is blue, so the red channel alone tells
    // filled from empty. A radial fill of 0.25 without an origin lights the lower left quarter: it
    // starts at the bottom and runs clockwise. From the top, counterclockwise, 0.75 leaves out
    // just the upper right.
    for (const auto& [fill, quarters] : cases) {
        const auto canvas = SpawnCanvas("+Image: { color: blue }, Gauge: { +Image: { type: Filled, " + fill + " } }");
        const Bitmap shot = Shot();
        std::string drawn;
        for (const auto [x, y] : {std::pair{180, 960}, {540, 960}, {540, 320}, {180, 320}})
            drawn += shot.Pixel(x, y).r > 0.5f ? 'x' : '.';
        EXPECT_EQ(drawn, quarters) << fill;
        DestroyImmediate(canvas);
    }
}

// A gauge may change its fill each frame, so rebuilding its mesh must reuse the storage gained by
// the first build.
TEST_F(CanvasDrawing, AFillGrowingFrameByFrameMakesNothingAfterItsFirstPicture) {
    // Each text leaves the braces of its Image open; the spawn line below adds the fill type and
    // closes them.
    for (const std::string fill :
         {"width: 24, height: 24, +Image: { radius: 999, stroke: 3, fillMethod: Radial",
          "width: 300, height: 300, +Image: { radius: 999, fillMethod: Radial, clockwise: false",
          "width: 300, height: 40, +Image: { slant: 32, fillMethod: Horizontal",
          "width: 300, height: 40, +Image: { slant: 32, stroke: 3, fillMethod: Vertical"}) {
        const auto canvas = SpawnCanvas("Gauge: { " + fill + ", type: Filled, fillAmount: 0.01 } }");
        Image& gauge = *canvas->Find("Gauge")->GetComponent<Image>();
        // Building once at 1 percent pays for the buffers before counting starts. The fuller
        // shapes up to 100 percent need more geometry and must still fit, so room has to be set by
        // the whole shape and not by the part filled so far.
        gauge.GetMesh(1);
        const int64_t before = AllocationCount();
        for (int percent = 2; percent <= 100; ++percent) {
            gauge.SetFillAmount(percent / 100.f);
            gauge.GetMesh(1);
        }
        EXPECT_EQ(AllocationCount(), before) << fill;
        DestroyImmediate(canvas);
    }
}

// Both texts share one place and swap visibility within a frame, so the newly seen one must
// already have its mesh and glyphs.
TEST_F(CanvasDrawing, ACulledTextIsBuiltWhereItIsFirstSeenSoThatUncoveringItMakesNothing) {
    const auto canvas = SpawnCanvas(
        "Four: { width: 200, height: 200, +Text: { text: '4', size: 120, color: red } },"
        "Seven: { width: 200, height: 200, +Text: { text: '7', size: 120, color: red } }");
    const Ref<Text> four = canvas->Find("Four")->GetComponent<Text>(),
                    seven = canvas->Find("Seven")->GetComponent<Text>();
    // Culled before the first Shot, so the seven has never been drawn when the four is.
    seven->SetCulled(true);
    const Bitmap withFour = Shot();
    Step();  // the painter's lists have room for one text
    const int64_t before = AllocationCount();
    four->SetCulled(true);
    seven->SetCulled(false);
    Step();
    EXPECT_EQ(AllocationCount(), before);
    // Read after the count, so that a mesh built by this very call could not pass for one built
    // earlier.
    EXPECT_FALSE(seven->GetMesh(1).IsEmpty());
    EXPECT_NE(Shot().bytes, withFour.bytes) << "the seven is drawn in place of the four";
}

// The car comes from a colour picture, the letters from the shared atlas. The probes tell them
// apart by colour and then check size and fading.
TEST_F(CanvasDrawing, AnEmojiIsDrawnInItsOwnColoursAtTheTextsSizeWithTheTextsAlpha) {
    constexpr int Size = 60;
    // Doubled braces are fmt's way to write a single one; the two bare pairs take Size.
    const auto canvas = SpawnCanvas(fmt::format(
        "Back: {{ +Image: {{ color: white }} }},"
        "Label: {{ width: 300, height: 100, +Text: {{ text: 'go 🚗', size: {}, color: black, align: MiddleCenter }} }},"
        "Plain: {{ top: 0, width: 300, height: 100, +Text: {{ text: 'go', size: {}, color: black }} }}",
        Size, Size));
    const Ref<Text> label = canvas->Find("Label")->GetComponent<Text>();
    EXPECT_FALSE(label->LacksGlyph());
    Step();
    EXPECT_NE(label->MainTexture(), GlyphAtlas::Shared().GetTexture());
    EXPECT_EQ(canvas->Find("Plain")->GetComponent<Text>()->MainTexture(), GlyphAtlas::Shared().GetTexture())
        << "a text without emoji keeps to the atlas of a byte a pixel";
    // Pixels of a colour other than the black of the letters and the white behind them are the car's.
    struct Coloured {
        int count = 0;
        float strongest = 0;
        Vector2 size;
    };
    // Measures chroma, the gap between a pixel's strongest and weakest channel. Black, white and
    // the greys of smoothed letter edges have none, so only the emoji counts.
    const auto coloured = [](const Bitmap& shot) {
        Coloured found;
        // Limits start inside out, so the first coloured pixel sets all four. With none found the
        // size comes out negative, and the width check below fails.
        int left = shot.width, right = -1, bottom = shot.height, top = -1;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const Color pixel = shot.Pixel(x, y);
                const float chroma = std::max({pixel.r, pixel.g, pixel.b}) - std::min({pixel.r, pixel.g, pixel.b});
                // Taken before the threshold, so that even a faint leftover shows up when the text
                // is meant to be hidden.
                found.strongest = std::max(found.strongest, chroma);
                if (chroma < 0.3f) continue;
                ++found.count;
                left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y),
                top = std::max(top, y);
            }
        found.size = Vector2(right - left + 1, top - bottom + 1);
        return found;
    };
    const Coloured whole = coloured(Shot());
    // At least 360 coloured pixels for a size of 60, more than 30 wide, and less than 78 in either
    // direction.
    EXPECT_GT(whole.count, Size * Size / 10) << "in its own colours, not in the text's black";
    EXPECT_GT(whole.size.x, Size / 2);
    EXPECT_LT(std::max(whole.size.x, whole.size.y), Size * 1.3f) << "at the text's size, not the font's picture's";

    label->SetAlpha(0.5f);
    // Blending halfway with white halves the gap between the channels: (1, 0, 0) becomes (1, 0.5,
    // 0.5), so chroma drops from 1 to 0.5.
    EXPECT_NEAR(coloured(Shot()).strongest, whole.strongest / 2, 0.05f) << "half seen through";
    label->SetAlpha(0);
    EXPECT_EQ(coloured(Shot()).strongest, 0) << "hidden with its text";
}

// ShowHiddenPictures switches on inactive parts and lists them, so that a caller can draw one
// frame and switch them off again.
TEST_F(CanvasDrawing, HiddenPicturesDrawnForAFrameShowLaterMakingNothing) {
    const auto canvas = SpawnCanvas(
        "Shown: { width: 100, height: 100, +Image: { color: blue } },"
        "Later: { active: false, x: 150, width: 100, height: 100, +Image: { color: red },"
        "  Label: { +Text: { text: '42', size: 60 } } },"
        "Ruled: { active: false, +CanvasGroup: { alpha: 0.5 }, Part: { +Image: {} } },"
        "Faded: { +CanvasGroup: { alpha: 0 }, Gauge: { active: false, +Image: {} } }");
    const Ref<SceneObject> later = canvas->Find("Later"), gauge = canvas->Find("Faded/Gauge");
    const Bitmap without = Shot();
    std::vector<Ref<SceneObject>> shown;
    Graphic::ShowHiddenPictures(*canvas, shown);
    // Ruled is passed over because it carries a CanvasGroup beside its pictures, and Part below it
    // is not listed either. Label is active itself and comes along with Later.
    ASSERT_EQ(shown, (std::vector{later, gauge})) << "not what holds more than pictures, nor what lies below it";
    EXPECT_NE(gauge->GetComponent<Graphic>()->MeshVersion(), 0u) << "built, though no frame draws it";
    // The list is undone one by one. Gauge sits in a group of alpha 0, so the difference seen in
    // the next shot is due to Later alone.
    gauge->SetActive(false);
    EXPECT_NE(Shot().bytes, without.bytes);
    later->SetActive(false);
    EXPECT_EQ(Shot().bytes, without.bytes);

    const int64_t before = AllocationCount();
    later->SetActive(true);
    Step();
    EXPECT_EQ(AllocationCount(), before) << "its first showing since it was drawn";
}

// BuildAhead makes the meshes of a whole subtree, inactive children included, and leaves the
// active flags as they were.
TEST_F(CanvasDrawing, APartBuiltAheadKeepsItsMeshesForItsFirstShowing) {
    const auto canvas = SpawnCanvas(
        "Gauge: { active: false, +CanvasGroup: {}, width: 300, height: 40, +Image: { slant: 32 },"
        "  Outline: { active: false, +Image: { slant: 32, stroke: 3 } }, Label: { +Text: { text: BOOST } } }");
    const Ref<SceneObject> gauge = canvas->Find("Gauge"), outline = canvas->Find("Gauge/Outline");
    Graphic::BuildAhead(*gauge);
    EXPECT_FALSE(gauge->ActiveSelf());
    EXPECT_FALSE(outline->ActiveSelf());

    gauge->SetActive(true);
    outline->SetActive(true);
    // Collected before counting, since filling this vector allocates. Three pictures are expected:
    // the gauge, its outline and the label.
    const std::vector<Ref<Graphic>> pictures = gauge->GetComponentsInChildren<Graphic>();
    ASSERT_EQ(pictures.size(), 3u);
    const int64_t before = AllocationCount();
    for (const Ref<Graphic>& picture : pictures) EXPECT_FALSE(picture->GetMesh(1).IsEmpty());
    EXPECT_EQ(AllocationCount(), before);
}

// Eight squares show at first and 24 more appear at once, 32 in all, which is four times as many.
TEST_F(CanvasDrawing, ACanvasKeptRoomToGrowShowsFourTimesAsMuchMakingNothing) {
    // Square i sits at 20 * i - 320 from the middle, so numbers 0 to 31 run from -320 to 300
    // without touching.
    const auto squares = [](int first, int count) {
        std::string list;
        for (int i = first; i < first + count; ++i)
            list += fmt::format("P{}: {{ x: {}, width: 10, height: 10, +Image: {{ color: red }} }},", i, 20 * i - 320);
        return list;
    };
    // The rest waits in a group that hides it, its meshes built.
    const auto canvas = SpawnCanvas(squares(0, 8) + "Later: { +CanvasGroup: { alpha: 0 }, " + squares(8, 24) + "}");
    Graphic::BuildAhead(*canvas->Find("Later"));
    // Drawing once before KeepRoomToGrow lets the canvas know how much it shows now.
    Shot();
    canvas->GetComponent<Canvas>()->KeepRoomToGrow();
    const int64_t before = AllocationCount();
    canvas->Find("Later")->GetComponent<CanvasGroup>()->SetAlpha(1);
    Step();
    EXPECT_EQ(AllocationCount(), before);
    // Number 31 lies at 360 + 620 - 320 = 660, which proves that the growth reached the last
    // square and nothing was dropped for want of room.
    EXPECT_TRUE(IsColor(Shot().Pixel(360 + 20 * 31 - 320, 640), Color::Red)) << "the last one shown";
}

// Only one tiny frame has been drawn, so room in proportion to that would not hold 40 squares and
// a line of text; the hidden parts have to be counted too.
TEST_F(CanvasDrawing, ACanvasKeptRoomToGrowHasRoomForTheHiddenPartsOfADisplayThatDrewLittle) {
    // Two rows of twenty, at 100 above and below the middle. The last, i = 39, sits at x = 20 * 19
    // - 200 = 180 and y = -100.
    std::string later;
    for (int i = 0; i < 40; ++i)
        later += fmt::format("P{}: {{ x: {}, y: {}, width: 10, height: 10, +Image: {{ color: red }} }},", i,
                             20 * (i % 20) - 200, i < 20 ? 100 : -100);
    // Nothing of the display but its frame shows as it is made: its squares show later, and a long title in a window
    // that cuts it.
    const std::string window =
        "Window: { y: 300, width: 400, height: 100, +Mask: {}, Title: { +CanvasGroup: { alpha: 0 }, width: 1000,"
        "  height: 100, +Text: { text: 'THE LAST LAP OF THE GRAND PRIX', size: 60 } } }";
    const auto canvas = SpawnCanvas(
        "Frame: { width: 10, height: 10, +Image: {} }, Later: { +CanvasGroup: { alpha: 0 }, " + later + "}, " + window);
    Shot();
    canvas->GetComponent<Canvas>()->KeepRoomToGrow();
    const int64_t before = AllocationCount();
    // Both groups turn visible in the same frame, which is the largest single growth this display
    // can have.
    for (const char* part : {"Later", "Window/Title"}) canvas->Find(part)->GetComponent<CanvasGroup>()->SetAlpha(1);
    Step();
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_TRUE(IsColor(Shot().Pixel(360 + 20 * 19 - 200, 640 - 100), Color::Red)) << "the last one shown";
}

// The lower third of the texture is red, the left third above it blue and the rest white, so that
// a flipped or stretched picture is noticed.
TEST_F(CanvasDrawing, SlicedSpritesKeepTheirBordersAndRawImagesStandUpright) {
    const auto canvas =
        SpawnCanvas(R"(Sliced: { left: 0, bottom: 0, width: 300, height: 300, +Image: { type: Sliced } },
        Raw: { right: 0, top: 0, width: 300, height: 300, +RawImage: {}, +Shadow: { color: yellow, distance: [0, -20] } })");
    const auto texture = Painted(30, [](int x, int y) {
        return y < 10 ? Color::Red : x < 10 ? Color::Blue : Color::White;
    });
    // A border of 10 pixels at 0.5 pixels per unit is 20 units wide, so colours change between 18
    // and 22. Plain stretching to 300 would put the change at 100.
    canvas->Find("Sliced")->GetComponent<Image>()->SetSprite(
        std::make_shared<Sprite>(texture, Rect{0, 0, 30, 30}, Sprite::Border{10, 10, 10, 10}, 0.5f));
    const auto raw = canvas->Find("Raw")->GetComponent<RawImage>();
    raw->SetTexture(texture);
    // The raw image covers x 420 to 720 and y 980 to 1280, with red up to 1080. Its shadow lies 20
    // lower and shows at 970: yellow multiplied by the texture's red stays red.
    ExpectPixels(Shot(), {{150, 18, Color::Red},
                          {150, 22, Color::White},
                          {18, 150, Color::Blue},
                          {22, 150, Color::White},
                          {600, 1070, Color::Red},
                          {500, 1200, Color::Blue},
                          {600, 970, Color::Red}});

    // Red weighs about 0.3 in the usual luma formula, so pure red turns into a grey of 0.3.
    raw->SetMaterial(Material::Create("UI/Grey"));
    ExpectPixels(Shot(), {{600, 1070, {0.3f, 0.3f, 0.3f}}});
}

// The canvas stays 720 units wide whatever the screen, so on 360 pixels one pixel is two units.
TEST_F(CanvasDrawing, ACameraCanvasFillsItsViewportAndScalesWithTheScreen) {
    Screen::SetDisplay(360, 800);
    const auto eye =
        Spawn("Eye: { position: [5, 9, 2], rotation: [20, 70, 0], +Camera: { viewport: [0, 0.25, 1, 0.5] } }");
    const auto canvas = SpawnCanvas("Corner: { right: 0, top: 0, width: 100, height: 100, +Image: { color: red } }");
    EXPECT_EQ(canvas->GetRect()->Size(), Vector2(720, 1600));

    canvas->GetComponent<Canvas>()->SetCamera(eye->GetComponent<Camera>());
    // The viewport takes the middle half of the height, y 200 to 600, which is 400 pixels or 800
    // units.
    EXPECT_EQ(canvas->GetRect()->Size(), Vector2(720, 800));
    // A corner of 100 units is 50 pixels: x 310 to 360 and y 550 to 600. The probes lie 3 pixels
    // to either side of those edges, and the turned camera must not shift them.
    ExpectPixels(Shot(),
                 {{357, 597, Color::Red}, {313, 553, Color::Red}, {307, 553, Color::Black}, {357, 603, Color::Black}});
    EXPECT_LT(Vector2::Distance(CentreOf(canvas->Find("Corner")), {335, 575}), 0.1f);
}

// When the atlas is rebuilt, glyphs move to new places, so a text that did not change itself must
// still fetch its coordinates anew.
TEST_F(CanvasDrawing, TextTakesTaggedColoursAndSurvivesAFreshAtlas) {
    const auto canvas = SpawnCanvas(R"(+Image: { color: black },
        Blocks: { +Text: { text: "<color='#ff0000'>■</color>■", size: 200, align: MiddleCenter } },
        Filler: { top: 0, height: 10, +Text: { size: 250, horizontal: Overflow } })");
    const Bitmap before = Shot();
    ExpectPixels(before, {{270, 640, Color::Red}, {450, 640, Color::White}});

    int notices = 0;
    GlyphAtlas::Shared().onRebuilt.Add([&] { ++notices; });
    // 62 large glyphs are more than the atlas can take beside the present ones, which forces
    // exactly one rebuild.
    canvas->Find("Filler")->GetComponent<Text>()->SetText(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    ExpectPixels(Shot(), {{270, 640, Color::Red}, {450, 640, Color::White}});
    EXPECT_EQ(notices, 1);
    // The handler refers to a local of this test while the atlas is shared, so it must be gone
    // before the test returns.
    GlyphAtlas::Shared().onRebuilt.RemoveAll();
}

// A Shot must draw by itself and pick up a colour set after the last one, even with painting
// switched off.
TEST_F(CanvasDrawing, ACaptureShowsTheCanvasAsItIsWhileFramesAreNotPainted) {
    Graphics::SetPainting(false);
    const auto image = SpawnCanvas("Box: { +Image: { color: red } }")->Find("Box")->GetComponent<Image>();
    ExpectPixels(Shot(), {{270, 640, Color::Red}});
    image->SetColor(Color::Blue);
    ExpectPixels(Shot(), {{270, 640, Color::Blue}});
    Graphics::SetPainting(true);
}

// 1500 pictures have to fit in 20 draw calls although neighbouring icons use different textures,
// and a display at rest must neither allocate nor rebuild a mesh.
TEST_F(CanvasDrawing, FiveHundredWidgetsTakeFewCallsAndNoWorkAtRest) {
    const auto canvas = SpawnCanvas("+GridLayout: { cellSize: [36, 50] }");
    const auto widget =
        MakeTemplate(R"(Widget: { fill: 0, +Image: { radius: 8 }, Icon: { top: 6, height: 20, +RawImage: {} },
        Text: { bottom: 0, height: 24, +Text: { text: "7", color: black } } })");
    const TexturePtr pictures[] = {Texture::Solid(Color::Red), Texture::Solid(Color::Blue)};
    for (int i = 0; i < 500; ++i)
        Instantiate(widget, canvas)->Find("Icon")->GetComponent<RawImage>()->SetTexture(pictures[i % 2]);
    // Cells of 36 put 20 widgets in a row, so x = 18 and 54 are the first two. Their icons span y
    // 1254 to 1274.
    ExpectPixels(Shot(), {{18, 1262, Color::Red}, {54, 1262, Color::Blue}});
    EXPECT_LE(Graphics::Statistics().drawCalls, 20);

    Graphics::SetPainting(false);
    Graphics::SetRehearsal(true);
    // Two frames let the switch of modes settle before counting begins.
    Step(2);
    const auto label = canvas->Child(499)->Find("Text")->GetComponent<Text>();
    const uint64_t version = label->MeshVersion();
    const int64_t allocations = AllocationCount();
    Step(5);
    EXPECT_EQ(AllocationCount(), allocations);
    EXPECT_EQ(label->MeshVersion(), version);
    Graphics::SetRehearsal(false);
    Graphics::SetPainting(true);
}

// A and C share a texture and invite one call, but C lies over B, which lies over A. Drawn
// together with A, C would vanish under B and 360 would turn blue.
TEST_F(CanvasDrawing, BatchingNeverReordersWhatOverlaps) {
    const auto canvas = SpawnCanvas(R"(A: { width: 90, height: 90, +RawImage: {} },
        B: { width: 60, height: 60, +Image: { color: blue } }, C: { width: 30, height: 30, +RawImage: {} })");
    const TexturePtr red = Texture::Solid(Color::Red);
    for (const auto image : canvas->GetComponentsInChildren<RawImage>()) image->SetTexture(red);
    ExpectPixels(Shot(), {{360, 640, Color::Red}, {385, 640, Color::Blue}, {400, 640, Color::Red}});
}
