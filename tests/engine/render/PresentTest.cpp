#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include "engine/effects/RadialBlur.h"
#include "engine/platform/Screen.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "support/RenderTest.h"

namespace {

constexpr int windowSide = 100;

/// A context whose own framebuffer is a buffer of 100 x 100 pixels with depths, as the game's window is.
class OffscreenWindow {
public:
    OffscreenWindow() {
        display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) throw std::runtime_error("no EGL");
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint wanted[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES3_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_NONE};
        EGLConfig config = nullptr;
        EGLint found = 0;
        if (!eglChooseConfig(display, wanted, &config, 1, &found) || found == 0)
            throw std::runtime_error("no EGL config with a buffer and depths");
        const EGLint size[] = {EGL_WIDTH, windowSide, EGL_HEIGHT, windowSide, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, size);
        const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
        if (!eglMakeCurrent(display, surface, surface, context)) throw std::runtime_error("no EGL surface");
        GpuContext::Attach();
        ShaderLibrary::AddFolder("content/shaders");
        Graphics::SetMultisampling(false);
    }

    ~OffscreenWindow() {
        GpuContext::Detach();
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        eglDestroySurface(display, surface);
    }

    /// Opaque, as a capture is.
    static Bitmap Pixels() {
        Bitmap pixels(windowSide, windowSide);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, windowSide, windowSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.bytes.data());
        for (size_t alpha = 3; alpha < pixels.bytes.size(); alpha += 4) pixels.bytes[alpha] = 255;
        return pixels;
    }

    static void Fill(Color color) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glClearColor(color.r, color.g, color.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

private:
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

/// A bright square at the top left, a dull one at the bottom right, and a later camera's green square at the top right,
/// each 1 by 1 with its middle 1.5 from the screen's middle across and 3 up or down, on a camera that shows 10 high.
class Presenting : public WorldTest {
protected:
    Presenting() {
        const auto main =
            Spawn("Eye: { tag: MainCamera, +Camera: { orthographic: true, cullingMask: { except: [5] } } }");
        bloom = main->AddComponent<Bloom>();
        bloom->radius = 0.08f;
        blur = main->AddComponent<RadialBlur>();
        blur->SetEnabled(false);
        Spawn("Top: { +Camera: { orthographic: true, depth: 1, cullingMask: [5], clearMode: Depth } }");
        Square(Color::White, {-1.5f, 3, 5});
        Square(Color::Gray, {1.5f, -3, 5});
        Square(Color::Green, {1.5f, 3, 5})->Owner()->SetLayer(5);
    }

    static Ref<MeshRenderer> Square(Color color, Vector3 position) {
        const auto renderer = SceneObject::Create("Square")->AddComponent<MeshRenderer>();
        renderer->Owner()->SetLocalPosition(position);
        renderer->SetMesh(Mesh::Quad());
        MaterialPtr material = Material::Create("Unlit");
        material->SetMainColor(color);
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    /// A frame drawn and shown in that part of the window.
    static void Frame(PixelRect area) {
        Step();
        Graphics::Present(area, windowSide, windowSide);
    }

    OffscreenWindow window;
    Ref<Bloom> bloom;
    Ref<RadialBlur> blur;
};

const PixelRect wholeWindow{0, 0, windowSide, windowSide};

/// In levels of 255, of any channel of any pixel.
int MostDifference(const Bitmap& one, const Bitmap& other) {
    if (one.bytes.size() != other.bytes.size()) return 255;
    int most = 0;
    for (size_t i = 0; i < one.bytes.size(); ++i) most = std::max(most, std::abs(one.bytes[i] - other.bytes[i]));
    return most;
}

TEST_F(Presenting, DrawsStraightIntoAWindowOfTheScreensSizeWhatAPictureWouldHold) {
    Screen::SetDisplay(windowSide, windowSide);
    struct Case {
        bool bloomed, blurred;
        const char* what;
    };
    // The bloom reads the window through a copy of its own; the blur samples what it reads, so it is given a copy,
    // and blends its streaks into the window, which the driver rounds otherwise than into a picture, by a level.
    Bitmap unblurred;
    for (const auto [bloomed, blurred, what] :
         {Case{false, false, "plain"}, Case{true, false, "bloomed"}, Case{true, true, "bloomed and blurred"}}) {
        bloom->SetEnabled(bloomed);
        blur->SetEnabled(blurred);
        // Told that the window is another size, the frame is drawn into a picture of its own.
        Frame({0, 0, windowSide / 2, windowSide / 2});
        Step();
        const Bitmap picture = Graphics::Capture();
        if (blurred) {
            EXPECT_NE(picture.bytes, unblurred.bytes);
        } else {
            EXPECT_TRUE(IsColor(picture.Pixel(35, 80), Color::White)) << what;
            EXPECT_TRUE(IsColor(picture.Pixel(65, 80), Color::Green)) << what;
            EXPECT_TRUE(IsColor(picture.Pixel(65, 20), Color::Gray)) << what;
            EXPECT_EQ(picture.Pixel(35, 87).r > 0.05f, bloomed) << "the glow above the bright square";
            EXPECT_TRUE(IsColor(picture.Pixel(65, 13), Color::Black)) << "no glow around the dull one";
            unblurred = picture;
        }

        Frame(wholeWindow);
        OffscreenWindow::Fill(Color::Blue);
        Step();
        const int rounding = blurred ? 1 : 0;
        EXPECT_LE(MostDifference(OffscreenWindow::Pixels(), picture), rounding) << "drawn into the window: " << what;
        Graphics::Present(wholeWindow, windowSide, windowSide);
        EXPECT_LE(MostDifference(OffscreenWindow::Pixels(), picture), rounding) << "and left as it is: " << what;
        EXPECT_LE(MostDifference(Graphics::Capture(), picture), rounding) << "and captured: " << what;
    }
}

TEST_F(Presenting, ShowsTheScreenUprightInTheMiddleOfTheWindowAndBlackensTheRest) {
    struct Case {
        int screenWidth, screenHeight;
        const char* what;
    };
    // Each fits as 50 x 100 pixels in the middle of the window.
    for (const auto [screenWidth, screenHeight, what] : {Case{50, 100, "as it is"}, Case{40, 80, "scaled"}}) {
        Screen::SetDisplay(screenWidth, screenHeight);
        const PixelRect area{25, 0, 50, 100};
        Frame(area);
        const Bitmap shown = OffscreenWindow::Pixels();
        EXPECT_TRUE(IsColor(shown.Pixel(10, 50), Color::Black)) << what;
        EXPECT_TRUE(IsColor(shown.Pixel(90, 50), Color::Black)) << what;
        EXPECT_TRUE(IsColor(shown.Pixel(35, 80), Color::White)) << what;
        EXPECT_TRUE(IsColor(shown.Pixel(65, 80), Color::Green)) << what;
        EXPECT_TRUE(IsColor(shown.Pixel(65, 20), Color::Gray)) << what;
    }

    // A window that changes after a frame was drawn into it still shows that frame the new way.
    Screen::SetDisplay(windowSide, windowSide);
    Frame(wholeWindow);
    Step();
    Graphics::Present({25, 0, 50, 100}, windowSide, windowSide);
    const Bitmap shown = OffscreenWindow::Pixels();
    EXPECT_TRUE(IsColor(shown.Pixel(10, 50), Color::Black));
    EXPECT_TRUE(IsColor(shown.Pixel(42, 80), Color::White));
    EXPECT_TRUE(IsColor(shown.Pixel(58, 80), Color::Green));
    EXPECT_TRUE(IsColor(shown.Pixel(58, 20), Color::Gray));
}

}  // namespace
