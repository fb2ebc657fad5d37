/*
 * Builds plates with rounded corners and slanted ends, filled or as a stroke, with soft edges.
 * Build asks Trace for outlines at several insets, adds each as a ring of vertices and joins
 * neighbouring rings into bands. Edges are smoothed by bands one pixel wide that fade to zero
 * alpha. Every ring of one shape must have the same number of points, which holds because Trace
 * takes the steps per corner from the radius and not from the inset.
 */
#include "engine/canvas/Shape.h"

namespace {

/// Enough for a quarter circle to stay within about a fifth of a unit of the true curve.
int StepsPerCorner(float radius) {
    return radius <= 0 ? 0 : std::clamp(static_cast<int>(1.3f * std::sqrt(radius)), 2, 14);
}

/// A slanted end of a plate, as x at a height above the plate's bottom.
struct Side {
    float xAtBottom, angle;

    // The shift is measured at right angles to the side; dividing by the cosine turns it into a
    // distance along x, so 10 units at 60 degrees become 20.
    float X(float rise, float shift) const { return xAtBottom + rise * std::tan(angle) + shift / std::cos(angle); }
};

void AddRing(CanvasMesh& mesh, std::span<const Vector2> outline, Vector2 uv, Color color) {
    for (const Vector2 point : outline) mesh.vertices.push_back({point, uv, color});
}

void JoinLastTwoRings(CanvasMesh& mesh, uint32_t count) {
    const auto inner = static_cast<uint32_t>(mesh.vertices.size()) - count, outer = inner - count;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t next = (i + 1) % count;
        mesh.JoinQuad(outer + i, outer + next, inner + next, inner + i);
    }
}

/// Halves the ring again and again. A fan's long slivers would make a software rasteriser visit each tile many times.
void FillRing(CanvasMesh& mesh, uint32_t first, uint32_t last) {
    // Both ends are included, and two neighbouring points enclose nothing. Points 0 to 4 give the
    // triangles 0-2-4, 0-1-2 and 2-3-4. The ring has to be convex.
    if (last - first < 2) return;
    const uint32_t middle = (first + last) / 2;
    mesh.indices.insert(mesh.indices.end(), {first, middle, last});
    FillRing(mesh, first, middle);
    FillRing(mesh, middle, last);
}

}  // namespace

void Shape::Trace(const Rect& rect, float inset, std::vector<Vector2>& outline) const {
    const float leftAngle = slant.x * Math::DegToRad, rightAngle = slant.y * Math::DegToRad;
    // The foot of each side is moved so that the slanted plate stays within the rectangle: at
    // height 40 and -45 degrees, the left side starts 40 further in and reaches the edge at the
    // top.
    const Side left{rect.x - std::min(0.f, rect.height * std::tan(leftAngle)), leftAngle};
    const Side right{rect.x + rect.width - std::max(0.f, rect.height * std::tan(rightAngle)), rightAngle};
    const float roomForCorners = std::min(rect.width, rect.height) / 2;
    const float fittedRadius = std::min(radius, roomForCorners);
    const int steps = StepsPerCorner(fittedRadius);
    // Depth is how far the arc's centre lies from the edges. With radius 10, an inset of 2 keeps
    // depth 10 and an arc of 8; an inset of 12 moves the centre to 12 and leaves a sharp corner.
    const float depth = std::min(std::max(fittedRadius > 0 ? fittedRadius : inset, inset), roomForCorners);
    const float arcRadius = std::max(0.f, depth - inset);

    outline.clear();
    const auto addCorner = [&](bool onLeft, float rise, float fromAngle, float toAngle) {
        // A plate narrower than its slant, such as a nearly empty gauge, must not turn inside out.
        const float leftX = left.X(rise, depth), rightX = std::max(leftX, right.X(rise, -depth));
        const Vector2 centre{onLeft ? leftX : rightX, rect.y + rise};
        for (int step = 0; step <= steps; ++step) {
            const float angle = fromAngle + (toAngle - fromAngle) * step / std::max(1, steps);
            outline.push_back(centre + Vector2(std::cos(angle), std::sin(angle)) * arcRadius);
        }
    };
    // The corners run clockwise from the bottom left, and the arcs end at right angles to the
    // slanted sides, so they join them without a kink.
    addCorner(true, depth, 1.5f * Math::Pi, Math::Pi - leftAngle);
    addCorner(true, rect.height - depth, Math::Pi - leftAngle, 0.5f * Math::Pi);
    addCorner(false, rect.height - depth, 0.5f * Math::Pi, -rightAngle);
    addCorner(false, depth, -rightAngle, -0.5f * Math::Pi);
}

void Shape::Build(const Rect& rect, Vector2 uv, Color color, float pixel, CanvasMesh& mesh) const {
    if (rect.width <= 0 || rect.height <= 0) return;
    if (IsPlain()) return mesh.AddQuad(rect, {uv.x, uv.y, 0, 0}, color);

    static std::vector<Vector2> outline;
    // Keeping the colour and dropping only the alpha stops the soft edge from darkening.
    const Color clear{color.r, color.g, color.b, 0};
    const auto addBandTo = [&](float inset, Color innerColor) {
        Trace(rect, inset, outline);
        AddRing(mesh, outline, uv, innerColor);
        JoinLastTwoRings(mesh, static_cast<uint32_t>(outline.size()));
    };
    Trace(rect, -pixel / 2, outline);
    AddRing(mesh, outline, uv, clear);
    addBandTo(pixel / 2, color);
    if (stroke > 0) {
        // A stroke is at least one pixel wide, so its inner fade can't start before the outer one
        // ends. Stroke 3 with pixel 1 puts rings at -0.5, 0.5, 2.5 and 3.5.
        const float width = std::max(stroke, pixel);
        addBandTo(width - pixel / 2, color);
        addBandTo(width + pixel / 2, clear);
    } else {
        const auto end = static_cast<uint32_t>(mesh.vertices.size());
        // The last ring added is the innermost, so its points are the final ones in the mesh.
        FillRing(mesh, end - static_cast<uint32_t>(outline.size()), end - 1);
    }
}
