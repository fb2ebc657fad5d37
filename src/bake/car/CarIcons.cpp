/*
 * Photographs car models offscreen and turns the photos into tintable icons with a transparent
 * background. For each car, Photograph sets up the model and its shadow, aims the camera with
 * Frame and takes three exposures. Develop works out cover and paint share from the differences
 * between them, once for each icon size, and EmitPair writes the two layers. Light, camera and
 * screen are set up once and shared by all cars.
 */
#include "bake/car/CarIcons.h"

#include "bake/car/CarDesign.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Templates.h"

namespace {

// The photo's size must be a whole multiple of each icon's: 768 / 384 averages blocks of 2 by 2,
// and 768 / 128 blocks of 6 by 6.
constexpr int photoPixels = 768, iconPixels = 384, tinyPixels = 128;
constexpr Vector3 viewAngles{15, 214, 0}, sunAngles{48, 250, 0};
constexpr float viewMetres = 11;
/// Of the picture's width.
constexpr float fill = 0.92f;
constexpr Color whitePaint{0.8f, 0.8f, 0.8f};

struct IconPair {
    Bitmap base, paint;
};

/// The same view three times: the first two differ only in the paint, the last two only in the background.
struct Exposures {
    Bitmap blackOnBlack, whiteOnBlack, whiteOnWhite;
};

float Brightness(Color color) { return (color.r + color.g + color.b) / 3; }

Color Average(const Bitmap& photo, int x, int y, int block) {
    Color sum = Color::Clear;
    for (int row = 0; row < block; ++row)
        for (int column = 0; column < block; ++column) sum = sum + photo.Pixel(x * block + column, y * block + row);
    return sum * (1.f / (block * block));
}

/// The paint layer covers the base by the share of its light that comes from the paint, so reflections stay white.
IconPair Develop(const Exposures& photos, int pixels) {
    constexpr float faintest = 1 / 255.f;
    const int block = photoPixels / pixels;
    IconPair icons{Bitmap(pixels, pixels), Bitmap(pixels, pixels)};
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const Color lit = Average(photos.whiteOnBlack, x, y, block);
            // White behind the car adds only what the car lets through. If a grey pixel is 0.3 on
            // black and 0.7 on white, the cover is 1 - 0.4 = 0.6.
            const float cover = 1 - Brightness(Average(photos.whiteOnWhite, x, y, block) - lit);
            // Leaves out almost clear pixels, whose colour would be divided by nearly nothing.
            if (cover < faintest) continue;
            const float fromPaint = Brightness(lit - Average(photos.blackOnBlack, x, y, block));
            // On black the light is already weakened by the cover, so dividing undoes that: 0.3 /
            // 0.6 gives 0.5.
            const Color color = lit * (1 / cover);
            icons.base.SetPixel(x, y, color.WithAlpha(cover));
            // If the same pixel is 0.1 with black paint, the paint gives 0.2 of its 0.3, and the
            // paint layer's alpha is 0.6 * 0.2 / 0.3 = 0.4.
            icons.paint.SetPixel(x, y, color.WithAlpha(cover * fromPaint / std::max(faintest, Brightness(lit))));
        }
    }
    return icons;
}

// Takes the mesh's own coordinates as places in the world, so the car must stand unturned at the
// origin.
void Frame(Camera& camera, const Mesh& body) {
    SceneObject& eye = *camera.Owner();
    eye.SetLocalEulerAngles(viewAngles);
    eye.SetPosition(body.LocalBounds().Center() - eye.Forward() * viewMetres);
    Bounds seen;
    // Each point is also taken straight down to the ground, to keep room for the shadow. Dividing
    // by the depth puts all of them on a plane one metre before the eye, where distances are
    // tangents of the angle of view.
    for (const Vector3 point : body.Data().positions) {
        for (const Vector3 local : {eye.InverseTransformPoint(point), eye.InverseTransformPoint(point.WithY(0))})
            seen.Include(local / local.z);
    }
    eye.LookAt(eye.TransformPoint(seen.Center()));
    // The picture is square, so the larger extent decides. An extent of 0.23 gives 0.23 / 0.92 =
    // 0.25, and a field of about 28 degrees.
    camera.fieldOfView = 2 * std::atan(std::max(seen.Extents().x, seen.Extents().y) / fill) * Math::RadToDeg;
}

Exposures Photograph(Camera& camera, const std::string& name) {
    const Ref<SceneObject> car = Instantiate(Templates::Find(name + "_HD"));
    MeshRenderer& body = *car->Find("Body")->GetComponent<MeshRenderer>();
    const Vector3 extents = body.SharedMesh()->LocalBounds().Extents();
    Instantiate(Templates::Find("CarShadow"), car)->SetLocalScale({1.05f * extents.x, 1, 1.05f * extents.z});
    Frame(camera, *body.SharedMesh());

    const auto expose = [&](Color paint, Color background) {
        for (const CarSurface surface : {CarSurface::Paint, CarSurface::Matt})
            body.OwnMaterials().at(ToInt(surface))->SetMainColor(paint);
        camera.background = background;
        Graphics::DrawFrame();
        return Graphics::Capture();
    };
    // Braces evaluate from left to right, so the photos are taken in the order of the fields.
    Exposures photos{expose(Color::Black, Color::Black), expose(whitePaint, Color::Black),
                     expose(whitePaint, Color::White)};
    // The car must be gone before the next one is photographed in the same scene.
    DestroyImmediate(car);
    return photos;
}

void EmitPair(BakeJob& job, const std::string& name, IconPair icons) {
    job.Emit({std::string(Texture::Kind), name, Texture(std::move(icons.base), {.mipmaps = true}).Encode()});
    job.Emit(
        {std::string(Texture::Kind), name + "_Color", Texture(std::move(icons.paint), {.mipmaps = true}).Encode()});
}

}  // namespace

void EmitCarIcons(BakeJob& job, const std::vector<std::string>& cars) {
    // Only the shaders that the photos use, so that a change to any other takes no photo again.
    for (const char* ending : {"/lighting.glsl", "/car.glsl", "/car.shader"})
        for (const std::string& file : job.Files("content/shaders", ending)) job.ReadFile(file);
    if (!GpuContext::CreateOffscreen()) throw std::runtime_error("this job needs GL");

    Screen::SetDisplay(photoPixels, photoPixels);
    // Develop averages whole blocks of pixels, which already smooths the edges.
    Graphics::SetMultisampling(false);
    Environment::Current().ambient = {0.52f, 0.53f, 0.56f};
    const Ref<Light> sun = SceneObject::Create("Sun")->AddComponent<Light>();
    sun->Owner()->SetLocalEulerAngles(sunAngles);
    sun->intensity = 0.6f;
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    // Clears to the background colour that each exposure sets.
    camera->clearMode = ClearMode::Color;

    for (const std::string& name : cars) {
        const Exposures photos = Photograph(*camera, name);
        EmitPair(job, "Icon" + name, Develop(photos, iconPixels));
        EmitPair(job, "Icon" + name + "Tiny", Develop(photos, tinyPixels));
    }
}
