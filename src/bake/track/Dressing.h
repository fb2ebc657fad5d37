#pragma once

#include <vector>

#include "authoring/TrackObject.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"

class Landscape;
class PropShop;
class Route;
class TrackFile;

/// Puts fences, props, decals and event props beside a built road, and keeps them off the road and off each other.
class Dressing {
public:
    Dressing(const TrackFile& file, const Route& route, Ref<TrackBuilder> road, PropShop& shop, Landscape& land);

    /// Needs the colliders of the ground.
    void PlaceAll();
    /// Merges the barriers' many short pieces, and answers the groups that hold them.
    std::vector<Ref<SceneObject>> MergeBarriers() const;

private:
    struct Footprint {
        Vector2 middle;
        float radius;
    };

    void AddBarrier(const Node& barrier, bool rightSide);
    void AddRow(const Node& row, bool rightSide);
    void AddProp(const Node& prop);
    void Scatter(const Node& scatter);
    void AddDecal(const Node& decal) const;
    void AddEvent(const Node& event) const;

    Ref<SceneObject> BuildLastFence(const Node& source) const;
    void SetOnGround(Ref<SceneObject> object, TrackObject::Category category) const;
    /// Sets the object on the ground and takes its room. False, and nothing is taken, where it cannot stand.
    bool Settle(Ref<SceneObject> object, TrackObject::Category category);
    /// The same on deep water.
    bool Moor(Ref<SceneObject> object);
    bool HasRoom(Ref<SceneObject> object) const;
    void Occupy(Ref<SceneObject> object);

    const TrackFile& file;
    const Route& route;
    Ref<TrackBuilder> road;
    PropShop& shop;
    Landscape& land;
    RandomStream random;
    std::vector<Footprint> taken;
    std::vector<Ref<SceneObject>> barriers;
    Ref<SceneObject> trees, decals, events, others;
};
