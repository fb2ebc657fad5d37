#include "bake/track/Dressing.h"

#include "authoring/TrackBuilder.h"
#include "bake/mesh/MeshBuilder.h"
#include "bake/track/Landscape.h"
#include "bake/track/Noise.h"
#include "bake/track/PropShop.h"
#include "bake/track/Route.h"
#include "bake/track/TrackFile.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Templates.h"
#include "fx/TrackEvent.h"

namespace {

NAMED_ENUM(Side, uint8_t, left, right, both, middle);
NAMED_ENUM(Stretch, uint8_t, all, bends, straights);

/// What stands no further back than this is fixed to the barrier, not set on the ground.
constexpr float onBarrierMetres = 2;
constexpr int piecesPerBarrierMesh = 9;
constexpr int triesPerProp = 6;
constexpr float groveSizeMetres = 70;

Bounds ShapeOf(Ref<SceneObject> prop) { return prop->GetComponent<MeshRenderer>()->SharedMesh()->LocalBounds(); }

float RadiusOf(Ref<SceneObject> prop) {
    const Vector3 extents = ShapeOf(prop).Extents();
    return (extents.x + extents.z) / 2 * prop->LocalScale().x;
}

float FenceLineMetres(const TrackBuilder& road, bool rightSide) {
    float metres = 0;
    for (int step = 0; step < road.PointCount() * TrackBuilder::CHECK_RATE; ++step)
        metres += Vector3::Distance(road.FencePoint(step * TrackBuilder::CHECK_PART, rightSide),
                                    road.FencePoint((step + 1) * TrackBuilder::CHECK_PART, rightSide));
    return metres;
}

/// A prop's x points at the road.
Quaternion Facing(const Station& station, Vector3 place) {
    const bool onRight = Vector3::Dot(place - station.middle, station.across) > 0;
    return Quaternion::LookRotation(station.ahead.WithY(0) * (onRight ? -1 : 1));
}

bool Suits(Stretch stretch, const Station& station, bool rightSide) {
    if (stretch == Stretch::bends) return station.InBend() && (station.curvature < 0) == rightSide;
    return stretch == Stretch::all || !station.InBend();
}

/// Seen from the right, a bent piece is the mirror image of its model, lettering included.
void ReadFromTheRight(Ref<SceneObject> piece) {
    for (Vector2& uv : piece->GetComponent<MeshRenderer>()->SharedMesh()->Edit().uv[0]) uv.x = 1 - uv.x;
}

}  // namespace

Dressing::Dressing(const TrackFile& file, const Route& route, Ref<TrackBuilder> road, PropShop& shop, Landscape& land)
    : file(file),
      route(route),
      road(road),
      shop(shop),
      land(land),
      random(route.Count()),
      trees(SceneObject::Create("SpeedTree")),
      decals(SceneObject::Create("Decals")),
      events(SceneObject::Create("Events")),
      others(SceneObject::Create("Etc")) {
    events->AddComponent<TrackEventMgr>();
}

void Dressing::PlaceAll() {
    for (const Node& prop : file.All("props")) AddProp(prop);
    for (const bool rightSide : {false, true}) AddBarrier(file.At("barrier"), rightSide);
    for (const Node& row : file.All("fences")) {
        const Side side = ValueOr(row, "side", Side::both);
        if (side != Side::right) AddRow(row, false);
        if (side == Side::right || side == Side::both) AddRow(row, true);
    }
    for (const Node& scatter : file.All("scatter")) Scatter(scatter);
    for (const Node& decal : file.All("decals")) AddDecal(decal);
    for (const Node& event : file.All("events")) AddEvent(event);
}

Ref<SceneObject> Dressing::BuildLastFence(const Node& source) const {
    const int number = std::ssize(road->fences) - 1;
    try {
        road->BuildFence(number, true);
    } catch (const std::invalid_argument& fault) {
        source.Fail(fault.what());
    }
    return road->Owner()->Find(FenceName(number));
}

/// The pieces are stretched a little, so that a whole number of them closes the lap.
void Dressing::AddBarrier(const Node& barrier, bool rightSide) {
    barrier.AllowOnly({"prop", "unusual"});
    const float pieces = FenceLineMetres(*road, rightSide) / shop.BoundsOf(barrier.At("prop")).Size().z;
    const auto pieceOf = [&](const Node& name) {
        const Ref<SceneObject> piece = shop.Piece(name, pieces / std::round(pieces));
        if (rightSide) ReadFromTheRight(piece);
        return piece;
    };
    constexpr float overshoot = 0.05f;
    TrackFence fence{.continuous = true,
                     .rightSide = rightSide,
                     .middleMesh = pieceOf(barrier.At("prop")),
                     .end = road->PointCount() + overshoot};
    if (const Node* unusual = barrier.Find("unusual"))
        for (const auto& [name, share] : unusual->Entries())
            fence.unusuals.push_back({pieceOf(Node(name).PlaceAt(share)), share.AsFloat()});
    road->fences.push_back(fence);
    barriers.push_back(BuildLastFence(barrier));
}

