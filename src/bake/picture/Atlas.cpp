/*
 * Packs the sprites that `EmitSvg` set aside as `Atlas::partKind` into shared page textures.
 * `BakeAtlas` loads them with their textures, sorts them by height and fills page after page:
 * `PlaceOnPage` sets positions, then `EmitPage` draws the pictures and emits each sprite with its
 * final texture and rectangle. The parts and their textures must therefore be baked before this
 * step runs.
 */
#include "bake/picture/Atlas.h"

#include "bake/BakeStep.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/canvas/Sprite.h"

namespace {

const std::string spriteFolder = "content/pictures/sprites";
constexpr int largestPartPixels = 256;
constexpr int pagePixels = 2048;
/// Each part's edge is repeated this far, so that filtering never picks up a neighbour.
constexpr int marginPixels = 2;

struct Part {
    std::string name;
    Node sprite;
    TexturePtr texture;
    // Where the picture itself starts, without its margin, counted from the page's top left.
    int left = 0;
    int top = 0;

    const Bitmap& Picture() const { return texture->Pixels(); }
};

void Paste(const Part& part, Bitmap& page) {
    const Bitmap& picture = part.Picture();
    // Positions count from the top, but bitmap rows from the bottom: on a page 100 high, a picture
    // 30 high with top 2 starts at row 68.
    const int bottom = page.height - part.top - picture.height;
    for (int y = -marginPixels; y < picture.height + marginPixels; ++y)
        for (int x = -marginPixels; x < picture.width + marginPixels; ++x)
            page.SetPixel(part.left + x, bottom + y,
                          picture.Pixel(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1)));
}

/// Lays parts, tallest first, in rows until the page is full. Answers those that fit.
std::span<Part> PlaceOnPage(std::span<Part> parts) {
    int left = 0, top = 0, nextTop = 0;
    for (size_t index = 0; index < parts.size(); ++index) {
        const int width = parts[index].Picture().width + 2 * marginPixels;
        const int height = parts[index].Picture().height + 2 * marginPixels;
        // A part 256 wide takes 260 with its margins, so seven fit in a row and an eighth starts
        // the next.
        if (left + width > pagePixels) left = 0, top = nextTop;
        // `Takes` keeps parts far smaller than a page, so the first one fits on an empty page. If
        // it did not, `BakeAtlas` would get an empty span and loop forever.
        if (top + height > pagePixels) return parts.first(index);
        parts[index].left = left + marginPixels;
        parts[index].top = top + marginPixels;
        left += width;
        nextTop = std::max(nextTop, top + height);
    }
    return parts;
}

void EmitPage(BakeJob& job, const std::string& pageName, std::span<Part> parts) {
    int width = 0, height = 0;
    for (const Part& part : parts) {
        width = std::max(width, part.left + part.Picture().width + marginPixels);
        height = std::max(height, part.top + part.Picture().height + marginPixels);
    }
    // Only as large as its parts need. The size must be settled before pasting, as `Paste` counts
    // from the bottom.
    Bitmap page(width, height);
    for (Part& part : parts) {
        Paste(part, page);
        // Replaces the sprite's own texture and rectangle; its scale and border stay.
        part.sprite.Set("texture", pageName);
        part.sprite.Set("rect", Atlas::RectNode(part.left, part.top, part.Picture()));
        job.EmitNode(std::string(Sprite::Kind), part.name, part.sprite);
    }
    job.Emit({std::string(Texture::Kind), pageName, Texture(std::move(page)).Encode()});
}

void BakeAtlas(BakeJob& job) {
    std::vector<Part> parts;
    for (const std::string& name : job.AssetNames(std::string(Atlas::partKind)))
        parts.push_back({name, Node::FromBinary(AssetLibrary::ReadBytes(Atlas::partKind, name).value(), name),
                         FindAsset<Texture>(name)});
    // Stable, so that parts of equal height keep the order in which they were listed.
    std::ranges::stable_sort(parts, std::greater(), [](const Part& part) { return part.Picture().height; });
    int pageNumber = 0;
    for (std::span<Part> rest = parts; !rest.empty();) {
        const std::span<Part> placed = PlaceOnPage(rest);
        EmitPage(job, fmt::format("Atlas{}", pageNumber++), placed);
        rest = rest.subspan(placed.size());
    }
}

const RegisterBakeStep step({.name = "atlas",
                             .stage = BakeStage::Models,
                             .code = {"src/bake/picture", "src/engine/core/NodeIo.cpp",
                                      "src/engine/render/BakedForms.cpp"},
                             .plan = [](BakePlan& plan) { plan.Add(spriteFolder, BakeAtlas); }});

}  // namespace

bool Atlas::Takes(std::string_view source, const Bitmap& picture) {
    // The slash keeps out folders whose names merely begin the same.
    return source.starts_with(spriteFolder + '/') && std::max(picture.width, picture.height) <= largestPartPixels;
}

Node Atlas::RectNode(int left, int top, const Bitmap& picture) {
    Node rect = Node::List();
    for (const double number : {left, top, picture.width, picture.height}) rect.Items().emplace_back(number);
    return rect;
}
