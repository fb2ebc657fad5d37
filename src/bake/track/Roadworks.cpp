/*
 * Sweeps cross-sections along the route and joins each to the next with bands of quads.
 * BuildRoadworks cuts the lap into stretches and gives each its own Roadworks, whose AddStation
 * puts what lies between a station and its successor into three builders. A section is a row of
 * world points, and the order of its points and of the two sections decides which way a band
 * faces. Station numbers run on through the lap, so stripes, ribs and piers keep their rhythm from
 * one stretch to the next.
 */
#include "bake/track/Roadworks.h"

#include <ranges>

#include "bake/mesh/MeshBuilder.h"
#include "bake/track/Noise.h"
#include "bake/track/PropShop.h"
#include "bake/track/Route.h"
#include "bake/track/TrackFile.h"
#include "engine/render/MeshRenderer.h"

namespace {

// At about 3 m a station, a mesh covers some 108 m of road.
constexpr int stationsPerMesh = 36;
constexpr float kerbMetres = 1.25f, kerbRiseMetres = 0.05f;
/// The verge runs on under the barrier.
constexpr float vergeOverlapMetres = 0.6f;
constexpr float deckDepthMetres = 2.2f, pierDepthMetres = 45, pierClearanceMetres = 5;
// About 33 m from pier to pier and 12 m from rib to rib.
constexpr int stationsPerPier = 11, stationsPerRib = 4;

/// A tunnel's left half, from the floor to the crown: shares of the half width, and metres up.
constexpr Vector2 vaultProfile[] = {{1.06f, -1},   {1.06f, 2.6f}, {1.05f, 3.1f}, {1.03f, 6.2f},
                                    {0.86f, 9.3f}, {0.5f, 11.4f}, {0.44f, 11.6f}};
// Band n lies between points n and n + 1 of the profile: the stripe from 2.6 to 3.1 m up, the
// lamps from 11.4 to 11.6 m.
constexpr int stripeBand = 1, lampBand = 5;
/// The hill over it, point for point: shares of the hill's reach beyond the vault, and metres up.
constexpr Vector2 hillProfile[] = {{1.1f, -7},  {0.85f, 2}, {0.7f, 7},   {0.52f, 12},
                                   {0.36f, 16}, {0.2f, 19}, {-0.05f, 21}};
constexpr float hillRoughnessMetres = 5;

using Section = std::vector<Vector3>;

struct Palette {
    static void Describe(Type<Palette>& type) {
        type.Field("kerb", &Palette::kerb).Field("verge", &Palette::verge).Field("concrete", &Palette::concrete);
        type.Field("hill", &Palette::hill).Field("cliff", &Palette::cliff);
    }

    std::array<Color, 2> kerb;
    Color verge, concrete, hill, cliff;
};

// The alpha is 1 whatever the brightness.
Color Shaded(Color color, float brightness) { return (color * brightness).WithAlpha(1); }

/// From left to right, given its left half.
template <class Place>
Section Symmetric(std::span<const Vector2> half, Place place) {
    // Seven points make a section of 14: the left ones from the floor up, then their mirror images
    // from the crown down. The middle band joins the two crown points.
    Section section;
    for (const Vector2 point : half) section.push_back(place(-1, point));
    for (const Vector2 point : half | std::views::reverse) section.push_back(place(1, point));
    return section;
}

Section VaultOf(const Station& station) {
    return Symmetric(vaultProfile, [&](float side, Vector2 point) {
        return station.At(side * point.x * station.halfWidth, point.y);
    });
}

// With a half width of 8 m the foot is 5.6 + 24.2 = 29.8 m from the middle, just within the 30 m
// that Route::Clearance counts as taken. The noise depends on the place alone, so a point worked
// out again for the next band, mesh or portal gets the same height and leaves no crack.
Section HillOf(const Station& station) {
    return Symmetric(hillProfile, [&](float side, Vector2 point) {
        constexpr float bumpsPerMetre = 0.13f;
        const Vector3 place =
            station.At(side * (station.halfWidth * 0.7f + point.x * Route::tunnelHillMetres), point.y);
        return place + Vector3::Up * (Noise(place.XZ() * bumpsPerMetre, 0) * hillRoughnessMetres);
    });
}

class Roadworks {
public:
    Roadworks(const TrackFile& file, const Route& route)
        : route(route), colors(ReadValue<Palette>(file.At("colors"))) {}

