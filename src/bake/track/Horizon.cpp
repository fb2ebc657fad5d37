/*
 * Paints a track's backdrop as flat coloured shapes into two meshes: clouds, ranges and the band
 * below them in one, lit windows, stars and moon in the other. BuildHorizon reads the ranges and
 * calls the painters in turn, and within a mesh that order decides what covers what. One random
 * stream, seeded by the track's middle, feeds them all, so the same input gives the same sky,
 * while another number of clouds alters the draws that follow.
 */
#include "bake/track/Horizon.h"

#include "bake/track/Noise.h"
#include "bake/track/TrackFile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

NAMED_ENUM(Outline, uint8_t, peaks, hills, mesas, towers);

/// Only so that the mesh's bounds hold every camera.
constexpr float radiusMetres = 3000;
constexpr float footDegrees = -30;
/// A range is this much hazier at its foot.
constexpr float footClarity = 0.6f;

struct Range {
    static void Describe(Type<Range>& type) {
        type.Field("outline", &Range::outline).Field("color", &Range::color).Field("degrees", &Range::degrees);
        type.Field("snow", &Range::snow).Field("gap", &Range::gap);
    }

    Outline outline = Outline::hills;
    Color color;  ///< Its alpha is how much of it shows through the haze.
    float degrees = 3;
    float snow = 90;  ///< The elevation above which it is white.
    // A gap across heading 0 is written 340 to 380: with 340 to 20 its half is negative, which
    // counts as no gap.
    Vector2 gap;      ///< The headings between which it sinks into the sea.
};

/// Flat shapes on the sky, in degrees of heading and elevation. Later ones cover earlier ones.
class SkyPainter {
public:
    struct Corner {
        Vector2 place;
        Color color;
    };

    // Joins neighbouring corners to the first one, so the outline must be convex: four corners
    // give the triangles 0, 1, 2 and 0, 2, 3. Oblong and Dome run opposite ways round, so culling
    // back faces would drop some shapes.
    void Fan(std::span<const Corner> corners) {
        const uint32_t first = mesh.positions.size();
        for (const auto& [place, color] : corners) {
            mesh.positions.push_back(Quaternion::Euler(-place.y, place.x, 0) * Vector3::Forward * radiusMetres);
            mesh.colors.push_back(color);
        }
        mesh.subMeshes.resize(1);
        for (uint32_t next = 2; next < corners.size(); ++next)
            mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {first, first + next - 1, first + next});
    }

    void Fan(std::initializer_list<Corner> corners) { Fan(std::span(corners)); }

    void Oblong(Vector2 low, Vector2 high, Color bottom, Color top) {
        Fan({{low, bottom}, {{low.x, high.y}, top}, {high, top}, {{high.x, low.y}, bottom}});
    }

    /// The upper half of an ellipse, or more of it.
    void Dome(Vector2 middle, Vector2 radii, Color bottom, Color top, int sides = 6, float sweepDegrees = 180) {
        std::vector<Corner> corners;
        // Six sides over 180 degrees give seven corners, 30 degrees apart, and the edge from the
        // last to the first is the flat base.
        for (int side = 0; side <= sides; ++side) {
            const float angle = sweepDegrees * Math::DegToRad * side / sides;
            corners.push_back({middle + Vector2::Scale(radii, {std::cos(angle), std::sin(angle)}),
                               Color::Lerp(bottom, top, std::sin(angle))});
        }
        Fan(corners);
    }

    Ref<MeshRenderer> Show(std::string name, Ref<SceneObject> parent, const char* material) {
        const Ref<MeshRenderer> renderer = SceneObject::Create(std::move(name), parent)->AddComponent<MeshRenderer>();
        // The mesh is moved out, so all painting must be done before this call.
        renderer->SetMesh(std::make_shared<Mesh>(std::move(mesh)));
        renderer->SetSharedMaterial(ReadValue<MaterialPtr>(Node(material))->Copy());
        renderer->castShadows = renderer->receiveShadows = renderer->useLightProbes = false;
        return renderer;
    }

private:
    MeshData mesh;
};

Color Hazier(Color color) { return color.WithAlpha(color.a * footClarity); }

