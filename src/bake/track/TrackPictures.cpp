/*
 * Draws the pictures of a track: two maps as SVG from the route's middle line, and a photo
 * rendered from the baked day scene. The maps need just the route, and leave in the track the
 * offset and scale by which they were drawn. The photo loads the scene by name and needs a GL
 * context, so the scene must have been baked before. EmitListed encodes the pictures of both kinds
 * and adds them to a named list.
 */
#include "bake/track/TrackPictures.h"

#include "bake/picture/Svg.h"
#include "bake/track/Route.h"
#include "bake/track/TrackFile.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "track/Track.h"

namespace {

constexpr int minimapPixels = 256, iconPixels = 128;
/// Of the picture's width; the rest is room for the line and the cars' markers.
constexpr float mapFill = 0.84f;
constexpr int photoWidth = 720, photoHeight = 400, supersampling = 2;
constexpr float photoFieldOfView = 38, photoShadowMetres = 130;

/// Drawn in a square from -50 to 50.
Bitmap DrawMap(int pixels, std::string_view elements) {
    return DrawSvg(
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="-50 -50 100 100">)"
                    R"(<g fill="none" stroke-linejoin="round">{1}</g></svg>)",
                    pixels, elements));
}

void EmitListed(BakeJob& job, std::string name, Bitmap picture, std::string list) {
    const Texture texture(std::move(picture), {.mipmaps = true});
    job.Emit({std::string(Texture::Kind), std::move(name), texture.Encode(), std::move(list)});
}

// Averages blocks of two by two pixels, which smooths the edges of the large rendering. Samples 0
// to 3 visit (0,0), (1,0), (0,1) and (1,1) of a block.
Bitmap Shrunk(const Bitmap& large) {
    Bitmap small(large.width / supersampling, large.height / supersampling);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            Color sum = Color::Clear;
            for (int sample = 0; sample < supersampling * supersampling; ++sample)
                sum = sum + large.Pixel(x * supersampling + sample % supersampling,
                                        y * supersampling + sample / supersampling);
            small.SetPixel(x, y, sum * (1.f / (supersampling * supersampling)));
        }
    }
    return small;
}

}  // namespace

void EmitTrackMaps(BakeJob& job, const std::string& name, const Route& route, Track& track) {
    const Vector2 size = route.Extent().Size().XZ();
    // Offset and scale must be set before onMap is first called, as it reads them from the track.
    // An extent of 1000 by 600 gives a scale of 0.00084, so the longer side spans 84 of the
    // picture's 100 units and leaves 8 free at either end.
    track.miniOffset = -route.Extent().Center().XZ();
    track.miniScale = mapFill / std::max(size.x, size.y);
    const auto onMap = [&](Vector3 place) {
        const Vector2 share = (place.XZ() + track.miniOffset) * track.miniScale;
        // SVG counts y downwards, hence the change of sign.
        return fmt::format("{:.2f},{:.2f} ", share.x * 100, share.y * -100);
    };
    const auto line = [](std::string_view shape, const std::string& points, std::string_view color, float wide) {
        return fmt::format(R"(<{} points="{}" stroke="{}" stroke-width="{}"/>)", shape, points, color, wide);
    };

    std::string loop;
    for (int index = 0; index < route.Count(); ++index) loop += onMap(route[index].middle);
    // Dividing by the scale keeps the line equally long on maps of all sizes: at a scale of
    // 0.00084 this is about 47.6, which onMap turns back into 4 of 100 units.
    const float startLineMetres = 0.04f / track.miniScale;
    const std::string startLine = onMap(route[0].At(-startLineMetres)) + onMap(route[0].At(startLineMetres));
    // SVG paints in order, so the wide loop comes first and shows as a rim of (5.4 - 3.2) / 2 =
    // 1.1 units on both sides of the white one. The start line lies on top.
    const std::string map = line("polygon", loop, job.ThemeText("$ink@0.55"), 5.4f) +
                            line("polygon", loop, "#fff", 3.2f) +
                            line("polyline", startLine, job.ThemeText("$accent"), 2.4f);
    EmitListed(job, name, DrawMap(minimapPixels, map), "minimaps");
    EmitListed(job, "Icon" + name, DrawMap(iconPixels, line("polygon", loop, "#fff", 5.5f)), "textures");
}

void EmitTrackPhoto(BakeJob& job) {
    // Only the shaders that the photos use, so that a change to any other takes no photo again.
    for (const char* ending :
         {"/haze.glsl", "/lighting.glsl", "/lit.glsl", "/sky.shader", "/track.glsl", "/track.shader"})
        for (const std::string& file : job.Files("content/shaders", ending)) job.ReadFile(file);
    if (!GpuContext::CreateOffscreen()) throw std::runtime_error("this job needs GL");

    // The frame is rendered at 1440 by 800, and Shrunk brings it back to 720 by 400.
    Screen::SetDisplay(photoWidth * supersampling, photoHeight * supersampling);
    Scenes::LoadNow(TrackSceneName(job.SourceStem(), false));
    // Whatever the scene holds under this object is kept out of the picture, so it is switched off
    // before the frame is drawn.
    SceneObject::FindInScenes("_Events")->SetActive(false);
    Environment::Current().shadowDistance = photoShadowMetres;
    SceneObject::FindInScenes("Photo")->AddComponent<Camera>()->fieldOfView = photoFieldOfView;
    Graphics::DrawFrame();
    const auto photo = Shrunk(Graphics::Capture());
    // The same photo goes out under both names.
    for (const char* prefix : {"TrackBack", "RaceBack"}) EmitListed(job, prefix + job.SourceStem(), photo, "textures");
}
