/*
 * Shapes and paints the ground round a built road, and keeps a grid of shade over it. Shape copies
 * the field's points, runs its steps on the copy, pastes it back and then applies the file's
 * strokes. The order counts: smoothing would flatten hills raised before it, bridges dig into the
 * ground that hills and sea have left, and Paint reads the final heights. AddShade and ShadeAt use
 * the grid that Shape sets up, so they come after it.
 */
#include "bake/track/Landscape.h"

#include "authoring/Clipboard.h"
#include "bake/track/Noise.h"
#include "bake/track/Route.h"
#include "bake/track/TrackFile.h"
#include "engine/render/Texture.h"

namespace {

constexpr float spacing = TrackField::DISTANCE_BY_VX;
constexpr int smoothingRounds = 14;
/// Hills begin this far from the fences, and have their full height that far.
constexpr float hillsFromMetres = 6, hillsFullMetres = 120;
constexpr float hillSizeMetres = 130, patchSizeMetres = 45;
constexpr float seaDepthMetres = 7, shoreFromMetres = 5, shoreToMetres = 55, beachHeightMetres = 2.2f;
/// Bare rock shows between these slopes.
constexpr float rockFromSlope = 0.42f, rockFullSlope = 0.75f;
/// With every weight above zero, a piece of ground exports as one mesh.
constexpr float leastWeight = 0.002f;
// Less than the 1 that Lamplight gives a tunnel, so inside one the tunnel's value wins.
constexpr float darkestShade = 0.7f;

// The first bound may be the larger, and the ramp then falls as the value grows: from 2 to 1, a
// value of 2 gives 0 and a value of 1 gives 1.
float Ramp(float from, float to, float value) { return Math::SmoothStep(0, 1, Math::InverseLerp(from, to, value)); }

/// Blotches of two colours. The ground's shader reads it once a vertex.
TexCouple MottledTexture(const Node& colors, uint32_t seed) {
    constexpr int side = 32, blotches = 16;
    constexpr float repeats = 0.17f;
    const auto [dark, light] = ReadValue<std::array<Color, 2>>(colors);
    Bitmap bitmap(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            bitmap.SetPixel(x, y, Color::Lerp(dark, light, Noise(Vector2(x, y) * blotches / side, seed, blotches)));
    return {std::make_shared<Texture>(std::move(bitmap), TextureOptions{.wrap = TextureWrap::Repeat}), nullptr,
            Vector2::One * repeats};
}

}  // namespace

Landscape::Landscape(const TrackFile& file, const Route& route) : file(file), route(route), seed(route.Count()) {
    if (const Node* sea = file.Find("sea")) seaLevel = sea->At("level").AsFloat();
}

void Landscape::Shape(TrackField& field, TrackBrush& brush) {
    const Node& ground = file.At("ground");
    ground.AllowOnly({"cover", "patches", "rock"});
    // This order must match Paint, which writes the weights of cover, patches and rock as red,
    // green and blue.
    brush.texs = {MottledTexture(ground.At("cover"), 1), MottledTexture(ground.At("patches"), 2),
                  MottledTexture(ground.At("rock"), 3)};

    field.Build(true);
    const Ref<Clipboard> clipboard = field.Owner()->AddComponent<Clipboard>();
    clipboard->CopyFrom(field);
    origin = field.I2P(0, 0);
    width = field.numWidth;
    height = field.numHeight;
    points = std::move(clipboard->fields);
    shades.assign(points.size(), 0);
    // Measured once, since the steps below change only heights.
    for (const FieldPoint& point : points) clearances.push_back(route.Clearance(point.position.XZ()));

    SmoothSteps();
    RaiseHills();
    SinkSea();
    DigUnderBridges();
    Paint();
    clipboard->fields = std::move(points);
    field.Paste(*clipboard);
    DestroyImmediate(clipboard);
    ApplyStrokes(field, brush);
    points = field.points;
}

int Landscape::IndexNear(int x, int y) const {
    // Places outside fall on the border: with a width of 10, (-1, 2) gives 20.
    return Math::Clamp(x, 0, width - 1) + Math::Clamp(y, 0, height - 1) * width;
}

/// Each point follows its nearest stretch of road, which leaves a step midway between two stretches.
void Landscape::SmoothSteps() {
    for (int round = 0; round < smoothingRounds; ++round) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto at = [&](int right, int up) { return points[IndexNear(x + right, y + up)].position.y; };
                // Points with a magnet stay put and anchor the ground round them. The others
                // change in place, so each already sees this round's heights to its left and
                // below.
                if (!PointAt(x, y).magnet) PointAt(x, y).position.y = (at(-1, 0) + at(1, 0) + at(0, -1) + at(0, 1)) / 4;
            }
        }
    }
}

void Landscape::RaiseHills() {
    const float tallest = file.At("hills").AsFloat();
    for (size_t index = 0; index < points.size(); ++index) {
        const Vector2 place = points[index].position.XZ() / hillSizeMetres;
        // Low noise makes hollows, as the sum can fall to -0.35. With hills of 20 and both noises
        // at 0.5 the relief is 0.3, a rise of 6 m. At a clearance of 63 m the ramp halves that to
        // 3 m.
        const float relief = Noise(place, seed) + 0.3f * Noise(place * 3, seed + 1) - 0.35f;
        points[index].position.y += tallest * relief * Ramp(hillsFromMetres, hillsFullMetres, clearances[index]);
    }
}

