/*
 * Turns a baked node tree into a SkeletonData and samples its timelines. FromNode reads the bones
 * first, then the parts and clips, whose bone numbers are checked against the bone count, and
 * finally looks up the atlas. Bad input stops the load through Node::Fail, so the checks made here
 * are what Sample and the users of the bones can rely on.
 */
#include "ui/SkeletonData.h"

#include <algorithm>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace {

Vector2 PairOf(const Node& node) {
    if (!node.IsList() || node.Items().size() != 2) node.Fail("expected two numbers");
    return {node.Items()[0].AsFloat(), node.Items()[1].AsFloat()};
}

Rect RectOf(const Node& node) {
    if (!node.IsList() || node.Items().size() != 4) node.Fail("expected x, y, width and height");
    const auto& items = node.Items();
    return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(), items[3].AsFloat()};
}

int BoneIndex(const Node& node, size_t boneCount) {
    const int index = node.AsInt();
    if (index < 0 || static_cast<size_t>(index) >= boneCount) node.Fail("there is no such bone");
    return index;
}

SkeletonData::Bone ReadBone(const Node& node, size_t index) {
    SkeletonData::Bone bone{.name = node.At("name").AsText(), .parent = node.At("parent").AsInt()};
    // Bone 0 must have parent -1, and bone 3 may have only 0, 1 or 2. This order rules out cycles
    // and lets one forward pass find every parent already handled.
    if (index == 0 ? bone.parent != -1 : bone.parent < 0 || static_cast<size_t>(bone.parent) >= index)
        node.At("parent").Fail("a bone's parent comes before it, and only the first bone has none");
    bone.position = PairOf(node.At("position"));
    bone.rotation = node.At("rotation").AsFloat();
    bone.scale = PairOf(node.At("scale"));
    return bone;
}

SkeletonData::Timeline ReadTimeline(const Node& node, size_t boneCount) {
    SkeletonData::Timeline timeline{.bone = BoneIndex(node.At("bone"), boneCount)};
    const auto channel = EnumFromName<SkeletonData::Channel>(node.At("channel").AsText());
    if (!channel) node.At("channel").Fail("expected Rotate, Translate or Scale");
    timeline.channel = *channel;
    for (const Node& key : node.At("keys").Items()) {
        if (!key.IsList() || key.Items().size() != 3) key.Fail("a key is a time and two values");
        const float time = key.Items()[0].AsFloat();
        // Sample searches the keys by halves and needs them sorted. Equal times are allowed and
        // make a jump: from that time on, the later key counts.
        if (!timeline.keys.empty() && time < timeline.keys.back().time) key.Fail("keys go forward in time");
        timeline.keys.push_back({time, {key.Items()[1].AsFloat(), key.Items()[2].AsFloat()}});
    }
    // Sample reads the first and last key without a test for an empty list.
    if (timeline.keys.empty()) node.Fail("a timeline needs a key");
    return timeline;
}

// Registers the reader for this kind when the program's statics are initialised. FromNode does not
// know the asset's name, so it is set afterwards.
const RegisterAssetKind skeletons(SkeletonData::Kind, [](std::string_view bytes, const std::string& name) {
    auto data = SkeletonData::FromNode(Node::FromBinary(bytes, name));
    data->name = name;
    return data;
});

}  // namespace

// Needs at least one key. Times before the first key or from the last one on get that key's value;
// between two keys the value is blended linearly. With keys of 10 at time 1 and 20 at time 3, time
// 1.5 gives (1.5 - 1) / 2 = 0.25, hence 12.5.
Vector2 SkeletonData::Timeline::Sample(float time) const {
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Key& from = *(after - 1);
    const float span = after->time - from.time;
    return Vector2::Lerp(from.value, after->value, span > 0 ? (time - from.time) / span : 1);
}

std::shared_ptr<SkeletonData> SkeletonData::FromNode(const Node& node) {
    auto data = std::make_shared<SkeletonData>();
    const Vector2 size = PairOf(node.At("size"));
    data->width = size.x;
    data->height = size.y;
    if (data->width <= 0 || data->height <= 0) node.At("size").Fail("a skeleton has a size");
    data->importScale = node.At("importScale").AsFloat();

    const auto& bones = node.At("bones").Items();
    if (bones.empty()) node.At("bones").Fail("a skeleton has a root bone");
    for (size_t i = 0; i < bones.size(); ++i) data->bones.push_back(ReadBone(bones[i], i));
    for (const Node& part : node.At("parts").Items())
        data->parts.push_back(
            {BoneIndex(part.At("bone"), bones.size()), RectOf(part.At("rect")), RectOf(part.At("uv"))});
    for (const auto& [clipName, clip] : node.At("clips").Entries()) {
        // The reference holds only until the next emplace_back, which may move the clips, so the
        // timelines are added within the same round.
        Clip& added = data->clips.emplace_back(Clip{.name = clipName, .duration = clip.At("duration").AsFloat()});
        if (added.duration <= 0) clip.At("duration").Fail("a clip lasts a while");
        for (const Node& timeline : clip.At("timelines").Items())
            added.timelines.push_back(ReadTimeline(timeline, bones.size()));
    }

    const std::string atlasName = node.At("atlas").AsText();
    // The atlas is found by name while the skeleton loads, so the texture must be available by
    // then.
    data->atlas = FindAsset<Texture>(atlasName);
    if (!data->atlas) node.At("atlas").Fail("there is no texture called " + atlasName);
    return data;
}

// Gives the first clip of that name, or null. The pointer leads into the clips vector, so it is
// good only while this data lives and its clips stay unchanged.
const SkeletonData::Clip* SkeletonData::FindClip(std::string_view clipName) const {
    const auto found = std::ranges::find(clips, clipName, &Clip::name);
    return found == clips.end() ? nullptr : &*found;
}
