/*
 * Builds the hull and the cabin of a car as quads, drawing the right half and mirroring it. Height
 * and width functions of z, the distance ahead of the middle, shape the hull: Stations picks the
 * cuts, Section turns each into a row of points, and HullGrid adds the rounded ends before AddHull
 * joins neighbouring rows. The cabin goes the same way, with Ribs round its outline and OnCabin
 * placing them at each level. Its foot follows Deck, so a change to the deck line moves both. The
 * design is held by reference and must outlive the shell.
 */
#include "bake/car/CarShell.h"

namespace {

constexpr Color underside = Color::Rgb(0x0b0c0e, 0);
constexpr Color plastic = Color::Rgb(0x1d2026, 0.15f);
constexpr Color pianoBlack = Color::Rgb(0x111318, 0.8f);

// Metres.
constexpr float archGap = 0.055f, wellDepth = 0.42f, wingAboveArch = 0.12f, deckCrown = 0.045f;
constexpr float floorRiseAtEnds = 0.07f, endBulge = 0.08f;
constexpr float lipWidth = 0.045f, lipRelief = 0.014f;
constexpr float roofCrown = 0.055f, roofFallAtEnds = 0.045f, screenBow = 0.16f, screenSwell = 0.035f;

/// How far out the side stands, from its foot to the shoulder: tucked in below, pinched, then a crisp waistline.
const Curve flank =
    Curve::Straight({{0, 0.95f}, {0.13f, 0.98f}, {0.4f, 0.975f}, {0.7f, 1}, {0.86f, 0.985f}, {1, 0.95f}});
/// The rows of a section below its sill, which nobody is meant to see.
constexpr size_t hiddenRows = 3;

/// The rings that close an end of the hull: their size, and how far they stand out.
struct EndRing {
    float width, height, out;
};
// Listed from the hull outwards. The last has no size and closes the end in a point.
constexpr EndRing endRings[] = {
    {0.975f, 0.94f, 0.45f}, {0.9f, 0.8f, 0.8f}, {0.62f, 0.55f, 0.95f}, {0.3f, 0.27f, 1}, {0, 0, 1}};

/// The larger of two heights, without the kink where they cross.
float SoftMax(float a, float b) {
    constexpr float softness = 0.05f;
    // Equal heights of 0.9 give 0.925, half the softness more; far apart, the result nears the
    // larger.
    return (a + b + std::hypot(a - b, softness)) / 2;
}

// Draws twice, the second time mirrored about `middle`, so `draw` has to keep to the right half.
// Without the reset at the end, whatever is added next would be mirrored too.
template <class Draw>
void OnBothSides(MeshBuilder& mesh, float middle, Draw draw) {
    for (const float side : {1.f, -1.f}) {
        mesh.placement = Matrix4::Compose({middle, 0, 0}, {}, {side, 1, 1});
        draw();
    }
    mesh.placement = {};
}

}  // namespace

void UseSurface(MeshBuilder& mesh, CarSurface surface, Color color) {
    mesh.subMesh = ToInt(surface);
    mesh.color = color;
}

float CarShell::ArchRadius() const { return car.wheelRadius + archGap; }

float CarShell::FromNearestAxle(float z) const {
    return std::min(std::abs(z - car.axles.x * car.HalfLength()), std::abs(z - car.axles.y * car.HalfLength()));
}

/// Metres beyond the nearer wheel arch; 0 between the arches' outer ends.
float CarShell::Overhang(float z) const {
    const float axle = (z > 0 ? car.axles.y : -car.axles.x) * car.HalfLength();
    return std::max(0.f, std::abs(z) - axle - ArchRadius());
}

// Level as far as the arches' outer ends, then rising in proportion to 7 cm at the end of the car.
// The arches must stop short of that end, since the overhang there is the divisor.
float CarShell::Floor(float z) const {
    return car.clearance + floorRiseAtEnds * Overhang(z) / Overhang(Math::Sign(z) * car.HalfLength());
}

float CarShell::Deck(float z) const {
    // Averaged over a stretch, which rounds the corners of the written line.
    constexpr int reach = 4;
    constexpr float step = 0.02f;
    float sum = 0;
    for (int i = -reach; i <= reach; ++i) sum += car.deck.Evaluate(z / car.HalfLength() + i * step);
    return car.size.y * sum / (2 * reach + 1);
}

