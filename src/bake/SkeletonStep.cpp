// Portrait skeletons. A rig, `content/skeletons/_Name.yaml`, is drawn in its own units with y going down, as SVG is:
//
//     size: [576, 900]            # the skeleton, in skeleton units
//     unit: 6                     # skeleton units a drawing unit
//     origin: [48, 150]           # the drawing's point that is the skeleton's origin, at the root
//     bones: { root: { at: [48, 150] }, head: { parent: root, at: [48, 70] } }   # parents first
//     parts: [{ bone: head, box: [x, y, width, height], svg: '<ellipse .../>' }]  # in drawing order
//     clips: { animation: { duration: 4, bones: { head: { Rotate: [[0, 0], [2, 1.5], [4, 0]] } } } }
//
// Clip keys are a time and a value: degrees anticlockwise for Rotate, skeleton units (y up) for Translate, factors
// for Scale. A sheet, any other YAML file there, names portraits: `Npc1: { use: Bust, skin: "#f1c7a1" }` fills the
// rig's `$skin`. Each becomes the skeleton "Npc1_SkeletonData" and its atlas, the texture "Npc1_Atlas".
#include <algorithm>

#include "bake/BakeStep.h"
#include "bake/picture/Svg.h"
#include "ui/SkeletonData.h"

namespace {

const std::string skeletonFolder = "content/skeletons";
constexpr int AtlasWidth = 1024, AtlasGap = 4;

struct Drawing {
    Vector2 origin;
    float unit = 1;

    // Flips y and scales. With origin (48, 150) and unit 6, the drawn point (48, 70) becomes (0,
    // 480).
    Vector2 ToSkeleton(Vector2 drawn) const { return {(drawn.x - origin.x) * unit, (origin.y - drawn.y) * unit}; }
};

Vector2 PairOf(const Node& node) {
    // Checked before indexing, so a malformed pair fails at its own place in the file.
    if (!node.IsList() || node.Items().size() != 2) node.Fail("expected two numbers");
    return {node.Items()[0].AsFloat(), node.Items()[1].AsFloat()};
}

Node NumberList(std::initializer_list<float> numbers) {
    Node list = Node::List();
    for (const float number : numbers) list.Items().emplace_back(static_cast<double>(number));
    return list;
}

struct BakedBones {
    Node list = Node::List();
    std::vector<std::string> names;
    // Measured from the skeleton's origin, whereas the positions in `list` are relative to the
    // parent.
    std::vector<Vector2> setUp;  ///< where each stands, in skeleton units

    int IndexOf(const Node& name) const {
        const auto found = std::ranges::find(names, name.AsText());
        if (found == names.end()) name.Fail("there is no bone called " + name.AsText());
        return static_cast<int>(found - names.begin());
    }
};

BakedBones BakeBones(const Node& bones, const Drawing& drawing) {
    BakedBones baked;
    for (const auto& [name, bone] : bones.Entries()) {
        bone.AllowOnly({"parent", "at"});
        const Vector2 at = drawing.ToSkeleton(PairOf(bone.At("at")));
        // IndexOf knows only the bones baked so far, so a parent must be listed before its
        // children, which also rules out cycles.
        const int parent = bone.Find("parent") ? baked.IndexOf(bone.At("parent")) : -1;
        // A second bone without a parent fails here. A first bone that names one has already
        // failed in IndexOf, as the list is still empty.
        if ((parent < 0) != baked.names.empty()) bone.Fail("the first bone is the root, and only it has no parent");
        // Subtraction is enough because every bone is set up with rotation 0 and scale 1. A bone
        // at height 600 under a parent at 480 gets 120.
        const Vector2 local = parent < 0 ? at : at - baked.setUp[parent];
        Node entry = Node::Map();
        entry.Set("name", name);
        entry.Set("parent", Node(static_cast<double>(parent)));
        entry.Set("position", NumberList({local.x, local.y}));
        entry.Set("rotation", Node(0.0));
        entry.Set("scale", NumberList({1, 1}));
        baked.list.Items().push_back(std::move(entry));
        baked.names.push_back(name);
        baked.setUp.push_back(at);
    }
    if (baked.names.empty()) bones.Fail("a skeleton has a root bone");
    return baked;
}

/// Rows of parts, left to right, each in its own viewport so that nothing spills into its neighbours.
class AtlasLayout {
public:
    explicit AtlasLayout(float unit) : unit(unit) {}

