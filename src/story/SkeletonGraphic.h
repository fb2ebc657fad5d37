#pragma once

#include <memory>

#include "engine/canvas/Graphic.h"
#include "ui/SkeletonData.h"

/// Draws one skeleton on a canvas: its parts as textured quads, posed by a looping clip. The runtime under the
/// portraits; what is the game's own is in `UISkeletonGraphic`. Nothing moves until the owner calls `UpdateMesh`.
class SkeletonGraphic : public Graphic {
public:
    /// A bone as it stands before the clip moves it. The root's scale is what sizes the whole skeleton.
    struct BonePose {
        Vector2 position;
        float rotation = 0;
        Vector2 scale = Vector2::One;
    };

    static void Describe(Type<SkeletonGraphic>& type);

    const std::shared_ptr<SkeletonData>& skeletonDataAsset() const { return data; }
    void SetSkeletonDataAsset(std::shared_ptr<SkeletonData> value) { data = std::move(value); }
    bool IsValid() const { return data && !pose.empty(); }

    /// Forgets the pose and the mesh: nothing is drawn until the next `Initialize`.
    void Clear();
    /// Poses the bones as the data sets them up and starts the starting clip from its beginning.
    void Initialize(bool overwrite);
    void Rebuild() { MarkMeshDirty(); }
    /// Moves the clip on by a frame and makes the mesh anew.
    void UpdateMesh();

    BonePose* RootBone() { return pose.empty() ? nullptr : &pose.front(); }
    /// Of the set-up root, which the pivot follows.
    Vector2 RootSetupPosition() const { return data ? data->bones.front().position : Vector2::Zero; }
    /// Empty until the first update after an `Initialize`.
    const CanvasMesh& LastGeneratedMesh() const { return generated; }
    float AnimationTime() const { return time; }

    const TexturePtr& MainTexture() const override;

    std::string startingAnimation;
    bool startingLoop = true;
    bool freeze = false;
    bool unscaledTime = false;

protected:
    void BuildMesh(CanvasMesh& mesh) override;
    void OnCreate() override;

private:
    void Generate();

    std::shared_ptr<SkeletonData> data;
    std::vector<BonePose> pose;
    const SkeletonData::Clip* clip = nullptr;
    float time = 0;
    CanvasMesh generated;
};
