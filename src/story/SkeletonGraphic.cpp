/*
 * Poses a portrait's bones and turns its picture parts into textured quads. Initialize copies the
 * bones' rest pose from the data and picks the starting clip; UpdateMesh then moves the time on
 * and has Generate rebuild the quads, which BuildMesh hands to the canvas. The rest pose is never
 * changed by the animation, so each frame is worked out afresh from it and the time.
 */
#include "story/SkeletonGraphic.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(SkeletonGraphic, Graphic);

namespace {

/// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then turns, then moves. With 90 degrees and a scale of (2, 1), the point (1,
    // 0) lands at (0, 2) from the position.
    static Affine Of(Vector2 position, float degrees, Vector2 scale) {
        const float cos = std::cos(degrees * Math::DegToRad), sin = std::sin(degrees * Math::DegToRad);
        return {cos * scale.x, sin * scale.x, -sin * scale.y, cos * scale.y, position.x, position.y};
    }
    // Applies the local map first and this one after it. A parent at (10, 0) turned by 90 degrees
    // puts a child at (5, 0) to (10, 5).
    Affine Then(const Affine& local) const {
        return {a * local.a + c * local.b, b * local.a + d * local.b,        a * local.c + c * local.d,
                b * local.c + d * local.d, a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
    Vector2 operator()(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

}  // namespace

void SkeletonGraphic::Describe(Type<SkeletonGraphic>& type) {
    type.Field("startingAnimation", &SkeletonGraphic::startingAnimation)
        .Field("startingLoop", &SkeletonGraphic::startingLoop)
        .Field("freeze", &SkeletonGraphic::freeze)
        .Field("unscaledTime", &SkeletonGraphic::unscaledTime);
}

void SkeletonGraphic::OnCreate() {
    Graphic::OnCreate();
    raycastTarget = false;  // a portrait stands over the page; touches go through it
}

void SkeletonGraphic::Clear() {
    pose.clear();
    clip = nullptr;
    time = 0;
    generated.Clear();
    MarkMeshDirty();
}

void SkeletonGraphic::Initialize(bool overwrite) {
    // A pose that is already there is kept unless overwrite is set, so repeated calls do not
    // restart the animation.
    if (!data || (!overwrite && !pose.empty())) return;
    pose.clear();
    for (const SkeletonData::Bone& bone : data->bones) pose.push_back({bone.position, bone.rotation, bone.scale});
    clip = startingAnimation.empty() ? nullptr : data->FindClip(startingAnimation);
    time = 0;
    generated.Clear();
    MarkMeshDirty();
}

void SkeletonGraphic::UpdateMesh() {
    if (!IsValid()) return;
    time += unscaledTime ? Time::UnscaledDelta() : Time::Delta();
    // With a clip of 2 seconds, a time of 2.5 becomes 0.5 when looping, and otherwise stays at 2
    // to hold the last pose.
    if (clip && time > clip->duration) time = startingLoop ? std::fmod(time, clip->duration) : clip->duration;
    Generate();
    MarkMeshDirty();
}

/// Each bone's clip keys add to its pose, or for a scale multiply it; parents come first, so one pass places all.
void SkeletonGraphic::Generate() {
    // Works on a copy, because keys added to the pose itself would pile up from frame to frame.
    std::vector<BonePose> moved = pose;
    if (clip)
        for (const SkeletonData::Timeline& timeline : clip->timelines) {
            BonePose& bone = moved[timeline.bone];
            const Vector2 value = timeline.Sample(time);
            switch (timeline.channel) {
                case SkeletonData::Channel::Rotate: bone.rotation += value.x; break;
                case SkeletonData::Channel::Translate: bone.position += value; break;
                case SkeletonData::Channel::Scale: bone.scale = Vector2::Scale(bone.scale, value); break;
            }
        }

    std::vector<Affine> world(moved.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        const Affine local = Affine::Of(moved[i].position, moved[i].rotation, moved[i].scale);
        const int parent = data->bones[i].parent;
        // Reads the parent's finished map, so a bone listed before its parent would get an unmoved
        // one. A negative parent marks a root.
        world[i] = parent < 0 ? local : world[parent].Then(local);
    }

    generated.Clear();
    for (const SkeletonData::Part& part : data->parts) {
        const Affine& to = world[part.bone];
        const Rect r = part.rect, uv = part.uv;
        // Bottom left, top left, top right, bottom right when y points up; the uvs below must keep
        // the same order.
        const Vector2 corners[] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
        const Vector2 uvs[] = {uv.Min(), {uv.x, uv.y + uv.height}, uv.Max(), {uv.x + uv.width, uv.y}};
        // Four vertices per part: the third part starts at 8 and joins 8 to 11.
        const auto first = static_cast<uint32_t>(generated.vertices.size());
        for (int corner = 0; corner < 4; ++corner)
            generated.vertices.push_back({.position = to(corners[corner]), .uv = uvs[corner], .color = Color::White});
        generated.JoinQuad(first, first + 1, first + 2, first + 3);
    }
}

const TexturePtr& SkeletonGraphic::MainTexture() const {
    return data && data->atlas ? data->atlas : Graphic::MainTexture();
}

void SkeletonGraphic::BuildMesh(CanvasMesh& mesh) {
    if (!IsValid()) return;
    mesh.Add(generated);
    // The quads are generated white and coloured only here, so a new colour needs no new pose.
    for (CanvasVertex& vertex : mesh.vertices) vertex.color = GetColor();
}