    /// Gives the part's place in texels from the top left.
    Rect Place(const Node& box) {
        const auto& numbers = box.Items();
        if (numbers.size() != 4) box.Fail("a box is x, y, width and height");
        // Rounded up to whole texels: a width of 10.1 at unit 6 is 60.6, and takes 61.
        const float width = std::ceil(numbers[2].AsFloat() * unit), height = std::ceil(numbers[3].AsFloat() * unit);
        // The widest part is 1024 - 2 * 4 = 1016 texels. This ensures that a part fits once it has
        // a row to itself.
        if (width > AtlasWidth - 2 * AtlasGap) box.Fail("the part is wider than the atlas");
        // After a part 600 wide, x is 608. One of 500 would need 608 + 500 + 4 = 1112, more than
        // 1024, so it starts a new row below the tallest part of this one.
        if (x + width + AtlasGap > AtlasWidth) {
            x = AtlasGap;
            y += rowHeight + AtlasGap;
            rowHeight = 0;
        }
        const Rect place{x, y, width, height};
        x += width + AtlasGap;
        rowHeight = std::max(rowHeight, height);
        return place;
    }
    // Counts the row still being filled and a gap at the foot: a single part 120 high gives 4 +
    // 120 + 4 = 128.
    float Height() const { return y + rowHeight + AtlasGap; }

private:
    float unit;
    float x = AtlasGap, y = AtlasGap, rowHeight = 0;
};

struct BakedParts {
    Node list = Node::List();
    std::string svg;
    float atlasHeight = 0;
};

// Works in two passes: the first places the parts and gathers their drawings, the second adds
// texture coordinates. Both keep the order of the rig's parts, so place i belongs to list item i.
BakedParts BakeParts(const Node& parts, const BakedBones& bones, const Drawing& drawing) {
    BakedParts baked;
    AtlasLayout layout(drawing.unit);
    std::vector<Rect> places;
    for (const Node& part : parts.Items()) {
        part.AllowOnly({"bone", "box", "svg"});
        const Node& box = part.At("box");
        const Rect place = layout.Place(box);
        places.push_back(place);
        const auto& numbers = box.Items();
        const float x = numbers[0].AsFloat(), y = numbers[1].AsFloat(), w = numbers[2].AsFloat(),
                    h = numbers[3].AsFloat();
        // The viewBox maps the part's box in the drawing onto its place in the atlas, and the
        // hidden overflow cuts off what lies outside.
        baked.svg +=
            fmt::format(R"(<svg x="{}" y="{}" width="{}" height="{}" viewBox="{} {} {} {}" overflow="hidden">{}</svg>)",
                        place.x, place.y, place.width, place.height, x, y, w, h, part.At("svg").AsText());

        const int bone = bones.IndexOf(part.At("bone"));
        // In the drawing y goes down, so y + h is the lower edge, and this is the lower left
        // corner relative to the bone. Box [30, 40, 36, 40] on a bone at (0, 480), with origin
        // (48, 150) and unit 6: (-108, 420) less the bone gives (-108, -60), and the size is 216
        // by 240.
        const Vector2 corner = drawing.ToSkeleton({x, y + h}) - bones.setUp[bone];
        Node entry = Node::Map();
        entry.Set("bone", Node(static_cast<double>(bone)));
        entry.Set("rect", NumberList({corner.x, corner.y, w * drawing.unit, h * drawing.unit}));
        baked.list.Items().push_back(std::move(entry));
    }
    baked.atlasHeight = layout.Height();
    // The atlas's height is known only now; texture coordinates count from its foot.
    for (size_t i = 0; i < places.size(); ++i) {
        const Rect& place = places[i];
        // In an atlas 128 high, a part from 4 to 124 starts at 1 - 124 / 128 = 0.03125 and is
        // 0.9375 high.
        baked.list.Items()[i].Set("uv", NumberList({place.x / AtlasWidth, 1 - place.Max().y / baked.atlasHeight,
                                                    place.width / AtlasWidth, place.height / baked.atlasHeight}));
    }
    return baked;
}

// Flattens each clip's bones and channels into one list of timelines, each of which carries its
// bone's index. The indices hold only for the bone list passed in, so it must be the one that goes
// into the same skeleton.
Node BakeClips(const Node& clips, const BakedBones& bones) {
    Node baked = Node::Map();
    for (const auto& [name, clip] : clips.Entries()) {
        clip.AllowOnly({"duration", "bones"});
        Node timelines = Node::List();
        for (const auto& [boneName, channels] : clip.At("bones").Entries()) {
            // The name is a bare map key, so it borrows the place of its channels for the fault
            // that IndexOf raises on an unknown bone.
            const int bone = bones.IndexOf(Node(boneName).PlaceAt(channels));
            for (const auto& [channel, keys] : channels.Entries()) {
                if (!EnumFromName<SkeletonData::Channel>(channel)) channels.Fail("no channel is called " + channel);
                Node bakedKeys = Node::List();
                for (const Node& key : keys.Items()) {
                    const auto& numbers = key.Items();
                    const bool rotation = channel == "Rotate";
                    if (numbers.size() != (rotation ? 2u : 3u))
                        key.Fail(rotation ? "a key is a time and an angle" : "a key is a time and two values");
                    // Every key is stored as three numbers, whatever its channel: the rotation key
                    // [2, 1.5] becomes [2, 1.5, 0].
                    bakedKeys.Items().push_back(NumberList(
                        {numbers[0].AsFloat(), numbers[1].AsFloat(), rotation ? 0.f : numbers[2].AsFloat()}));
                }
                Node timeline = Node::Map();
                timeline.Set("bone", Node(static_cast<double>(bone)));
                timeline.Set("channel", channel);
                timeline.Set("keys", std::move(bakedKeys));
                timelines.Items().push_back(std::move(timeline));
            }
        }
        Node entry = Node::Map();
        entry.Set("duration", clip.At("duration"));
        entry.Set("timelines", std::move(timelines));
        baked.Set(name, std::move(entry));
    }
    return baked;
}

std::string RigFile(BakeJob& job, const Node& use) {
    const std::vector<std::string> files = job.Files(skeletonFolder, "/_" + use.AsText() + ".yaml");
    // Folders below are searched too, so two rigs of one name can turn up. That fails like having
    // none, rather than picking one.
    if (files.size() != 1) use.Fail(fmt::format("{} files are called _{}.yaml", files.size(), use.AsText()));
    return files[0];
}

void BakePortrait(BakeJob& job, const std::string& name, const Node& entry) {
    const std::string rigFile = RigFile(job, entry.At("use"));
    // The values are filled into the text before it is parsed, so faults of YAML syntax concern
    // the filled text.
    const Node rig = Node::ParseYaml(FillSvgValues(job, job.ReadFile(rigFile), rigFile, 1, entry), rigFile);
    rig.AllowOnly({"size", "importScale", "unit", "origin", "bones", "parts", "clips"});
    const Drawing drawing{PairOf(rig.At("origin")), rig.At("unit").AsFloat()};
    // Written as a negation so that a unit that is not a number fails as well.
    if (!(drawing.unit > 0)) rig.At("unit").Fail("a unit is above 0");

    // Comes first, because parts and clips both refer to bones by their index in this list.
    const BakedBones bones = BakeBones(rig.At("bones"), drawing);
    BakedParts parts = BakeParts(rig.At("parts"), bones, drawing);
    const std::string atlasName = name + "_Atlas";
    const std::string svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">{}</svg>)",
                                        AtlasWidth, parts.atlasHeight, parts.svg);
    job.Emit({std::string(Texture::Kind), atlasName,
              Texture(DrawSvg(svg), {TextureFilter::Trilinear, TextureWrap::Clamp, true}).Encode()});

