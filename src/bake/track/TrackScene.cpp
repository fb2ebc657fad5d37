/*
 * Builds a track in the active scene and saves it twice. TrackFile supplies the settings, from
 * which the constructor makes the road, its route, the land and the sun. Build then shapes and
 * dresses the surroundings, Export turns the authored road into its final objects and bakes the
 * lamps' light, and SaveByDayAndNight writes both scenes. The stages share one scene and find
 * several objects in it by name, so their order is fixed. The night scene is the day scene altered
 * in place, which is why day is saved first.
 */
#include "bake/track/TrackScene.h"

#include "authoring/TrackBuilder.h"
#include "bake/track/Dressing.h"
#include "bake/track/Horizon.h"
#include "bake/track/Lamplight.h"
#include "bake/track/Landscape.h"
#include "bake/track/PropShop.h"
#include "bake/track/Roadworks.h"
#include "bake/track/Route.h"
#include "bake/track/SceneSaver.h"
#include "bake/track/TrackFile.h"
#include "bake/track/TrackPictures.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"

namespace {

/// Races start rolling, and cover a little more than this before "Go".
/// Where a race starts rolling, unless the track says otherwise: far enough back for the field to be up to speed.
constexpr float startMetres = -250;
/// The ground meets the road's edge in straight lines, which must not show through it in bends.
constexpr float groundBelowRoadMetres = 0.16f;
/// As a race sets them.
constexpr float sunIntensity = 1.5f, moonIntensity = 0.8f;
constexpr Color moonColor{0.62f, 0.66f, 0.8f};
constexpr Color rainLightColor{0.2f, 0.22f, 0.25f};
const PropertyId nightId = "_Night";

Ref<TrackBuilder> MakeBuilder(const TrackFile& file) {
    const Ref<TrackBuilder> road = SceneObject::Create("TrackBuilder")->AddComponent<TrackBuilder>();
    const Node& skies = file.At("skies");
    road->SetSkybox(ReadValue<MaterialPtr>(skies.At("day")));
    road->skyNight = ReadValue<MaterialPtr>(skies.At("night"));
    road->skyRainy = ReadValue<MaterialPtr>(skies.At("rain"));
    road->SetAmbientSingle(ReadValue<Color>(file.At("ambient").At("day")));
    road->SetAmbientNight(ReadValue<Color>(file.At("ambient").At("night")));
    road->lightRainy = rainLightColor;
    road->cubemap = ReadValue<TexturePtr>(file.At("cubemap"));
    // The rain cubemap is the same for all tracks. Wrapping its name in a Node lets it be read
    // like a value from the file.
    road->roadCubemapRainy = ReadValue<TexturePtr>(Node("TrackCubeRain"));
    road->matRoad = ReadValue<MaterialPtr>(file.At("road"));
    road->offroad = file.Find("offroad") && file.At("offroad").AsBool();
    const Node* start = file.Find("start");
    // The file gives the distance as a positive number and the builder wants it behind the line:
    // 300 becomes -300, and no entry gives -250. Both driving directions get the same value.
    if (start && start->AsFloat() <= 0) start->Fail("a race starts rolling some metres before the line");
    road->startMeter = road->startMeterReverse = start ? -start->AsFloat() : startMetres;
    // Points() checks the loop and throws here, before the route and the land are made from the
    // road.
    road->LoadRHMap(file.Points());
    return road;
}

Ref<Light> MakeSun(const TrackFile& file) {
    const Ref<Light> sun = SceneObject::Create("Light")->AddComponent<Light>();
    sun->Owner()->SetLocalEulerAngles(ReadValue<Vector3>(file.At("sun").At("rotation")));
    sun->color = ReadValue<Color>(file.At("sun").At("color"));
    sun->intensity = sunIntensity;
    sun->shadows = true;
    return sun;
}

/// Cars keep to the road, and every probe costs them time: one a station, in the middle, is enough.
Ref<LightProbeGroup> MakeProbes(const TrackBuilder& road) {
    constexpr size_t probesPerStation = 9;
    const Ref<SceneObject> object = SceneObject::Create("LightProbeGroup");
    // The group object is not passed on, yet its component is fetched from it afterwards, so the
    // object has to exist before this call.
    road.BuildLightProbeGroup(false);
    const Ref<LightProbeGroup> probes = object->GetComponent<LightProbeGroup>();
    const std::vector<Vector3> all = std::exchange(probes->positions, {});
    // Starts in the middle of the first nine and steps by nine: probes 4, 13, 22 and so on stay.
    // The exchange above has emptied the list that they go back into.
    for (size_t middle = probesPerStation / 2; middle < all.size(); middle += probesPerStation)
        probes->positions.push_back(all[middle]);
    return probes;
}

void PlacePhotographer(const TrackFile& file, const TrackBuilder& road) {
    constexpr float heightMetres = 8, aheadMetres = 90;
    const float from = file.Position(file.At("photo"));
    const float to = road.UtilRateByMeter(from, aheadMetres, false);
    const auto middleAt = [&](float position) {
        // The mean of both fences, which is the road's middle only where the two sides are equally
        // wide.
        return (road.FencePoint(position, false) + road.FencePoint(position, true)) / 2;
    };
    const Ref<SceneObject> object = SceneObject::Create("Photo");
    object->SetPosition(middleAt(from) + Vector3::Up * heightMetres);
    // The view aims at 5.6 m above the road 90 m ahead, from 8 m up, so on level ground it tilts
    // slightly downwards.
    object->LookAt(middleAt(to) + Vector3::Up * (heightMetres * 0.7f));
}

/// The component keeps its settings to itself, so they are given as a scene would give them.
void SetSurroundings(const TrackFile& file, bool night) {
    const std::string time = night ? "night" : "day";
    const Vector2 haze = ReadValue<Vector2>(file.At("haze"));
    Node fields = Node::Map();
    fields.Set("ambient", file.At("ambient").At(time));
    fields.Set("sky", file.At("skies").At(time));
    fields.Set("fog", "true");
    fields.Set("fogStart", Node(haze.x));
    fields.Set("fogEnd", Node(haze.y));
    // The second save finds the component of the first and overwrites its fields.
    const Ref<Component> environment = SceneObject::FindInScenes("_Track")->GetOrAddComponent<Environment>();
    LinkReader noLinks;
    environment->GetType().Read(fields, environment.Get(), noLinks);
}

void SwitchNightObjects(bool night) {
    for (const Ref<SceneObject> root : Scenes::ActiveRoots()) TrackNightMaker::ActiveNightObject(root, night, false);
}

/// The materials of each mapped renderer at night. The mappers, which the game does not know, are destroyed.
std::vector<std::pair<Ref<Renderer>, std::vector<MaterialPtr>>> TakeNightMaterials() {
    std::vector<std::pair<Ref<Renderer>, std::vector<MaterialPtr>>> byNight;
    TrackNightMaker maker;
    for (const Ref<TrackNightMapper> mapper : World::FindAll<TrackNightMapper>(true)) {
        const Ref<Renderer> renderer = mapper->GetComponent<Renderer>();
        // The order matters: the mapper puts the night materials on the renderer, they are noted,
        // and Restore brings the day's back before the mapper goes. The renderer is fetched
        // beforehand, as it cannot be reached through a destroyed mapper.
        maker.ActiveNightMapper(*mapper);
        byNight.emplace_back(renderer, renderer->SharedMaterials());
        mapper->Restore();
        DestroyImmediate(mapper);
    }
    return byNight;
}

// Materials are shared, so this reaches all objects that use them, and nothing here sets the value
// back. It has to follow the day's save, and the change to night materials too, or those would
// miss it.
void SwitchLampsOn() {
    for (const Ref<Renderer> renderer : World::FindAll<Renderer>(true))
        for (const MaterialPtr& material : renderer->SharedMaterials())
            if (material->HasProperty(nightId)) material->SetFloat(nightId, 1);
}

/// A track between its stages of building.
class TrackScene {
public:
    explicit TrackScene(BakeJob& job)
        : job(job),
          file(job),
          shop(job),
          road(MakeBuilder(file)),
          route(*road),
          land(file, route),
          sun(MakeSun(file)) {}

