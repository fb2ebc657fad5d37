/*
 * Builds the meshes of a canvas's pictures: a plain shape or icon, a sprite, or a bare texture.
 * Each BuildMesh draws its own picture if it has one and otherwise falls back to Plate's;
 * MainTexture makes the same choice, because the mesh's texture coordinates only make sense in the
 * texture it names. A partly filled image is first built whole into a scratch mesh, then cut along
 * the edges of the fill.
 */
#include "engine/canvas/Image.h"

#include "engine/canvas/Font.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"

template <>
struct Codec<IconName> : CopiedAsIs<IconName> {
    static void Read(const Node& node, IconName& icon, LinkReader&) {
        icon.name = node.AsText();
        if (!icon.name.empty() && icon.name != IconName::None && !Font::IconGlyph(icon.name))
            node.Fail("there is no icon called " + icon.name);
    }
    static Node Write(const IconName& icon, LinkWriter&) { return Node(icon.name); }
};

REGISTER_COMPONENT(Plate, Graphic);
REGISTER_COMPONENT(Image, Plate);
REGISTER_COMPONENT(RawImage, Plate);

namespace {

Vector2 PointIn(const Rect& rect, Vector2 fraction) { return rect.Min() + Vector2::Scale(rect.Size(), fraction); }

/// The four grid lines of a sliced picture along one axis. Borders that do not fit shrink together.
std::array<float, 4> SliceLines(float start, float length, float before, float after) {
    // Borders of 30 and 10 in a length of 20 shrink by half to 15 and 5, which puts both inner
    // lines at 15 and leaves nothing between them.
    const float shrink = before + after > length ? length / (before + after) : 1;
    return {start, start + before * shrink, start + length - after * shrink, start + length};
}

}  // namespace

void Plate::Describe(Type<Plate>& type) {
    type.Field("icon", &Plate::icon)
        .Field("radius", &Plate::radius)
        .Field("slant", &Plate::slant)
        .Field("stroke", &Plate::stroke);
}

void Plate::TraceOutline(std::vector<Vector2>& outline) const { GetShape().Trace(GetRect()->LocalRect(), 0, outline); }

bool Plate::IsHitAt(Vector2 local) const {
    // The rectangle is tested first, and without a slant it settles the matter, so the rounded-off
    // corners of an upright plate still take touches.
    if (!Graphic::IsHitAt(local)) return false;
    if (slant == Vector2::Zero) return true;
    static std::vector<Vector2> outline;
    TraceOutline(outline);
    return Encloses(outline, local);
}

bool Plate::IsSolid() const { return icon.name.empty() && MainTexture() == Graphic::MainTexture(); }

void Plate::BuildMesh(CanvasMesh& mesh) {
    if (!icon.name.empty()) return BuildIcon(mesh);
    GetShape().Build(GetRect()->LocalRect(), GlyphAtlas::WhiteUv, GetColor(), 1 / PixelsPerUnit(), mesh);
}

void Plate::BuildIcon(CanvasMesh& mesh) const {
    if (icon.name == IconName::None) return;
    const std::optional<uint32_t> glyph = Font::IconGlyph(icon.name);
    if (!glyph) return Log::Error("{}: there is no icon called {}", Owner()->Path(), icon.name);
    const Rect rect = GetRect()->LocalRect();
    const float side = std::min(rect.width, rect.height);
    if (side <= 0) return;

    // Whole sizes, so that an icon whose rectangle is animated does not flood the atlas.
    const float pixels = std::ceil(side * PixelsPerUnit()), unit = side / pixels;
    const GlyphAtlas::Entry entry = GlyphAtlas::Shared().Find(Font::Icons().FaceFor('a'), *glyph, pixels);
    const Vector2 corner = (rect.Center() - Vector2::One * (side / 2)) * PixelsPerUnit();
    // Rounds to whole pixels: a corner at 3.3 units, or 6.6 pixels at 2 to the unit, moves to 7
    // pixels and comes back as 3.5 units.
    const Vector2 pen = Vector2(std::round(corner.x), std::round(corner.y)) / PixelsPerUnit();
    mesh.AddQuad(Rect::FromCorners(pen + entry.pixels.Min() * unit, pen + entry.pixels.Max() * unit), entry.uv,
                 GetColor());
}