    // A vault spans this station and the next, so the last station in a tunnel adds the exit
    // portal instead. The route wraps, so index - 1 and index + 1 are valid at both ends of the
    // lap.
    void AddStation(int index) {
        AddVerges(index);
        if (route[index].inAir) AddDeck(index);
        if (route[index].inAir && index % stationsPerPier == 0) AddPier(route[index]);
        if (!route[index].inTunnel) return;
        if (route[index + 1].inTunnel) AddTunnel(index);
        if (!route[index - 1].inTunnel) AddPortal(route[index], false);
        if (!route[index + 1].inTunnel) AddPortal(route[index], true);
    }

    MeshBuilder flat, structure, hill;

private:
    /// The band between two neighbouring points of a section, facing up where they run left to right.
    static void AddBand(MeshBuilder& mesh, const Section& here, const Section& next, size_t band, Color color) {
        mesh.color = color;
        mesh.Quad(here[band], next[band], next[band + 1], here[band + 1]);
    }

    void AddVerges(int index) {
        const auto sectionOf = [](const Station& station) {
            const float outer = station.halfWidth + vergeOverlapMetres;
            // The kerb's outer edge is held within the verge's: with a half width of 8 m and the
            // left edge at -7.9, it would lie at -9.15 and is moved to -8.6.
            return Section{station.At(-outer),
                           station.At(std::max(station.leftEdge - kerbMetres, -outer), kerbRiseMetres),
                           station.At(station.leftEdge),
                           station.At(station.rightEdge),
                           station.At(std::min(station.rightEdge + kerbMetres, outer), kerbRiseMetres),
                           station.At(outer)};
        };
        const Station& station = route[index];
        const Section here = sectionOf(station), next = sectionOf(route[index + 1]);
        const Color verge = station.inAir || station.inTunnel ? Shaded(colors.concrete, 0.75f) : colors.verge;
        const Color kerb =
            station.InBend() ? colors.kerb[index % 2] : Shaded(colors.concrete, index % 2 ? 0.86f : 0.78f);
        // Six points make five bands. Band 2, between the road's two edges, is left out, as the
        // road itself lies there.
        for (const size_t band : {0, 4}) AddBand(flat, here, next, band, verge);
        for (const size_t band : {1, 3}) AddBand(flat, here, next, band, kerb);
    }

    void AddDeck(int index) {
        const auto sectionOf = [](const Station& station) {
            const float outer = station.halfWidth + vergeOverlapMetres;
            // Runs from right to left along the underside, so the bands face outwards and down.
            // The top stays open, and both ends meet the outer points of the verge.
            return Section{station.At(outer),
                           station.At(outer, -deckDepthMetres / 2),
                           station.At(outer / 2, -deckDepthMetres),
                           station.At(-outer / 2, -deckDepthMetres),
                           station.At(-outer, -deckDepthMetres / 2),
                           station.At(-outer)};
        };
        const Section here = sectionOf(route[index]), next = sectionOf(route[index + 1]);
        for (size_t band = 0; band + 1 < here.size(); ++band) AddBand(structure, here, next, band, colors.concrete);
    }

    // Adds nothing where the road passes below: more than 4.4 m lower and, over the ground, nearer
    // than half of this half width plus the other's plus 5 m. With 8 m for both that is 17 m. The
    // station itself does not count, as its offset is zero.
    void AddPier(const Station& station) {
        for (int other = 0; other < route.Count(); ++other) {
            const Vector3 offset = route[other].middle - station.middle;
            const float room = station.halfWidth / 2 + route[other].halfWidth + pierClearanceMetres;
            if (offset.y < -2 * deckDepthMetres && offset.XZ().Length() < room) return;
        }
        structure.color = colors.concrete;
        // The pier's top sits 0.5 m inside the deck, 1.7 m below the road. The flattened direction
        // keeps it upright on a slope.
        structure.placement = Matrix4::Compose(station.At(0, -deckDepthMetres + 0.5f - pierDepthMetres / 2),
                                               Quaternion::LookRotation(station.ahead.WithY(0)), Vector3::One);
        structure.Box({station.halfWidth * 0.7f, pierDepthMetres, 2.4f});
        // Decks and vaults go through the same builder with points already in world space, so the
        // placement must not stay.
        structure.placement = {};
    }

