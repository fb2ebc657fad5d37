#pragma once

#include <optional>
#include <span>

#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"

/// Turns draw calls into GL commands for one area of one target. Only the newest painter may be used. While nothing
/// is painted it only counts.
class Painter {
public:
    enum class Depth { Tested, Ignored };

    Painter(RenderTexture& target, PixelRect area, Depth depth);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    static bool IsPainting();
    /// Answers what it was.
    static bool SetPainting(bool on);
    /// What has been counted since it was last reset.
    static DrawStatistics& Statistics();

    /// A triangle that covers clip space, with texture coordinates from 0 to 1 across it.
    static DrawCall CoveringCall(const Material& material);
    /// Sets the rasteriser's threads to work on what has been drawn so far while drawing goes on. A software
    /// rasteriser otherwise starts on a picture only when the target changes or the frame is shown.
    static void HandOver();
    /// Copies a part of `source` over the whole of `destination`, which is not multisampled. Where the sizes differ
    /// it is scaled bilinearly: at half the size each pixel is the mean of four.
    static void Copy(const RenderTexture& source, PixelRect part, RenderTexture& destination);

    void SetViewProjection(const Matrix4& matrix);
    /// From now on the triangles of a mesh that tests its facing (`Mesh::TestFacing`) and that GL would cull as facing
    /// away are left out before GL shades their corners. That pays where the vertices cost much, as the lit ones do.
    void LeaveOutFacingAway() { leavesOutFacingAway = true; }
    void SetShadowMatrix(const Matrix4& matrix) { shadowMatrix = matrix; }
    /// From now on nothing is drawn or cleared outside `part` of the target, as where nothing will be read.
    void ClipTo(PixelRect part);

    /// Clears the depths, and the colours too when given one.
    void Clear(std::optional<Color> color);
    void Draw(const DrawCall& call);
    /// Through another shader than its material's; a negative `pass` runs all of them.
    void Draw(const DrawCall& call, const Shader& shader, int pass = -1);
    /// Stretches a picture over the area, as it is or through a material.
    void Fill(const Texture& picture);
    void Fill(const Texture& picture, const Material& material, int pass);
    /// The same within `parts` of the target alone, which do not overlap, as if what lies outside them were not drawn.
    void Fill(const Texture& picture, const Material& material, int pass, std::span<const PixelRect> parts);

private:
    /// Whether it reached GL.
    bool DrawPass(const DrawCall& call, const Shader& shader, int pass);
    /// Draws only the triangles that may face the viewpoint, when it should and GL would cull the rest.
    bool DrawFacing(const DrawCall& call, CullMode cull);
    void Apply(PassState wanted);
    void Send(ShaderProgram::Uniform& uniform, const DrawCall& call, const Shader& shader) const;

    RenderTexture* target;
    PixelRect area;
    bool coversTarget;
    std::optional<PixelRect> clip;
    Depth depth;
    Matrix4 viewProjection;
    /// Where the view is seen from, in world space: the eye (w 1), or toward it for a parallel view (w 0).
    Vector4 viewpoint;
    bool leavesOutFacingAway = false;
    Matrix4 shadowMatrix;
    std::optional<PassState> state;
};