float Elevation(const Range& range, float heading, uint32_t seed) {
    const auto noise = [&](int bumps) {
        // Heading 360 folds to 0, so a ridge's last step ends exactly as high as its first began.
        // Each layer has its own seed.
        return Noise({Math::Repeat(heading, 360) / 360 * bumps, 0}, seed + bumps, bumps);
    };
    float share = 0.25f + 0.6f * noise(14) + 0.15f * noise(40);
    // Folding the noise about 0.5 turns smooth swells into sharp crests: 0.5 gives 1, while 0.3
    // and 0.7 both give 0.6.
    if (range.outline == Outline::peaks)
        share = 0.2f + 0.55f * (1 - std::abs(2 * noise(16) - 1)) * (0.4f + noise(7)) + 0.2f * noise(72);
    // The narrow band from 0.48 to 0.56 makes the steep walls: noise of 0.52 is already halfway
    // up.
    if (range.outline == Outline::mesas)
        share = 0.15f + 0.85f * Math::InverseLerp(0.48f, 0.56f, noise(28)) * (0.6f + 0.4f * noise(5));
    constexpr float coastDegrees = 25;
    // A gap from 80 to 140 has a half of 30 and its middle at 110. Heading 150 is 40 from the
    // middle, so 10 inland, and keeps 10 / 25 = 0.4 of its height. Inside the gap the height is 0.
    const float gapHalf = (range.gap.y - range.gap.x) / 2;
    const float inland = std::abs(Math::DeltaAngle(heading, range.gap.x + gapHalf)) - gapHalf;
    return range.degrees * share * (gapHalf > 0 ? Math::Clamp01(inland / coastDegrees) : 1);
}

/// Slopes that rise to the right are a little lighter than those that fall.
Color Faceted(Color color, Vector2 from, Vector2 to) {
    constexpr float steepestDegrees = 1.5f, shadePerDegree = 0.05f;
    // A rise of 2 degrees is cut to 1.5 and lightens the colour by 7.5 percent. The alpha is put
    // back, as it stands for haze.
    const float rise = Math::Clamp(to.y - from.y, -steepestDegrees, steepestDegrees);
    return (color * (1 + rise * shadePerDegree)).WithAlpha(color.a);
}

void PaintSnow(SkyPainter& sky, const Range& range, Vector2 from, Vector2 to, uint32_t seed) {
    if (std::max(from.y, to.y) <= range.snow) return;
    // A crest below the snow's elevation gets no depth, so the strip narrows to a point there. A
    // crest at 5 with snow from 3 and noise of 0.5 gets 2 * 0.9 = 1.8, down to 3.2.
    const auto snowLine = [&](Vector2 crest) {
        const float depth =
            std::max(0.f, crest.y - range.snow) * (0.5f + 0.8f * Noise({Math::Repeat(crest.x, 360), 0}, seed));
        return Vector2(crest.x, crest.y - depth);
    };
    const Color snow = Faceted({0.92f, 0.95f, 1}, from, to);
    sky.Fan({{from, snow}, {to, snow}, {snowLine(to), snow}, {snowLine(from), snow}});
}

void PaintRidge(SkyPainter& sky, const Range& range, uint32_t seed) {
    constexpr float stepDegrees = 2.5f;
    const auto crestAt = [&](float heading) { return Vector2(heading, Elevation(range, heading, seed)); };
    for (float heading = 0; heading < 360; heading += stepDegrees) {
        const Vector2 from = crestAt(heading), to = crestAt(heading + stepDegrees);
        // Each step is cut from the higher crest to the foot under the lower one. Only the
        // triangle along the crest takes the facet's light. The snow has to follow both, to lie on
        // top.
        const auto [low, high] = from.y < to.y ? std::pair(from, to) : std::pair(to, from);
        const Color lit = Faceted(range.color, from, to), foot = Hazier(range.color);
        sky.Fan({{low, lit}, {high, lit}, {{low.x, 0}, foot}});
        sky.Fan({{high, range.color}, {{high.x, 0}, foot}, {{low.x, 0}, foot}});
        PaintSnow(sky, range, from, to, seed);
    }
}

