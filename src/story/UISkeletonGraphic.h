#pragma once

#include "engine/core/Event.h"
#include "story/SkeletonGraphic.h"

/// Shows one named skeleton in its rectangle: sized to the rectangle, pivoted on the skeleton's root, and for the
/// portraits "Npc<id>" placed as the character table says.
class UISkeletonGraphic : public SkeletonGraphic {
public:
    using updateHeightCallBack = Event<float>;
    static constexpr std::string_view DataSuffix = "_SkeletonData";

    static void Describe(Type<UISkeletonGraphic>& type);

    /// True when a skeleton is shown, or already was. An empty name clears the graphic.
    bool SetImage(const std::string& name, bool matchPortraitPos, const std::string& animationName);
    void SetHeight(float value, bool matchPortraitPos);
    void SetSizeDelta(float width, float height);
    void SetSizeDelta(Vector2 size) { SetSizeDelta(size.x, size.y); }
    virtual void SetNativeSize();
    void InitPosByNpc(bool forceUpdate);

    /// For tests: the scale that a rectangle of that size gives the root.
    Vector2 getScaleBySize(Vector2 size) const;
    Rect boundGeneratedMesh;
    updateHeightCallBack callback;
    float height = 0;
    Vector2 addPosition;
    bool useNativeScaleRatio = false;

protected:
    void OnCreate() override;
    void LateTick() override;

private:
    void updateScaleBySize();
    void setPivotByMesh();
    Routine SwitchSkeleton(std::string animationName, bool matchPortraitPos);

    Vector2 orgAnchoredPosition;
    RoutineHandle routineSetSkeleton;
};
