#pragma once

#include "engine/render/RenderTexture.h"

struct DrawStatistics {
    int drawCalls = 0;
    int triangles = 0;  ///< less those left out as facing away
    int visibleRenderers = 0;
    /// Parts of a picture that the rasteriser was set to work on before the picture was done.
    int handOvers = 0;
};

/// Draws the frames of the frame loop. A frame is a picture of the `Screen`'s size, which `Present` scales into the
/// window; when the window last shown had the screen's size, with depths and without smoothed edges, and no camera's
/// effect needs a depth texture, the frame is drawn straight into it.
class Graphics {
public:
    /// With painting off, as without a GL context, a frame still chooses levels of detail, culls, counts what it sees
    /// and calls every hook, so that the game behaves the same, but gathers no draw calls and walks no canvas. On at
    /// first.
    static void SetPainting(bool on);
    static bool IsPainting();
    /// With rehearsal on, a frame that is not painted still gathers, sorts and counts its draw calls and walks the
    /// canvases: what drawing costs but for GL's own work, for measuring that. Off at first.
    static void SetRehearsal(bool on) { rehearsal = on; }
    /// Whether this frame gathers its draw calls.
    static bool Gathers() { return rehearsal || IsPainting(); }

    /// Smooths the edges of triangles. Until this is called it is on exactly when a real GPU draws.
    static void SetMultisampling(bool on);

    /// 1 at first. At level 0 the sun's shadow map has half its side.
    static void SetQualityLevel(int level) { qualityLevel = level; }
    static int QualityLevel() { return qualityLevel; }

    /// Runs every enabled camera in order of depth, then the overlay. The frame loop calls it in its drawing phase.
    static void DrawFrame();

    /// Copies the last frame into that part of the window, unless it was drawn there, and blackens the rest. The caller
    /// swaps the buffers.
    static void Present(const PixelRect& area, int windowWidth, int windowHeight);

    /// The last frame, opaque; painted now if painting is off or it went into the window, which the swap may have
    /// emptied. Black without a GL context.
    static Bitmap Capture();

    /// Of the last frame. There for tests and measurements.
    static const DrawStatistics& Statistics();

    /// Draws a sub-mesh with a material, shrunk to a point so that no pixel changes, in a coming frame of the first
    /// camera that sees `layer` and draws into the screen: without shadows and, when that camera's frame has a shadow
    /// map, with them, one of those a frame. Software GL builds the code of each look (shader, states, textures, the
    /// shape of the vertices: see `Mesh::Shape`) the first time it is drawn, which holds that frame for milliseconds;
    /// so a look that a scene shows only later is built before it is needed. `mainTexture` stands in for the
    /// material's, as the look will be drawn with it. Asked for again, the same look is left out; the scenes' freeing
    /// forgets those not drawn yet.
    static void DrawAhead(MeshPtr mesh, int subMesh, MaterialPtr material, int layer, TexturePtr mainTexture = {});

    /// Fills `destination` with `source`, scaled.
    static void Blit(const Texture& source, RenderTexture& destination);
    /// The same through a material that sees `source` as "_MainTex"; a negative `pass` runs all of them.
    static void Blit(const Texture& source, RenderTexture& destination, const Material& material, int pass = -1);

private:
    static inline int qualityLevel = 1;
    static inline bool rehearsal = false;
};

/// Runs before `Graphics::Capture` paints a frame that was not painted, to do what the frame left undone because it
/// was not to be painted: `const OnCapture catchUp(Paint);` at file scope.
struct OnCapture {
    explicit OnCapture(void (*prepare)());
};