void PaintTowers(SkyPainter& sky, SkyPainter& lights, const Range& range, RandomStream& random) {
    constexpr Vector2 windowDegrees{0.16f, 0.1f};
    constexpr Color windowColor{1, 0.82f, 0.5f, 0.7f};
    for (float heading = 0; heading < 360;) {
        const float wide = random.Range(1.f, 2.6f), tall = Elevation(range, heading, 0) * random.Range(0.4f, 1.3f);
        const Color color = (range.color * random.Range(0.9f, 1.08f)).WithAlpha(range.color.a);
        sky.Oblong({heading, 0}, {heading + wide, tall}, Hazier(color), color);
        // A tower 5 degrees tall gets three windows. One of 1.25 or less gets none, so the highest
        // place for a window stays above the lowest, which is 1.
        for (int window = 0; window < tall * 0.8f - 1; ++window) {
            const Vector2 place(heading + random.Range(0.1f, wide - 0.3f), random.Range(1.f, tall - 0.2f));
            lights.Oblong(place, place + windowDegrees, windowColor, windowColor);
        }
        heading += wide * random.Range(0.8f, 1.3f);
    }
}

void PaintClouds(SkyPainter& sky, int count, RandomStream& random) {
    constexpr Color underside{0.9f, 0.94f, 1, 0.45f}, top{1, 1, 1, 0.95f};
    for (int cloud = 0; cloud < count; ++cloud) {
        const Vector2 middle(360 * (cloud + random.Value()) / count, random.Range(6.f, 24.f));
        const float size = random.Range(0.7f, 1.3f) * (0.5f + middle.y / 14);
        // The outer puffs come first, so that the taller inner ones cover them: 0.48 high at 1.6
        // against 0.98 at -0.4, before the random factor.
        for (const float along : {-1.5f, 1.6f, 0.6f, -0.4f}) {
            const float tall = (1.15f - 0.42f * std::abs(along)) * random.Range(0.75f, 1.1f);
            sky.Dome(middle + Vector2(along * size * 1.1f, 0), Vector2(1.5f, tall) * size, underside, top);
        }
    }
}

void PaintStars(SkyPainter& sky, float moonHeading, float aboveDegrees, RandomStream& random) {
    constexpr int count = 420;
    for (int star = 0; star < count; ++star) {
        // The power crowds the stars low in the sky: a draw of 0.5 becomes 0.38, about 17 degrees
        // above the lowest.
        const Vector2 place(random.Range(0.f, 360.f), aboveDegrees + 45 * std::pow(random.Value(), 1.4f));
        const Color color{0.85f, 0.9f, 1, random.Range(0.3f, 1.f)};
        sky.Oblong(place, place + Vector2::One * random.Range(0.08f, 0.15f), color, color);
    }
    constexpr Color moonlight{1, 0.98f, 0.88f};
    sky.Dome({moonHeading, 16}, {1.7f, 1.65f}, moonlight, moonlight, 24, 360);
}

}  // namespace

void BuildHorizon(const TrackFile& file, Vector3 trackMiddle, Ref<SceneObject> parent) {
    const std::vector<Range> ranges = ReadValue<std::vector<Range>>(file.At("horizon"));
    if (ranges.empty()) file.At("horizon").Fail("the horizon needs a range");
    RandomStream random(Math::RoundToInt(trackMiddle.SqrLength()));
    SkyPainter day, night;
    PaintClouds(day, file.At("clouds").AsInt(), random);
    for (const Range& range : ranges)
        range.outline == Outline::towers ? PaintTowers(day, night, range, random)
                                         : PaintRidge(day, range, random.Next());
    constexpr float footStepDegrees = 10;
    // Edges are straight between corners, so the band goes round in 36 short pieces. Its upper
    // edge has the same colour and haze as the last range's foot, which hides the seam.
    for (float heading = 0; heading < 360; heading += footStepDegrees)
        day.Oblong({heading, footDegrees}, {heading + footStepDegrees, 0}, ranges.back().color,
                   Hazier(ranges.back().color));
    PaintStars(night, ReadValue<Vector3>(file.At("sun").At("rotation")).y + 180, ranges.front().degrees, random);

    const Ref<SceneObject> horizon = day.Show("Horizon", parent, "TrackHorizon")->Owner();
    horizon->SetPosition(trackMiddle);
    night.Show("(Night)", horizon, "TrackStars");
}