void Landscape::SinkSea() {
    if (!seaLevel) return;
    const Node& sea = file.At("sea");
    sea.AllowOnly({"level", "towards", "from", "material"});
    const Vector2 towards = ValueOr(sea, "towards", Vector2::Zero).Normalized();
    const float from = ValueOr(sea, "from", 0.f);
    for (size_t index = 0; index < points.size(); ++index) {
        Vector3& position = points[index].position;
        const float wobble = shoreToMetres * Noise(position.XZ() / patchSizeMetres, seed + 2);
        // Without a direction the sea lies on all sides, and only nearness to the road holds it
        // back.
        const float seaward = towards == Vector2::Zero
                                  ? 1
                                  : Ramp(-shoreToMetres, shoreToMetres, Vector2::Dot(position.XZ(), towards) - from);
        const float share = seaward * Ramp(shoreFromMetres, shoreToMetres + wobble, clearances[index]);
        // Even at a share of 0, low ground is lifted to the beach height. With the sea at 0 and a
        // share of 0.5, ground at 10 ends at 1.5, while ground at 1 counts as 2.2 and ends at
        // -2.4.
        position.y = Math::Lerp(std::max(position.y, *seaLevel + beachHeightMetres), *seaLevel - seaDepthMetres, share);
    }
}

void Landscape::DigUnderBridges() {
    constexpr float headroomMetres = 2.5f, bankSlope = 0.22f, endSlope = 0.45f;
    const float gorge = file.Find("gorge") ? file.At("gorge").AsFloat() : 0;
    for (int index = 0; index < route.Count(); ++index) {
        const Station& station = route[index];
        if (!station.inAir) continue;
        // Counts stations to the bridge's nearer end: 1, 2, 3, 2, 1 over five of them, so the
        // gorge deepens from both ends. The limit ends the loop on a route wholly in the air.
        int toEnd = 1;
        while (toEnd < route.Count() && route[index - toEnd].inAir && route[index + toEnd].inAir) ++toEnd;
        const float floor = station.middle.y - headroomMetres - std::min(gorge, toEnd * Route::stepMetres * endSlope);
        for (size_t point = 0; point < points.size(); ++point) {
            const Vector2 offset = points[point].position.XZ() - station.middle.XZ();
            const float along = std::abs(Vector2::Dot(offset, station.ahead.XZ()));
            // Points up to one grid step outside the road's edge still count as beneath it. The
            // bank is 2.2 m higher 10 m further out.
            const float beside = std::max(0.f, offset.Length() - station.halfWidth - spacing);
            // Taking the lower height merges the troughs of neighbouring stations and never fills
            // ground in.
            points[point].position.y =
                std::min(points[point].position.y, floor + beside * bankSlope + along * endSlope);
        }
    }
}

void Landscape::Paint() {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A point with a magnet is measured at its origin, whatever the earlier steps did to
            // its position.
            const auto at = [&](int right, int up) {
                const FieldPoint& point = points[IndexNear(x + right, y + up)];
                return point.magnet ? point.origin.y : point.position.y;
            };
            FieldPoint& point = PointAt(x, y);
            const float slope = Vector2(at(1, 0) - at(-1, 0), at(0, 1) - at(0, -1)).Length() / (2 * spacing);
            const float rock = Ramp(rockFromSlope, rockFullSlope, slope);
            // By the sea, patches are the beach: none from 2.2 m above the water, full from 1.1 m
            // down, sea floor included.
            const float patch =
                seaLevel ? Ramp(*seaLevel + beachHeightMetres, *seaLevel + beachHeightMetres / 2, point.position.y)
                         : Ramp(0.52f, 0.7f, Noise(point.position.XZ() / patchSizeMetres, seed + 3));
            // A patch of 0.25 and rock of 0.2 give 0.6, 0.2 and 0.2, which add up to 1 before the
            // least weight.
            point.color = Color{(1 - patch) * (1 - rock), patch * (1 - rock), rock, 1} +
                          Color{leastWeight, leastWeight, leastWeight, 0};
        }
    }
}

void Landscape::ApplyStrokes(TrackField& field, TrackBrush& brush) const {
    for (const Node& stroke : file.All("strokes")) {
        stroke.AllowOnly({"brush", "at", "radius", "hardness", "times"});
        const Vector2 place = ReadValue<Vector2>(stroke.At("at"));
        if (field.P2I(place) < 0) stroke.Fail("the stroke lies outside the ground");
        brush.cursor = {{place.x, 0, place.y}};
        brush.brushType = ReadValue<BrushType>(stroke.At("brush"));
        brush.brushRadius = stroke.At("radius").AsInt();
        brush.hardness = ValueOr(stroke, "hardness", BrushHardness::Smooth);
        for (int left = ValueOr(stroke, "times", 1); left > 0; --left) field.AdjustBrush(brush, false);
    }
}

void Landscape::AddShade(Vector2 middle, float radius) {
    const Vector2 cell = (middle - origin) / spacing;
    const int reach = Math::CeilToInt(radius / spacing) + 1;
    for (int y = Math::RoundToInt(cell.y) - reach; y <= cell.y + reach; ++y) {
        for (int x = Math::RoundToInt(cell.x) - reach; x <= cell.x + reach; ++x) {
            // Full within half the radius and gone one grid step beyond it, which is why the loops
            // reach a cell further than the radius.
            const float shade =
                darkestShade * Ramp(radius + spacing, radius / 2, Vector2::Distance(Vector2(x, y), cell) * spacing);
            // The deeper shade wins, so overlapping circles do not add up.
            shades[IndexNear(x, y)] = std::max(shades[IndexNear(x, y)], shade);
        }
    }
}

float Landscape::ShadeAt(Vector2 place) const {
    const Vector2 cell = (place - origin) / spacing;
    // Takes the nearest point without blending, or one on the border for a place outside the
    // ground.
    return shades[IndexNear(Math::RoundToInt(cell.x), Math::RoundToInt(cell.y))];
}