float CarShell::Shoulder(float z) const {
    constexpr float wingFall = 0.36f;
    const float away = FromNearestAxle(z);
    // The second height is the wing: 12 cm above the top of the arch at the axle and 9 cm lower
    // half a metre away. It keeps the side above the wheel opening where the deck is low.
    return SoftMax(Deck(z) - deckCrown, car.wheelRadius + ArchRadius() + wingAboveArch - wingFall * away * away);
}

float CarShell::HalfWidth(float z) const {
    constexpr float taperAtEnds = 0.08f, flareMetres = 0.65f;
    // The fourth power keeps the sides nearly parallel: halfway to an end they lose 0.5 percent,
    // at the end 8.
    const float taper = 1 - taperAtEnds * std::pow(std::abs(z) / car.HalfLength(), 4.f);
    return (car.HalfWidth() - car.flare) * taper +
           car.flare * std::exp(-std::pow(FromNearestAxle(z) / flareMetres, 2.f));
}

float CarShell::Side(float y, float z) const {
    return HalfWidth(z) * flank.Evaluate(Math::InverseLerp(Floor(z), Shoulder(z), y));
}

Vector3 CarShell::Hub(bool front) const {
    constexpr float tyreHalfWidth = 0.36f;  // of the radius
    const float z = (front ? car.axles.y : car.axles.x) * car.HalfLength();
    return {HalfWidth(z) - tyreHalfWidth * car.wheelRadius, car.wheelRadius, z};
}

// Runs from tail to nose, so the rear arch comes first. Both ends stop short by the bulge that the
// end rings add back.
std::vector<CarShell::Station> CarShell::Stations() const {
    const float spacing = fine ? 0.16f : 0.45f, end = car.HalfLength() - endBulge;
    const int archSteps = fine ? 12 : 6;
    std::vector<Station> stations{{-end}};
    const auto runTo = [&](float to) {
        const float from = stations.back().z;
        const int steps = std::max(1, Math::CeilToInt((to - from) / spacing));
        for (int step = 1; step <= steps; ++step) stations.push_back({from + (to - from) * step / steps});
    };
    for (const bool front : {false, true}) {
        const Vector3 hub = Hub(front);
        runTo(hub.z - ArchRadius());
        for (int step = 0; step <= archSteps; ++step) {
            const float angle = Math::Pi * step / archSteps;
            // The first of these shares its z with the station before it, but begins at hub
            // height. That pair makes the upright edge of the opening; the station after the loop
            // does the same on the other side.
            stations.push_back({hub.z - ArchRadius() * std::cos(angle), hub.y + ArchRadius() * std::sin(angle)});
        }
        stations.push_back({hub.z + ArchRadius()});
    }
    runTo(end);
    return stations;
}

/// The right half, from the middle of the floor round to the middle of the deck.
std::vector<Vector3> CarShell::Section(Station station) const {
    const float z = station.z, floor = Floor(z), shoulder = Shoulder(z), width = HalfWidth(z);
    const float foot = std::max(floor, station.arch), well = width - wellDepth;
    std::vector<Vector3> points{{0, floor, z}, {well, floor, z}, {well, foot, z}};
    for (size_t key = 0; key + 1 < flank.keys.size(); ++key) {
        // Points below the foot are moved up to it, not dropped, because sections are joined row
        // by row and need equal counts. With floor 0.2, shoulder 1 and foot 0.7, the keys at 0,
        // 0.13 and 0.4 all land on 0.7.
        const float y = std::max(foot, Math::Lerp(floor, shoulder, flank.keys[key].time));
        points.emplace_back(Side(y, z), y, z);
    }
    const float rounding = (shoulder - points.back().y) * 0.35f;
    points.emplace_back(width * 0.945f, shoulder - rounding, z);
    points.emplace_back(width * 0.86f, shoulder, z);
    if (fine) points.emplace_back(width * 0.7f, Math::Lerp(shoulder, Deck(z), 0.4f), z);
    points.emplace_back(width * 0.45f, Math::Lerp(shoulder, Deck(z), 0.85f), z);
    points.emplace_back(0, Deck(z), z);
    return points;
}

