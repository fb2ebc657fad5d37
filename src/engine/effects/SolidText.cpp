/*
 * Turns a line of text into a mesh: glyph outlines are set along x, centred and scaled, then
 * resolved and filled by the GLU tessellator. Extrude runs the tessellator twice, first to reduce
 * the loops to their boundary and then to cut that boundary into triangles, so that the faces and
 * the edge follow the same outline.
 */
#include "engine/effects/SolidText.h"

#include <GL/glu.h>

#include <deque>

#include "engine/canvas/Font.h"
#include "engine/core/Utf8.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"

namespace {

using Loop = std::vector<Vector2>;

/// Runs the tessellator once and collects the runs of points that it answers with.
class Tessellation {
public:
    /// Anticlockwise triangles or, with `boundaryOnly`, loops that do not cross and have the inside on their left.
    static std::vector<Loop> Of(const std::vector<Loop>& loops, bool boundaryOnly) {
        const std::unique_ptr<GLUtesselator, decltype(&gluDeleteTess)> tessellator(gluNewTess(), gluDeleteTess);
        Configure(tessellator.get(), boundaryOnly);
        Tessellation result;
        // `result` travels as the polygon data, which GLU passes to the `_DATA` callbacks as their
        // last argument. That is how the static functions below reach the runs and points.
        gluTessBeginPolygon(tessellator.get(), &result);
        for (const Loop& loop : loops) result.Feed(tessellator.get(), loop);
        gluTessEndPolygon(tessellator.get());
        return std::move(result.runs);
    }

private:
    using Point = std::array<GLdouble, 3>;

    static void Configure(GLUtesselator* tessellator, bool boundaryOnly) {
        const auto listen = [&](GLenum event, auto* function) {
            gluTessCallback(tessellator, event, reinterpret_cast<_GLUfuncptr>(function));
        };
        listen(GLU_TESS_BEGIN_DATA, &OnRun);
        listen(GLU_TESS_VERTEX_DATA, &OnPoint);
        listen(GLU_TESS_COMBINE_DATA, &OnCrossing);
        listen(GLU_TESS_EDGE_FLAG, +[](GLboolean) {});  // asking for these rules out fans and strips
        // A point inside two loops that turn the same way has winding 2 and is filled. Inside an
        // inner loop that turns the other way it has 1 - 1 = 0 and stays a hole.
        gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessProperty(tessellator, GLU_TESS_BOUNDARY_ONLY, boundaryOnly);
        gluTessNormal(tessellator, 0, 0, 1);
    }

    void Feed(GLUtesselator* tessellator, const Loop& loop) {
        gluTessBeginContour(tessellator);
        for (Vector2 corner : loop) {
            Point& point = points.emplace_back(Point{corner.x, corner.y, 0});
            gluTessVertex(tessellator, point.data(), &point);
        }
        gluTessEndContour(tessellator);
    }

    static void OnRun(GLenum, void* self) { static_cast<Tessellation*>(self)->runs.emplace_back(); }

    static void OnPoint(void* data, void* self) {
        const Point& point = *static_cast<Point*>(data);
        static_cast<Tessellation*>(self)->runs.back().emplace_back(point[0], point[1]);
    }

    // Called where edges cross and a corner is needed that no loop had. The new point joins the
    // fed ones because its address, returned through `made`, comes back later in OnPoint.
    static void OnCrossing(GLdouble place[3], void* [4], GLfloat[4], void** made, void* self) {
        *made = &static_cast<Tessellation*>(self)->points.emplace_back(Point{place[0], place[1], 0});
    }