    Node skeleton = Node::Map();
    skeleton.Set("size", NumberList({PairOf(rig.At("size")).x, PairOf(rig.At("size")).y}));
    skeleton.Set("importScale", rig.Find("importScale") ? rig.At("importScale")
                                                        : Node(static_cast<double>(SkeletonData::DefaultImportScale)));
    skeleton.Set("bones", bones.list);
    skeleton.Set("parts", std::move(parts.list));
    skeleton.Set("clips", BakeClips(rig.At("clips"), bones));
    skeleton.Set("atlas", atlasName);
    job.EmitNode(std::string(SkeletonData::Kind), name + "_SkeletonData", skeleton);
}

void BakeSheet(BakeJob& job) {
    const Node sheet = Node::ParseYaml(job.ReadFile(job.Source()), job.Source());
    for (const auto& [name, entry] : sheet.Entries()) {
        try {
            BakePortrait(job, name, entry);
        } catch (const SourceError&) {
            // This kind already says where the fault is, so it passes on as it is. It ends the
            // job, and the sheet's later portraits are not tried.
            throw;
        } catch (const std::exception& error) {
            // Other exceptions carry no place, so the portrait's entry lends its own. The loop
            // then goes on to the next portrait.
            job.Error(entry.File(), entry.Line(), error.what());
        }
    }
}

// Plans one job a sheet. Rigs start with '_' and get none of their own, but each job reads its
// rigs through the job, so changing a rig bakes again just the sheets that use it.
const RegisterBakeStep step({.name = "skeletons",
                             .code = {"src/bake/SkeletonStep.cpp", "src/bake/picture", "src/ui/SkeletonData.h",
                                      "src/engine/core/NodeIo.cpp", "src/engine/render/BakedForms.cpp"},
                             .plan = [](BakePlan& plan) { plan.AddForEach(skeletonFolder, ".yaml", BakeSheet); }});

}  // namespace