CarShell::Grid CarShell::HullGrid() const {
    Grid grid;
    for (const Station station : Stations()) grid.push_back(Section(station));

    for (const float end : {-1.f, 1.f}) {
        // A copy, since the insertions below change which section is first or last, and every ring
        // is scaled from this one.
        const std::vector<Vector3> last = end < 0 ? grid.front() : grid.back();
        const float middle = (last.front().y + last.back().y) / 2;
        for (const EndRing& ring : endRings) {
            std::vector<Vector3> section;
            for (const Vector3 point : last)
                section.emplace_back(point.x * ring.width, middle + (point.y - middle) * ring.height,
                                     point.z + end * endBulge * ring.out);
            grid.insert(end < 0 ? grid.begin() : grid.end(), section);
        }
    }
    constexpr float fullSweep = 0.8f, tailShare = 0.6f;
    // Bends the nose back and the tail forward, by the square of the distance from the middle
    // line. At full width, a sweep of 0.5 and an overhang of 0.6 m give 0.24 m at the nose and
    // 0.144 m at the tail. Between the arches nothing moves.
    for (std::vector<Vector3>& section : grid)
        for (Vector3& point : section)
            point.z -= (point.z > 0 ? 1 : -tailShare) * car.sweep * fullSweep * Overhang(point.z) *
                       std::pow(point.x / car.HalfWidth(), 2.f);
    return grid;
}

void CarShell::AddHull(MeshBuilder& mesh) const {
    const Grid grid = HullGrid();
    OnBothSides(mesh, 0, [&] {
        for (size_t cut = 0; cut + 1 < grid.size(); ++cut) {
            // Only the outermost ring of an end carries the dark sill on round the car.
            const bool isEndFace = cut + 1 < std::size(endRings) || cut + std::size(endRings) >= grid.size();
            // Rows 0 to 2 are the floor, the wall of the wheel well and its top, row 3 is the
            // sill, and paint begins at row 4. These numbers depend on the order of points in
            // Section.
            for (size_t row = 0; row + 1 < grid[cut].size(); ++row) {
                if (isEndFace || row > hiddenRows)
                    UseSurface(mesh, CarSurface::Paint);
                else
                    UseSurface(mesh, CarSurface::Trim, row < hiddenRows ? underside : plastic);
                mesh.Quad(grid[cut][row], grid[cut][row + 1], grid[cut + 1][row + 1], grid[cut + 1][row]);
            }
        }
        AddArchLip(mesh, false);
        AddArchLip(mesh, true);
    });
}

void CarShell::AddArchLip(MeshBuilder& mesh, bool front) const {
    const Vector3 hub = Hub(front);
    const int steps = fine ? 12 : 6;
    const float width = car.cladding ? 1.7f * lipWidth : lipWidth;
    const auto at = [&](int step, float radius, float relief) {
        const float angle = Math::Pi * Math::Clamp(step, 0, steps) / steps, z = hub.z - radius * std::cos(angle);
        // The steps just before and after the arc keep the angle of its ends but drop to the
        // clearance, which gives the lip two straight legs.
        const float y = step < 0 || step > steps ? car.clearance : hub.y + radius * std::sin(angle);
        return Vector3(Side(y, z) + relief, y, z);
    };
    const float inner = ArchRadius() - lipRelief, outer = ArchRadius() + width;
    for (int step = -1; step <= steps; ++step) {
        UseSurface(mesh, car.cladding ? CarSurface::Trim : CarSurface::Paint, car.cladding ? plastic : Color::White);
        const float proud = car.cladding ? 2 * lipRelief : lipRelief, flush = car.cladding ? lipRelief / 2 : 0;
        mesh.Quad(at(step, inner, proud), at(step, outer, flush), at(step + 1, outer, flush),
                  at(step + 1, inner, proud));
    }
}

// Goes from the middle of the rear screen, `along` 0, round the right side to the middle of the
// windscreen, `along` 1. The last rib only closes the outline.
std::vector<CarShell::Rib> CarShell::Ribs() const {
    constexpr float postShare = 0.035f, corner = 0.035f;
    std::vector<Rib> ribs{
        {0, 0, Pane::Screen}, {0.45f, 0, Pane::Screen}, {0.84f, 0, Pane::Pillar}, {0.97f, 0.012f, Pane::Pillar}};
    const float from = std::max(car.pillar, corner), to = 1 - corner;
    if (from > 2 * corner) ribs.push_back({1, 1.5f * corner, Pane::Pillar});
    for (int window = 0; window < car.windows; ++window) {
        // The windows share the stretch evenly, and each but the last gives its final 0.035 to a
        // post. With a pillar of 0.2 and two windows, the first ends at 0.5475, its post at 0.5825
        // and the second at 0.965.
        const float start = Math::Lerp(from, to, static_cast<float>(window) / car.windows);
        const float end = Math::Lerp(from, to, static_cast<float>(window + 1) / car.windows);
        ribs.push_back({1, start, Pane::Window});
        if (fine) ribs.push_back({1, (start + end) / 2, Pane::Window});
        if (window + 1 < car.windows) ribs.push_back({1, end - postShare, Pane::Post});
    }
    ribs.insert(ribs.end(), {{1, to, Pane::Pillar},
                             {0.98f, 0.99f, Pane::Pillar},
                             {0.92f, 1, Pane::Screen},
                             {0.5f, 1, Pane::Screen},
                             {0, 1, Pane::Screen}});
    return ribs;
}