void Image::Describe(Type<Image>& type) {
    type.Field("sprite", &Image::sprite)
        .Field("type", &Image::imageType)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("clockwise", &Image::clockwise)
        .Operation("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    if (Change(sprite, value)) Layout::MarkDirty(Owner());
}

const TexturePtr& Image::MainTexture() const { return sprite ? sprite->GetTexture() : Plate::MainTexture(); }

void Image::TraceOutline(std::vector<Vector2>& outline) const {
    if (!sprite || imageType == ImageType::Sliced) return Plate::TraceOutline(outline);
    const Rect rect = PictureRect();
    outline.clear();
    for (const Vector2 corner : sprite->Hull()) outline.push_back(PointIn(rect, corner));
}

LayoutSizes Image::Measure(int axis) {
    return sprite && imageType != ImageType::Sliced ? LayoutSizes{.preferred = sprite->Size()[axis]} : LayoutSizes{};
}

Rect Image::PictureRect() const {
    const Rect rect = GetRect()->LocalRect();
    if (!sprite || !preserveAspect) return rect;
    const Vector2 native = sprite->Size();
    // The smaller ratio makes the whole sprite fit: 100 by 50 in a 200 by 200 rectangle has ratios
    // 2 and 4, so the half size is 100 by 50 and the picture is 200 by 100, centred.
    const Vector2 half = native * (std::min(rect.width / native.x, rect.height / native.y) / 2);
    return Rect::FromCorners(rect.Center() - half, rect.Center() + half);
}

void Image::BuildMesh(CanvasMesh& mesh) {
    if (imageType != ImageType::Filled || fillAmount >= 1) return BuildWhole(mesh);
    static CanvasMesh whole;
    whole.Clear();
    BuildWhole(whole);
    // The fill keeps each of the whole's triangles that it covers, corners unshared, and cuts the few that its edges
    // cross into pieces of a corner or two more. Room for a full fill from the start, so that a fill that grows
    // frame by frame, from nothing, makes nothing.
    constexpr size_t cutCornersAtMost = 64;
    mesh.vertices.reserve(whole.indices.size() + cutCornersAtMost);
    mesh.indices.reserve(whole.indices.size() + 3 * cutCornersAtMost);
    if (fillAmount <= 0) return;
    fillMethod == FillMethod::Radial ? AddRadialFill(whole, mesh) : AddStraightFill(whole, mesh);
}

void Image::BuildWhole(CanvasMesh& mesh) {
    // Named outright, since a virtual call would come back to Image::BuildMesh and never end.
    if (!sprite) return Plate::BuildMesh(mesh);
    if (imageType == ImageType::Sliced) return BuildSliced(mesh);
    mesh.AddQuad(PictureRect(), sprite->Uv(), GetColor());
}

void Image::BuildSliced(CanvasMesh& mesh) const {
    const Rect rect = GetRect()->LocalRect(), uv = sprite->Uv();
    if (rect.width <= 0 || rect.height <= 0) return;
    const Sprite::Border& border = sprite->GetBorder();
    // Borders are in texels. Ten texels at 2 to the unit take 5 units on the canvas; in a sprite
    // 40 texels wide that spans 0.5 of its texture, they take 0.125 of the texture.
    const float unit = 1 / sprite->TexelsPerUnit();
    const Vector2 texel(uv.width / sprite->Texels().width, uv.height / sprite->Texels().height);
    const auto xs = SliceLines(rect.x, rect.width, border.left * unit, border.right * unit);
    const auto ys = SliceLines(rect.y, rect.height, border.bottom * unit, border.top * unit);
    const auto us = SliceLines(uv.x, uv.width, border.left * texel.x, border.right * texel.x);
    const auto vs = SliceLines(uv.y, uv.height, border.bottom * texel.y, border.top * texel.y);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect cell = Rect::FromCorners({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            if (cell.width <= 0 || cell.height <= 0) continue;
            mesh.AddQuad(cell, Rect::FromCorners({us[column], vs[row]}, {us[column + 1], vs[row + 1]}), GetColor());
        }
    }
}

/// A slanted plate fills along its slant.
void Image::AddStraightFill(const CanvasMesh& whole, CanvasMesh& mesh) const {
    const Rect rect = PictureRect();
    const bool horizontal = fillMethod == FillMethod::Horizontal;
    const bool reversed = fillOrigin == (horizontal ? FillOrigin::Right : FillOrigin::Top);
    // Measured from the left or the bottom whatever the origin: a quarter filled from the right
    // puts the edge at 0.75.
    const float along = reversed ? 1 - fillAmount : fillAmount;
    const float lean = rect.height * std::tan(GetShape().slant.y * Math::DegToRad);
    // The bottom end of the edge; the top end is lean further on. Width 100 and lean 20 leave 80
    // to travel, so half a fill runs from 40 at the bottom to 60 at the top; with lean -20, from
    // 60 to 40.
    const float x = rect.x + std::max(0.f, -lean) + (rect.width - std::abs(lean)) * along;
    Vector2 from = horizontal ? Vector2(x + lean, rect.Max().y) : PointIn(rect, {0, along});
    Vector2 to = horizontal ? Vector2(x, rect.y) : PointIn(rect, {1, along});
    // The direction of the edge decides which side is kept, so turning it round keeps the right or
    // the top.
    if (reversed) std::swap(from, to);
    const ClipEdge edge = ClipEdge::Along(from, to, horizontal && lean != 0 ? 1 / PixelsPerUnit() : 0);
    mesh.AddClipped(whole, {&edge, 1});
}

/// Two edges cut out half a turn at most, so a larger sector is made of two.
void Image::AddRadialFill(const CanvasMesh& whole, CanvasMesh& mesh) const {
    const Vector2 centre = PictureRect().Center();
    const auto spoke = [&](float turns) {
        // Angles count anticlockwise from the right, and the origins are a quarter turn apart,
        // with Bottom at -1/4. Clockwise from Top, a fill of 0.25 ends at 1/4 - 1/4 = 0, pointing
        // right.
        const float angle = 2 * Math::Pi * ((ToInt(fillOrigin) - 1) / 4.f + (clockwise ? -turns : turns));
        return centre + Vector2(std::cos(angle), std::sin(angle));
    };
    // A fill of 0.75 adds the sector from 0 to 0.5, then the one from 0.5 to 0.75; at 0.5 or less
    // the first is enough.
    for (const float start : {0.f, 0.5f}) {
        if (fillAmount <= start) break;
        Vector2 first = spoke(start), last = spoke(std::min(fillAmount, start + 0.5f));
        // Keeps both edges facing into the sector when it runs the other way.
        if (!clockwise) std::swap(first, last);
        const ClipEdge edges[] = {ClipEdge::Along(centre, first, 0), ClipEdge::Along(last, centre, 0)};
        mesh.AddClipped(whole, edges);
    }
}

void RawImage::Describe(Type<RawImage>& type) {
    type.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

const TexturePtr& RawImage::MainTexture() const {
    // With neither a texture nor an icon, a material shows its own picture.
    return texture || (GetMaterial() && Icon().empty()) ? texture : Plate::MainTexture();
}

void RawImage::BuildMesh(CanvasMesh& mesh) {
    // A null texture beside a material differs from the atlas too, so it goes on to the code below
    // and the material gets coordinates from uvRect.
    if (MainTexture() == Plate::MainTexture()) return Plate::BuildMesh(mesh);
    const Rect rect = GetRect()->LocalRect();
    GetShape().Build(rect, {}, GetColor(), 1 / PixelsPerUnit(), mesh);
    for (CanvasVertex& vertex : mesh.vertices) {
        const Vector2 within = vertex.position - rect.Min();
        // A vertex a quarter of the way across takes the point a quarter of the way across uvRect:
        // with x 0.5 and width 0.5, that is 0.625.
        vertex.uv = PointIn(uvRect, {within.x / rect.width, within.y / rect.height});
    }
}