    void Bake() {
        Build();
        Export();
        SaveByDayAndNight();
    }

private:
    void Build() {
        const Ref<TrackBrush> brush = SceneObject::Create("Brush", road->Owner())->AddComponent<TrackBrush>();
        const Ref<TrackField> field = SceneObject::Create("FieldEditor", road->Owner())->AddComponent<TrackField>();
        // Both tools need to know their road before the land is shaped with them.
        brush->owner = field->owner = road;
        land.Shape(*field, *brush);
        // Kept in a member because the distant land, added in Export, takes the same material.
        groundMaterial = brush->GetMaterial(MaterialType::RGB);
        road->BuildCollider();

        Dressing dressing(file, route, road, shop, land);
        dressing.PlaceAll();
        // This assignment replaces the whole list, so the other lit groups are added after it.
        lampLit = dressing.MergeBarriers();
        const Ref<SceneObject> others = SceneObject::FindInScenes("Etc");
        // The new object is entered in the list of lit groups and handed to the roadworks in one
        // step.
        BuildRoadworks(file, route, shop, lampLit.emplace_back(SceneObject::Create("Roadworks", others)), others);
        lampLit.insert(lampLit.end(), {road->trRoad, SceneObject::FindInScenes("Decals")});
        BuildHorizon(file, route.Extent().Center(), SceneObject::Create("(Dynamic)", others));
        probes = MakeProbes(*road);
        PlacePhotographer(file, *road);
    }