    void AddTunnel(int index) {
        constexpr Color lampColor{1, 0.95f, 0.78f};
        const Section here = VaultOf(route[index]), next = VaultOf(route[index + 1]);
        const bool isRib = index % stationsPerRib == 0;
        for (size_t band = 0; band + 1 < here.size(); ++band) {
            // Counts from either floor to the crown: the 13 bands get levels 0 to 6 and back to 0,
            // so both sides are coloured alike.
            const int level = std::min(band, here.size() - 2 - band);
            // This is (index % 4) / 2, so the last two of every four stations are lit, and the rib
            // stays dark.
            const bool isLamp = level == lampBand && index % stationsPerRib / 2 == 1;
            const Color wall = Shaded(colors.concrete, (isRib ? 0.6f : 0.85f) - 0.04f * level);
            structure.subMesh = isLamp ? PropShop::litSurface : PropShop::plainSurface;
            // The sections are swapped compared with the hill's call below, so the vault faces
            // inwards.
            AddBand(structure, next, here, band, isLamp ? lampColor : level == stripeBand ? colors.kerb[0] : wall);
        }
        // The builder keeps its sub-mesh, and the decks and piers that may follow belong to the
        // plain surface.
        structure.subMesh = PropShop::plainSurface;

        const Section over = HillOf(route[index]), overNext = HillOf(route[index + 1]);
        for (size_t band = 0; band + 1 < over.size(); ++band) AddBand(hill, over, overNext, band, colors.hill);
    }

    /// A concrete collar round the mouth, and rock from there to the hill's outline.
    void AddPortal(const Station& station, bool isExit) {
        constexpr float collarMetres = 1.6f;
        // Both profiles need the same number of points, since the bands below join the sections
        // index by index.
        const Section mouth = VaultOf(station), outline = HillOf(station);
        Section collar;
        for (const Vector3 point : mouth) {
            const Vector3 outward = (point - station.middle).Normalized();
            // Pushed 1.6 m away from the road's middle and 1 m out of the tunnel: onwards at the
            // exit, back at the entrance.
            collar.push_back(point + outward * collarMetres + station.ahead * (isExit ? 1 : -1));
        }
        for (size_t band = 0; band + 1 < mouth.size(); ++band) {
            const Color rock = Shaded(colors.cliff, band % 2 ? 1 : 0.88f);
            // The two mouths face opposite ways, so the sections trade places at the exit.
            AddBand(hill, isExit ? collar : mouth, isExit ? mouth : collar, band,
                    band % 2 ? colors.kerb[1] : colors.kerb[0]);
            AddBand(hill, isExit ? outline : collar, isExit ? collar : outline, band, rock);
        }
    }

    const Route& route;
    const Palette colors;
};

}  // namespace

void BuildRoadworks(const TrackFile& file, const Route& route, const PropShop& shop, Ref<SceneObject> lit,
                    Ref<SceneObject> unlit) {
    // The last band of a stretch reaches the first station of the next, so the meshes meet without
    // a gap. With 100 stations the stretches are 0 to 35, 36 to 71 and 72 to 99.
    for (int first = 0; first < route.Count(); first += stationsPerMesh) {
        Roadworks works(file, route);
        for (int index = first; index < std::min(first + stationsPerMesh, route.Count()); ++index)
            works.AddStation(index);
        shop.Show("Verge", lit, works.flat.Data())->castShadows = false;
        // Every station adds a verge, but a stretch may have no bridge or tunnel.
        if (!works.structure.Data().positions.empty()) shop.Show("Structure", lit, works.structure.Data());
        if (!works.hill.Data().positions.empty()) shop.Show("Hill", unlit, works.hill.Data());
    }
}