    // A deque leaves its elements in place when it grows at the end; a vector could move them and
    // break those addresses.
    std::deque<Point> points;  ///< the tessellator keeps their addresses
    std::vector<Loop> runs;
};

uint32_t AddVertex(MeshData& mesh, Vector2 point, float z, Vector3 normal) {
    mesh.positions.emplace_back(point, z);
    mesh.normals.push_back(normal);
    mesh.uv[0].push_back(point);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// The triangles arrive anticlockwise as seen from +z. For the face towards -z they are read
// backwards, so corners 0 to 5 become 5 4 3 and 2 1 0, which reverses each triangle's turn.
void AddFace(MeshData& mesh, const Loop& triangles, float z, float facing) {
    for (size_t i = 0; i < triangles.size(); ++i) {
        const Vector2 point = triangles[facing < 0 ? triangles.size() - 1 - i : i];
        mesh.subMeshes[0].push_back(AddVertex(mesh, point, z, {0, 0, facing}));
    }
}

// Each side gets four vertices of its own, so that two sides can have different normals where they
// meet. `outward` relies on the inside being on the left: a side along (1, 0) gives (0, -1).
void AddEdge(MeshData& mesh, const Loop& loop, float halfDepth, float smoothingAngle) {
    const size_t count = loop.size();
    const auto outward = [&](size_t side) {
        const Vector2 along = loop[(side + 1) % count] - loop[side % count];
        return Vector2(along.y, -along.x).Normalized();
    };
    // The dot product of two unit normals is the cosine of the turn, so a larger value means a
    // smaller angle. With 50 degrees the limit is about 0.64: a turn of 30 (0.87) is averaged, one
    // of 90 (0) keeps its own normal.
    const auto blend = [smoothFrom = std::cos(smoothingAngle * Math::DegToRad)](Vector2 own, Vector2 neighbour) {
        return Vector3(Vector2::Dot(own, neighbour) > smoothFrom ? (own + neighbour).Normalized() : own);
    };
    for (size_t side = 0; side < count; ++side) {
        // Adding `count - 1` steps back one side without going below zero in an unsigned type:
        // side 0 of 4 looks at side 3.
        const Vector3 startNormal = blend(outward(side), outward(side + count - 1));
        const Vector3 endNormal = blend(outward(side), outward(side + 1));
        const uint32_t first = AddVertex(mesh, loop[side], -halfDepth, startNormal);
        AddVertex(mesh, loop[(side + 1) % count], -halfDepth, endNormal);
        AddVertex(mesh, loop[(side + 1) % count], halfDepth, endNormal);
        AddVertex(mesh, loop[side], halfDepth, startNormal);
        for (uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.subMeshes[1].push_back(first + corner);
    }
}

Vector2 MiddleOf(const std::vector<Loop>& loops) {
    Bounds bounds;
    for (const Loop& loop : loops)
        for (Vector2 point : loop) bounds.Include(Vector3(point));
    return bounds.Center().XY();
}

std::vector<Loop> SetLetters(std::string_view text, Font& font, float letterSpacing) {
    std::vector<Loop> loops;
    float pen = 0;
    // The loop has no step of its own and relies on Utf8::Next to move `at` past the character.
    for (size_t at = 0; at < text.size();) {
        GlyphOutline letter = font.Outline(Utf8::Next(text, at));
        for (Loop& loop : letter.contours) {
            for (Vector2& point : loop) point.x += pen;
            loops.push_back(std::move(loop));
        }
        pen += letter.advance * letterSpacing;
    }
    return loops;
}

}  // namespace

MeshData Extrude(const std::vector<Loop>& loops, float depth, float smoothingAngle) {
    const bool solid = depth > 0;
    const std::vector<Loop> boundary = Tessellation::Of(loops, true);
    MeshData mesh;
    mesh.subMeshes.resize(solid ? 2 : 1);
    for (const Loop& triangles : Tessellation::Of(boundary, false)) {
        AddFace(mesh, triangles, -depth / 2, -1);
        if (solid) AddFace(mesh, triangles, depth / 2, 1);
    }
    if (solid)
        for (const Loop& loop : boundary) AddEdge(mesh, loop, depth / 2, smoothingAngle);
    return mesh;
}

MeshPtr MakeSolidText(std::string_view text, const SolidTextStyle& style) {
    Font* font = Font::Find(style.font);
    if (!font) throw std::invalid_argument("There is no font \"" + style.font + "\"");

    std::vector<Loop> loops = SetLetters(text, *font, style.letterSpacing);
    // The height comes from a capital H and not from the text, so that descenders or accents do
    // not shift the line up or down.
    const Vector2 middle(MiddleOf(loops).x, MiddleOf(font->Outline(U'H').contours).y);
    for (Loop& loop : loops)
        for (Vector2& point : loop) point = (point - middle) * style.size;
    return std::make_shared<Mesh>(Extrude(loops, style.depth, style.smoothingAngle), std::string(text));
}

void SolidTextStyle::Describe(Type<SolidTextStyle>& type) {
    type.Field("font", &SolidTextStyle::font)
        .Field("size", &SolidTextStyle::size)
        .Field("depth", &SolidTextStyle::depth)
        .Field("letterSpacing", &SolidTextStyle::letterSpacing)
        .Field("smoothingAngle", &SolidTextStyle::smoothingAngle);
}

REGISTER_COMPONENT(SolidText, Component);

void SolidText::Describe(Type<SolidText>& type) {
    type.Field("text", &SolidText::text).Field("style", &SolidText::style);
}

// The mesh is built from the values the fields hold at this moment, so they have to be set before
// creation.
void SolidText::OnCreate() { Owner()->GetOrAddComponent<MeshRenderer>()->SetMesh(MakeSolidText(text, style)); }
