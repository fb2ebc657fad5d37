#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

class Guides;
class TrackBuilder;

/// A placed prop. It keeps itself on the ground or the road; a decal also lies along the road.
class TrackObject : public Component {
public:
    NESTED_ENUM(Category, int32_t, SpeedTree, Decals, Etc);

    static constexpr int OPTIMIZE_SPEEDTREE_VERSION = 1;
    static constexpr float DECAL_OFFSET = 0.1f;
    /// The frame of the latest placement of any prop.
    static inline Vector3 showA, showB, showC, showD;

    /// Leaves a tree only its finest and its coarsest level of detail.
    void Optimize();
    /// With `keepHeight` the prop stays where it is, and notes how high above the ground that is.
    void Reset(Ref<TrackBuilder> newOwner, bool keepHeight);
    void OnDrawSelected(Guides& guides, bool shiftKey = false);

    Category category = Category::Etc;
    int optimizeVersion = 0;
    bool fromGround = true;
    float height = 0;
    int pitch = 0;  ///< A decal's turn about its own up axis, in steps of 15 degrees.
    Ref<TrackBuilder> owner;

private:
    void LayOnRoad();
    void _optimize_speedtree();
};