    void Export() {
        road->Export();
        const Ref<SceneObject> ground = SceneObject::FindInScenes("_Field");
        land.AddDistantLand(ground, groundMaterial);
        // Lowered before the lamps are baked, so that their light is worked out for the ground's
        // final place.
        ground->SetLocalPosition(Vector3::Down * groundBelowRoadMetres);
        TrackBuilder::SetStatic(ground);

        lamps.emplace(route);
        lamps->BakeInto(ground, &land);
        for (const Ref<SceneObject> group : lampLit) lamps->BakeInto(group);
        // Runs over whole root objects, so it waits until nothing more is added to them.
        for (const Ref<SceneObject> root : Scenes::ActiveRoots()) shop.Finish(root);
        // Stores the map's offset and scale in the track, and so comes before the scenes are
        // saved.
        EmitTrackMaps(job, file.name, route, *Track::single);
    }

    void SaveByDayAndNight() {
        // Taken before the first save, so that neither scene contains a mapper and the day keeps
        // its own materials.
        const auto nightMaterials = TakeNightMaterials();
        // One saver serves both scenes: the night refers to meshes that were emitted for the day
        // instead of emitting them again.
        SceneSaver saver(job, file.name);
        const auto save = [&](bool night) {
            SetSurroundings(file, night);
            SwitchNightObjects(night);
            lamps->Tint(*probes, night);
            saver.Save(TrackSceneName(file.name, night));
        };
        save(false);

        // From here on the scene is changed for good. Materials, lamps, sun and cubemap are not
        // put back, so no day scene could be saved after this.
        for (const auto& [renderer, materials] : nightMaterials) renderer->SetSharedMaterials(materials);
        SwitchLampsOn();
        sun->color = moonColor;
        sun->intensity = moonIntensity;
        sun->shadows = false;
        Track::single->cubemap = ReadValue<TexturePtr>(Node("TrackCubeNight"));
        save(true);
    }

    // Members are initialized in the order of declaration, whatever the constructor's list says.
    // The road reads the file, the route reads the road, and the land reads both file and route,
    // so moving a line here could hand one of them an object that is not built yet.
    BakeJob& job;
    const TrackFile file;
    PropShop shop;
    Ref<TrackBuilder> road;
    const Route route;
    Landscape land;
    Ref<Light> sun;
    Ref<LightProbeGroup> probes;
    MaterialPtr groundMaterial;
    std::vector<Ref<SceneObject>> lampLit;
    std::optional<Lamplight> lamps;
};

}  // namespace

void BakeTrackScenes(BakeJob& job) { TrackScene(job).Bake(); }
