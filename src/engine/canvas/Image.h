#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutSource.h"
#include "engine/canvas/Shape.h"
#include "engine/core/Enum.h"

class Sprite;

/// A glyph of the icon font, by its name there. A template that names an unknown one fails to load.
struct IconName {
    /// Draws nothing: for a picture that is optional, or that code supplies later.
    static constexpr std::string_view None = "none";

    std::string name;

    bool operator==(const IconName&) const = default;
};

/// What both kinds of image draw while they have no picture: their icon, or else a plate.
class Plate : public Graphic {
public:
    static void Describe(Type<Plate>& type);

    const std::string& Icon() const { return icon.name; }
    Shape GetShape() const { return {radius, slant, stroke}; }

    void TraceOutline(std::vector<Vector2>& outline) const override;
    /// Slanted plates stand so close that their rectangles overlap; each takes only the touches inside it.
    bool IsHitAt(Vector2 local) const override;
    bool IsSolid() const override;
    bool SnapsToPixels() const override { return !icon.name.empty(); }

protected:
    void BuildMesh(CanvasMesh& mesh) override;

private:
    void BuildIcon(CanvasMesh& mesh) const;

    IconName icon;
    float radius = 0;
    Vector2 slant;
    float stroke = 0;
};

NAMED_ENUM(ImageType, uint8_t, Simple, Sliced, Filled);
NAMED_ENUM(FillMethod, uint8_t, Horizontal, Vertical, Radial);
/// The side at which filling starts. A horizontal fill starts at the left unless this is `Right`, a vertical one at the
/// bottom unless this is `Top`.
NAMED_ENUM(FillOrigin, uint8_t, Bottom, Right, Top, Left);

/// A sprite: stretched, sliced or partly filled. Plates and icons can be partly filled too.
class Image : public Plate, public LayoutSource {
public:
    static void Describe(Type<Image>& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);

    void SetType(ImageType value) { Change(imageType, value); }
    void SetFillAmount(float value) { Change(fillAmount, Math::Clamp01(value)); }
    /// There for tests.
    float FillAmount() const { return fillAmount; }
    void SetFillClockwise(bool value) { Change(clockwise, value); }
    void SetFillOrigin(FillOrigin value) { Change(fillOrigin, value); }

    const TexturePtr& MainTexture() const override;
    void TraceOutline(std::vector<Vector2>& outline) const override;
    LayoutSizes Measure(int axis) override;

protected:
    void BuildMesh(CanvasMesh& mesh) override;

private:
    Rect PictureRect() const;
    void BuildWhole(CanvasMesh& mesh);
    void BuildSliced(CanvasMesh& mesh) const;
    void AddStraightFill(const CanvasMesh& whole, CanvasMesh& mesh) const;
    void AddRadialFill(const CanvasMesh& whole, CanvasMesh& mesh) const;

    std::shared_ptr<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    float fillAmount = 1;
    bool clockwise = true;
};

/// A texture, or a part of one. Given a radius or a slant, the picture is cut to that shape.
class RawImage : public Plate {
public:
    static void Describe(Type<RawImage>& type);

    const TexturePtr& GetTexture() const { return texture; }
    void SetTexture(TexturePtr value) { Change(texture, value); }
    const Rect& UvRect() const { return uvRect; }
    void SetUvRect(const Rect& value) { Change(uvRect, value); }
    /// It would show as a blank plate.
    bool LacksPicture() const { return !texture && Icon().empty() && !GetMaterial(); }

    const TexturePtr& MainTexture() const override;

protected:
    void BuildMesh(CanvasMesh& mesh) override;

private:
    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};
};