void Dressing::AddRow(const Node& row, bool rightSide) {
    row.AllowOnly({"prop", "unusual", "side", "every", "back", "from", "to", "only"});
    TrackFence fence{.rightSide = rightSide,
                     .middleMesh = shop.Model(row.At("prop")),
                     .start = row.Find("from") ? file.Position(row.At("from")) : 0,
                     .end = row.Find("to") ? file.Position(row.At("to")) : road->PointCount(),
                     .block = row.At("every").AsFloat(),
                     .far = ValueOr(row, "back", 0.f)};
    if (fence.end < fence.start) fence.end += road->PointCount();
    if (const Node* unusual = row.Find("unusual"))
        for (const auto& [name, share] : unusual->Entries())
            fence.unusuals.push_back({shop.Model(Node(name).PlaceAt(share)), share.AsFloat()});
    road->fences.push_back(fence);

    const Stretch stretch = ValueOr(row, "only", Stretch::all);
    for (const Ref<SceneObject> block : BuildLastFence(row)->Children()) {
        const Station& station = route.Nearest(block->Position());
        block->SetRotation(Quaternion::LookRotation(block->Forward().WithY(0)));
        const bool underBridge =
            route.Nearest(block->Position() + Vector3::Up * ShapeOf(block).max.y * 2).middle.y > station.middle.y + 5;
        const bool stays = Suits(stretch, station, rightSide) && !station.inTunnel && !underBridge &&
                           (fence.far <= onBarrierMetres || Settle(block, TrackObject::Category::Etc));
        if (!stays) DestroyImmediate(block);
    }
}

void Dressing::AddProp(const Node& prop) {
    prop.AllowOnly({"prop", "at", "side", "back", "turn", "scale", "level"});
    Vector3 middle, onLeft, onRight;
    road->UtilCenterLeftRight(file.Position(prop.At("at")), middle, onLeft, onRight);
    const Side side = ValueOr(prop, "side", Side::middle);
    if (side == Side::both) prop.Fail("a single prop stands on one side");
    const Vector3 base = side == Side::middle ? middle : side == Side::left ? onLeft : onRight;
    const Vector3 inward = (side == Side::right ? onLeft - onRight : onRight - onLeft).WithY(0).Normalized();

    const Ref<SceneObject> object = Instantiate(shop.Model(prop.At("prop")), others);
    object->SetLocalPosition(base - inward * ValueOr(prop, "back", 0.f));
    object->SetLocalRotation(Quaternion::LookRotation({-inward.z, 0, inward.x}) *
                             Quaternion::Euler(0, ValueOr(prop, "turn", 0.f), 0));
    object->SetLocalScale(Vector3::One * ValueOr(prop, "scale", 1.f));
    if (const Node* level = prop.Find("level"))
        object->SetLocalPosition(object->LocalPosition().WithY(level->AsFloat()));
    else if (side != Side::middle)
        SetOnGround(object, TrackObject::Category::Etc);
    if (side != Side::middle) Occupy(object);
}

void Dressing::Scatter(const Node& scatter) {
    scatter.AllowOnly({"props", "perKm", "back", "scale", "groves", "aligned", "afloat"});
    const std::vector<Node>& names = scatter.At("props").Items();
    if (names.empty()) scatter.Fail("there is nothing to scatter");
    const Vector2 back = ReadValue<Vector2>(scatter.At("back")), scale = ValueOr(scatter, "scale", Vector2::One);
    const float groves = ValueOr(scatter, "groves", 0.f);
    const uint32_t groveSeed = random.Next();
    int wanted = Math::RoundToInt(scatter.At("perKm").AsFloat() * route.Count() * Route::stepMetres / 1000);
    for (int tries = wanted * triesPerProp; tries > 0 && wanted > 0; --tries) {
        const Station& station = route[random.Range(0, route.Count())];
        const float side = random.Value() < 0.5f ? -1 : 1;
        // Denser near the road, where it is seen.
        const float metres = Math::Lerp(back.x, back.y, std::pow(random.Value(), 1.5f));
        const Vector3 place = station.At(side * (station.halfWidth + metres));
        if (Noise(place.XZ() / groveSizeMetres, groveSeed) < groves || route.Clearance(place.XZ()) < back.x - 1)
            continue;

        const Ref<SceneObject> object = Instantiate(shop.Model(names[random.Range(0, int(names.size()))]), trees);
        object->SetLocalPosition(place);
        object->SetLocalRotation(ValueOr(scatter, "aligned", false)
                                     ? Facing(station, place)
                                     : Quaternion::Euler(0, random.Range(0.f, 360.f), 0));
        object->SetLocalScale(Vector3::One * random.Range(scale.x, scale.y));
        if (ValueOr(scatter, "afloat", false) ? Moor(object) : Settle(object, TrackObject::Category::SpeedTree))
            --wanted;
        else
            DestroyImmediate(object);
    }
}

