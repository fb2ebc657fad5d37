/*
 * Tracks which OpenGL ES context is in use and ties every GL object's handle to the context it was
 * made in. Attaching gives the context a new serial number, which handles store when they make
 * their object and compare afterwards. Detaching sets the serial to 0, so that all handles count
 * as absent at once without being visited.
 */
#include "engine/render/GpuContext.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/render/GpuHandle.h"

namespace {

unsigned serial = 0;
// Sized by the last kind, so `Program` must stay last in the enumeration.
std::array<int, static_cast<size_t>(GpuKind::Program) + 1> liveHandles{};
// Goes on counting across detachments. If context 1 is detached, the next gets 2, and a handle
// from the first cannot pass for one of the second, where its id might name another object.
unsigned lastSerial = 0;
bool software = false;
EGLDisplay offscreenDisplay = EGL_NO_DISPLAY;
EGLContext offscreenContext = EGL_NO_CONTEXT;

// Built on first use, because hooks may register from other files' static objects before this
// file's own are initialised.
std::vector<void (*)()>& DetachHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

bool MakeOffscreenCurrent() {
    offscreenDisplay = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (offscreenDisplay == EGL_NO_DISPLAY || !eglInitialize(offscreenDisplay, nullptr, nullptr)) return false;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    offscreenContext = eglCreateContext(offscreenDisplay, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    // With no surface bound there is no default framebuffer to draw into; drawing needs
    // framebuffer objects.
    return offscreenContext != EGL_NO_CONTEXT &&
           eglMakeCurrent(offscreenDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, offscreenContext);
}

}  // namespace

void GpuContext::Attach() {
    serial = ++lastSerial;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = renderer ? renderer : "";
    const auto* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    Device::Current().graphicsName = name;
    Device::Current().graphicsVendor = vendor ? vendor : "";
    software = name.starts_with("llvmpipe") || name.starts_with("softpipe");
    // Rows of pixels are uploaded without padding. Under GL's default of 4, a row of three RGB
    // pixels, 9 bytes, would be read as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
}

bool GpuContext::CreateOffscreen() {
    if (Exists()) return true;
    if (!MakeOffscreenCurrent()) {
        Log::Error("This machine offers no OpenGL ES 3.0 context (EGL error {:#x}). Is Mesa installed?", eglGetError());
        return false;
    }
    Attach();
    return true;
}

void GpuContext::Detach() {
    if (Exists())
        for (const auto hook : DetachHooks()) hook();
    // Only after the hooks, which may still use their handles while the serial is valid.
    serial = 0;
    // A context made by the window is left for the window to destroy.
    if (offscreenContext == EGL_NO_CONTEXT) return;
    glFinish();
    eglMakeCurrent(offscreenDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(offscreenDisplay, std::exchange(offscreenContext, EGL_NO_CONTEXT));
}

GpuContext::BeforeDetach::BeforeDetach(void (*hook)()) { DetachHooks().push_back(hook); }

unsigned GpuContext::Serial() { return serial; }

bool GpuContext::IsSoftware() { return software; }

bool GpuHandle::Exists() const { return id != 0 && context == serial; }

bool GpuHandle::Ensure() {
    if (Exists()) return false;
    context = serial;
    switch (kind) {
        case GpuKind::Buffer: glGenBuffers(1, &id); break;
        case GpuKind::VertexArray: glGenVertexArrays(1, &id); break;
        case GpuKind::Texture: glGenTextures(1, &id); break;
        case GpuKind::Renderbuffer: glGenRenderbuffers(1, &id); break;
        case GpuKind::Framebuffer: glGenFramebuffers(1, &id); break;
        case GpuKind::Program: id = glCreateProgram(); break;
    }
    if (id != 0) ++liveHandles[static_cast<size_t>(kind)];
    // True tells the caller that the object is new and has no contents yet, also when it replaces
    // one lost with its context.
    return true;
}

void GpuHandle::Release() {
    // An id from a former context must not reach GL, where it could delete an unrelated object of
    // the current one.
    if (!Exists()) return;
    switch (kind) {
        case GpuKind::Buffer: glDeleteBuffers(1, &id); break;
        case GpuKind::VertexArray: glDeleteVertexArrays(1, &id); break;
        case GpuKind::Texture: glDeleteTextures(1, &id); break;
        case GpuKind::Renderbuffer: glDeleteRenderbuffers(1, &id); break;
        case GpuKind::Framebuffer: glDeleteFramebuffers(1, &id); break;
        case GpuKind::Program: glDeleteProgram(id); break;
    }
    --liveHandles[static_cast<size_t>(kind)];
    id = 0;
}

int GpuHandle::LiveCount(GpuKind kind) { return liveHandles[static_cast<size_t>(kind)]; }

// The kind is not swapped, so both handles must be of the same kind. After a move assignment the
// source holds the target's old object and releases it in its own destructor.
void GpuHandle::Swap(GpuHandle& other) noexcept {
    std::swap(id, other.id);
    std::swap(context, other.context);
}