/// Level 0 is the waist and 1 the roof's edge; from there to 2 the outline shrinks to the roof's middle.
Vector3 CarShell::OnCabin(const Rib& rib, float level) const {
    const float rise = std::min(level, 1.f), shrink = std::min(1.f, 2 - level);
    const float swell = screenSwell * std::sin(Math::Pi * rise);
    const float rear = Math::Lerp(car.cabin.x, car.cabin.y, rise) * car.HalfLength() - swell;
    const float front = Math::Lerp(car.cabin.w, car.cabin.z, rise) * car.HalfLength() + swell;
    // The change of width lags behind the rise, with only 0.4 of it done halfway up, which rounds
    // the sides.
    const float width = car.HalfWidth() * Math::Lerp(car.cabinWidth.x, car.cabinWidth.y, rise * (0.6f + 0.4f * rise));

    const float fromMiddle = (2 * rib.along - 1) * shrink;
    const float bow = screenBow * Math::Lerp(1, 0.5f, rise) * width * rib.across * rib.across;
    const float z = (front + rear) / 2 + fromMiddle * ((front - rear) / 2 - bow);
    // Only the roof's middle reaches the full height. Its edge lies 5.5 cm lower, and the edge's
    // front and rear another 4.5.
    const float roof = car.size.y - roofCrown * std::pow(shrink, 4.f) - roofFallAtEnds * fromMiddle * fromMiddle;
    // Sunk by more than the deck falls towards its sides, so that the cabin's foot stays below the
    // surface and leaves no gap.
    const float waist = Deck(Math::Lerp(car.cabin.x, car.cabin.w, rib.along) * car.HalfLength()) - 1.3f * deckCrown;
    return {width * rib.across * shrink, Math::Lerp(waist, roof, rise), z};
}

// Glass has to be tested first, or a black roof would blacken the windows too. Within a frame band
// even screens and windows get the roof's finish.
void CarShell::DressPane(MeshBuilder& mesh, Pane pane, bool isFrame) const {
    if (!isFrame && (pane == Pane::Screen || pane == Pane::Window))
        UseSurface(mesh, CarSurface::Glass);
    else if (car.blackRoof || (!isFrame && pane == Pane::Post))
        UseSurface(mesh, CarSurface::Trim, pianoBlack);
    else
        UseSurface(mesh, CarSurface::Paint);
}

void CarShell::AddCabin(MeshBuilder& mesh) const {
    constexpr float glassFrom = 0.12f, glassTo = 0.91f;
    const bool open = car.windows == 0;
    std::vector<float> levels{0, glassFrom, 0.52f, glassTo, 1};
    if (!open) levels.insert(levels.end(), {1.07f, 1.2f, 1.5f, 2});
    const std::vector<Rib> ribs = Ribs();

    OnBothSides(mesh, car.cabinShift, [&] {
        for (size_t rib = 0; rib + 1 < ribs.size(); ++rib) {
            // Leaves the windscreen and its pillars, which start at 0.965.
            if (open && ribs[rib].along < 0.5f) continue;
            for (size_t level = 0; level + 1 < levels.size(); ++level) {
                const float low = levels[level], high = levels[level + 1];
                // The levels hold these same constants, so exact comparison works. The roof's
                // levels all count as frame.
                DressPane(mesh, ribs[rib].pane, low < glassFrom || low >= glassTo);
                const Vector3 a = OnCabin(ribs[rib], low), b = OnCabin(ribs[rib], high);
                const Vector3 c = OnCabin(ribs[rib + 1], high), d = OnCabin(ribs[rib + 1], low);
                mesh.Quad(a, b, c, d);
                // Without a roof the inside of the windscreen is in view, so it gets faces of its
                // own.
                if (open) mesh.Quad(d, c, b, a);
            }
        }
    });
}
