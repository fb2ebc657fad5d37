#pragma once

#include <span>
#include <vector>

#include "engine/render/Properties.h"

/// Triangles to draw. What it points to must stay alive and unchanged until its camera has drawn.
struct DrawCall {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4 model;
    int subMesh = 0;
    int firstIndex = 0;                      ///< within the sub-mesh
    int indexCount = -1;                     ///< negative: to its end
    const Texture* mainTexture = nullptr;    ///< in place of the material's "_MainTex"
    const PropertySet* overrides = nullptr;  ///< in place of the material's values
};

/// Where a group of calls belongs among all that a camera draws, and how it is lit.
struct DrawGroup {
    int sortingOrder = 0;  ///< counts before the queue among transparent things
    float distance = 0;    ///< from the camera: see `Camera::SortDistance`
    /// Draws the calls among the transparent things in the order they were added, whatever their materials' queues.
    bool keepOrder = false;
    bool shadowed = false;
    bool sunlit = true;
    bool spotlit = false;
    Vector3 ambientTint{1, 1, 1};
};

/// What one camera draws in one frame. It keeps its memory from frame to frame.
class DrawList {
public:
    struct Entry {
        DrawCall call;
        DrawGroup group;
        int queue = 0;
        float rank = 0;     ///< within the queue
        uint32_t look = 0;  ///< within the rank: opaque things drawn alike, when the list groups them
    };

    /// Grouped, opaque things that hide what lies behind them are drawn by shader and material within each band of
    /// distance, so that the driver changes its state less often. Under a depth test that changes no pixel but where
    /// two surfaces lie at exactly the same depth.
    enum class Looks { InOrder, Grouped };

    explicit DrawList(Looks looks = Looks::InOrder) : looks(looks) {}

    /// The calls added from now on belong to this group. The camera begins one for each renderer.
    void Begin(const DrawGroup& value) { group = value; }
    /// Ignores a call without a mesh, a shader or triangles.
    void Add(const DrawCall& call);

    void Clear();
    /// Puts the calls in drawing order and joins those that continue one another.
    std::span<const Entry> Sorted();

private:
    /// Answers whether it named any.
    bool NameLooks();

    Looks looks;
    DrawGroup group;
    std::vector<Entry> entries;
    std::vector<const void*> shaders, materials;
    std::vector<Entry*> order;
    std::vector<Entry> joined;
};

/// Something other than a renderer that draws, such as the canvases. It is asked for as long as it exists.
class DrawSource {
public:
    DrawSource();
    DrawSource(const DrawSource&) = delete;
    virtual ~DrawSource();

    static const std::vector<DrawSource*>& All();

    /// Adds what this camera shows of it, in world space.
    virtual void Submit(const Camera&, DrawList&) {}
    /// Adds what is drawn over all cameras, with no depth test, in pixels from the screen's bottom left.
    virtual void SubmitOverlay(DrawList&) {}
};