void Dressing::SetOnGround(Ref<SceneObject> object, TrackObject::Category category) const {
    const Ref<TrackObject> placer = object->AddComponent<TrackObject>();
    placer->category = category;
    placer->Reset(road, false);
    placer->Optimize();
    DestroyImmediate(placer);
}

bool Dressing::HasRoom(Ref<SceneObject> object) const {
    const Vector2 place = object->Position().XZ();
    const float radius = RadiusOf(object), clearance = route.Clearance(place);
    const auto overlaps = [&](const Footprint& other) {
        return Vector2::Distance(place, other.middle) < 0.8f * (radius + other.radius);
    };
    return clearance >= ShapeOf(object).max.x * object->LocalScale().x + 0.5f &&
           clearance < TrackField::MAX_DISTANCE - 15 && std::ranges::none_of(taken, overlaps);
}

bool Dressing::Settle(Ref<SceneObject> object, TrackObject::Category category) {
    if (!HasRoom(object)) return false;
    SetOnGround(object, category);
    if (land.IsUnderWater(object->Position().y - 0.5f)) return false;
    Occupy(object);
    return true;
}

bool Dressing::Moor(Ref<SceneObject> object) {
    constexpr float draughtMetres = 3;
    if (!HasRoom(object) || !land.IsUnderWater(road->GetHeightForEditor(object->Position()) + draughtMetres))
        return false;
    object->SetPosition(object->Position().WithY(file.At("sea").At("level").AsFloat()));
    Occupy(object);
    return true;
}

void Dressing::Occupy(Ref<SceneObject> object) {
    const Vector3 sunRays = Quaternion::Euler(ReadValue<Vector3>(file.At("sun").At("rotation"))) * Vector3::Forward;
    const float radius = RadiusOf(object), tall = ShapeOf(object).max.y * object->LocalScale().y;
    taken.push_back({object->Position().XZ(), radius});
    if (tall > 3) land.AddShade(object->Position().XZ() + sunRays.XZ() * std::min(tall / 2, 2 * radius), radius);
}

void Dressing::AddDecal(const Node& decal) const {
    decal.AllowOnly({"material", "at", "across", "length"});
    const float position = file.Position(decal.At("at"));
    const Vector3 onLeft = road->FencePoint(position, false), onRight = road->FencePoint(position, true);
    const Ref<SceneObject> object = SceneObject::Create("Decal", decals);
    object->SetLocalPosition((onLeft + onRight) / 2 + (onRight - onLeft).Normalized() * ValueOr(decal, "across", 0.f));
    object->SetLocalScale(Vector3::One * decal.At("length").AsFloat());
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(ReadValue<MaterialPtr>(decal.At("material"))->Copy());
    const Ref<TrackDecal> quad = object->AddComponent<TrackDecal>();
    quad->Build(true);
    DestroyImmediate(quad);
    SetOnGround(object, TrackObject::Category::Decals);
    // The decals' shader draws in front of the road by itself; afloat, they would cut through tyres.
    object->SetLocalPosition(object->LocalPosition() + Vector3::Down * (TrackObject::DECAL_OFFSET * 0.8f));
}

void Dressing::AddEvent(const Node& event) const {
    event.AllowOnly({"name", "template", "at"});
    const Ref<SceneObject> model = Templates::Find(event.At("template").AsText());
    if (!model || !model->GetComponent<TrackEvent>()) event.At("template").Fail("there is no such event prop");
    const Ref<SceneObject> object = Instantiate(model, events);
    object->SetName(event.At("name").AsText());
    object->SetPosition(road->FencePoint(file.Position(event.At("at")), false));
    object->GetComponent<TrackEvent>()->SnapToTrack(*road);
    object->SetRotation(Quaternion::LookRotation(route.Nearest(object->Position()).ahead.WithY(0)));
}

std::vector<Ref<SceneObject>> Dressing::MergeBarriers() const {
    for (const Ref<SceneObject> group : barriers) {
        const std::vector<Ref<SceneObject>> pieces = group->Children();
        for (size_t first = 0; first < pieces.size(); first += piecesPerBarrierMesh) {
            MeshBuilder merged;
            for (size_t index = first; index < std::min(first + piecesPerBarrierMesh, pieces.size()); ++index) {
                merged.placement = pieces[index]->LocalToWorld();
                merged.Append(pieces[index]->GetComponent<MeshRenderer>()->SharedMesh()->Data());
                DestroyImmediate(pieces[index]);
            }
            shop.Show(FenceName(first), group, std::move(merged.Data()))->Owner()->SetLayer(TrackBuilder::fenceLayer);
        }
    }
    return barriers;
}
