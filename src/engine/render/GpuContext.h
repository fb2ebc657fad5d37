#pragma once

/// The process's one OpenGL ES 3.0 context, or the lack of it: without one, every class of the renderer still works
/// and draws nothing.
class GpuContext {
public:
    /// Adopts the context that the window has made current. It needs no stencil bits; without depth bits every frame
    /// is drawn into a picture of its own and copied into the window.
    static void Attach();

    /// Makes a context that needs no display. Logs why and answers false when the machine offers none.
    static bool CreateOffscreen();

    /// Call before the window destroys its context.
    static void Detach();
    /// Is called on `Detach`, while the context is still current: `const GpuContext::BeforeDetach keep(Save);`.
    struct BeforeDetach {
        explicit BeforeDetach(void (*hook)());
    };

    static bool Exists() { return Serial() != 0; }
    /// Differs from context to context; 0 when there is none.
    static unsigned Serial();
    /// Whether the processor does the drawing, so that every pixel counts.
    static bool IsSoftware();
};
