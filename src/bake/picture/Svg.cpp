/*
 * Turns SVG text into baked textures and sprites. `FillSvgValues` first replaces the `$`
 * references. `EmitSvg` then reads the settings from the root element, has rsvg-convert draw the
 * picture at the wanted scale, and emits a cube map, a listed texture, or a texture with a sprite.
 * Small sprites are emitted as parts for the atlas, which later finds their texture under the same
 * name.
 */
#include "bake/picture/Svg.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "bake/picture/Atlas.h"
#include "engine/canvas/Sprite.h"
#include "engine/math/Vector.h"

namespace {

constexpr int bleedPixels = 3;
constexpr int channels = 4;

/// A file in memory, for the converter's input and output.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes = {}) : descriptor(memfd_create("svg", MFD_CLOEXEC)) {
        // Also catches a failed `memfd_create`, as writing to descriptor -1 fails even for no
        // bytes. `pwrite` leaves the file position at 0, so the converter reads its input from the
        // start.
        if (pwrite(descriptor, bytes.data(), bytes.size(), 0) != std::ssize(bytes))
            throw std::runtime_error("cannot make a temporary file");
    }
    ~MemoryFile() { close(descriptor); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string Read() const {
        // Seeking to the end gives the size, and `pread` then reads from the start wherever the
        // position is. A failed read answers an empty string.
        std::string bytes(lseek(descriptor, 0, SEEK_END), '\0');
        bytes.resize(std::max<ssize_t>(0, pread(descriptor, bytes.data(), bytes.size(), 0)));
        return bytes;
    }

    const int descriptor;
};

std::string ConvertToPng(std::string_view svg, float zoom) {
    // Memory files rather than pipes: the converter can write any amount without waiting for a
    // reader, so it is enough to read after it has ended.
    const MemoryFile input(svg), output, complaints;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made here stay open in the converter, while the originals close when it starts
    // because of `MFD_CLOEXEC`.
    posix_spawn_file_actions_adddup2(&actions, input.descriptor, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.descriptor, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, complaints.descriptor, STDERR_FILENO);
    std::string program = "rsvg-convert", zoomOption = fmt::format("--zoom={}", zoom);
    char* arguments[] = {program.data(), zoomOption.data(), nullptr};
    pid_t process = 0;
    const int failure = posix_spawnp(&process, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) throw std::runtime_error("cannot run rsvg-convert");
    int status = 0;
    // A status other than 0 covers both an error code and a signal. The converter's own complaints
    // become the message.
    if (waitpid(process, &status, 0) != process || status != 0) throw std::runtime_error(complaints.Read());
    return output.Read();
}

// Gives clear pixels near the picture the colour of a neighbour but leaves their alpha at 0, so
// that filtering at the edge does not mix in a foreign colour.
void BleedIntoClearPixels(Bitmap& bitmap) {
    std::vector<bool> coloured(bitmap.bytes.size() / channels);
    for (size_t pixel = 0; pixel < coloured.size(); ++pixel) coloured[pixel] = bitmap.bytes[pixel * channels + 3] > 0;
    for (int pass = 0; pass < bleedPixels; ++pass) {
        // Each pass looks at the state before it, so colour spreads by one pixel. Without the copy
        // it would run on along the row within a single pass.
        const std::vector<bool> before = coloured;
        for (int pixel = 0; pixel < std::ssize(before); ++pixel) {
            if (before[pixel]) continue;
            const int x = pixel % bitmap.width;
            // The checks on x keep the first and last pixel of a row from taking colour from the
            // row next to it. -1 stands for no neighbour.
            for (const int from : {x > 0 ? pixel - 1 : -1, x + 1 < bitmap.width ? pixel + 1 : -1, pixel - bitmap.width,
                                   pixel + bitmap.width}) {
                if (from < 0 || from >= std::ssize(before) || !before[from]) continue;
                std::copy_n(&bitmap.bytes[from * channels], 3, &bitmap.bytes[pixel * channels]);
                coloured[pixel] = true;
            }
        }
    }
}

/// The `data-` attributes of the root element, without that prefix.
Node SettingsOf(std::string_view svg, const std::string& file) {
    const size_t start = std::min(svg.find("<svg"), svg.size());
    const std::string_view tag = svg.substr(start, svg.find('>', start) - start);
    // As many line breaks as come before the tag, so that YAML errors name the right line.
    std::string yaml(std::ranges::count(svg.substr(0, start), '\n'), '\n');
    yaml += '{';
    constexpr std::string_view prefix = "data-";
    for (size_t at = tag.find(prefix); at != std::string_view::npos; at = tag.find(prefix, at + 1)) {
        const size_t equals = tag.find('=', at);
        // Also true when no equals sign was found, and makes sure there is a character after it to
        // read as the quote.
        if (equals >= tag.size() - 1) break;
        const size_t end = tag.find(tag[equals + 1], equals + 2);
        // `data-slice="8 4 8 4"` becomes `slice: '8 4 8 4', `. YAML allows the comma left at the
        // end.
        yaml += fmt::format("{}: '{}', ", tag.substr(at + prefix.size(), equals - at - prefix.size()),
                            tag.substr(equals + 2, end - equals - 2));
    }
    Node settings = Node::ParseYaml(yaml + '}', file);
    settings.AllowOnly({"slice", "scale", "wrap", "filter", "mipmaps", "cube", "list"});
    return settings;
}

template <class E>
E Choice(const Node& settings, std::string_view key, E fallback) {
    const Node* value = settings.Find(key);
    const std::optional<E> chosen = value ? EnumFromName<E>(value->AsText(), true) : fallback;
    // `chosen` can only be empty when the key was given, so `value` is not null here.
    if (!chosen) value->Fail(fmt::format("'{}' is no {}", value->AsText(), key));
    return *chosen;
}

/// A repeating picture lies on a surface in the world, where it needs its smaller copies.
TextureOptions OptionsOf(const Node& settings) {
    const TextureWrap wrap = Choice(settings, "wrap", TextureWrap::Clamp);
    // An explicit `mipmaps` wins. Otherwise repeating pictures and cube maps get them, and that in
    // turn decides the default filter.
    const bool mipmaps = settings.Find("mipmaps") ? settings.At("mipmaps").AsBool()
                                                  : wrap == TextureWrap::Repeat || settings.Find("cube");
    return {Choice(settings, "filter", mipmaps ? TextureFilter::Trilinear : TextureFilter::Bilinear), wrap, mipmaps};
}

Node BorderOf(const Node& slice, float scale) {
    std::vector<Node> edges;
    std::istringstream numbers(slice.AsText());
    // Slices are written in the SVG's units, but the border counts drawn pixels: 8 at scale 2
    // becomes 16.
    for (double edge; numbers >> edge;) edges.emplace_back(edge * scale);
    if (edges.size() == 1) edges.assign(4, Node(edges[0]));
    if (edges.size() != 4) slice.Fail("a slice is one number, or left, top, right and bottom");
    return Node::List(edges);
}

/// The panorama's middle is straight ahead, and its top row straight up.
std::array<Bitmap, 6> CubeFromPanorama(const Bitmap& panorama, int size) {
    // In the order of the faces of an OpenGL cube map.
    const std::pair<Vector3, Vector3> aheadAndUp[] = {
        {Vector3::Right, Vector3::Up},     {Vector3::Left, Vector3::Up},    {Vector3::Up, Vector3::Back},
        {Vector3::Down, Vector3::Forward}, {Vector3::Forward, Vector3::Up}, {Vector3::Back, Vector3::Up}};
    std::array<Bitmap, 6> faces;
    for (size_t face = 0; face < faces.size(); ++face) {
        const auto [ahead, up] = aheadAndUp[face];
        faces[face] = Bitmap(size, size);
        for (int pixel = 0; pixel < size * size; ++pixel) {
            const int x = pixel % size, y = pixel / size;
            // Aims through the pixel's centre. With size 4 the offsets are -3, -1, 1 and 3 against
            // 4 ahead, so the outer centres stay just inside the face's edge.
            const Vector3 ray =
                (ahead * size + Vector3::Cross(up, ahead) * (2 * x + 1 - size) + up * (2 * y + 1 - size)).Normalized();
            // Straight ahead gives u 0.5. Straight up gives v 1, the top row, since rows count
            // from the bottom; the clamp below brings that 1 back to the last row.
            const float u = 0.5f + std::atan2(ray.x, ray.z) / (2 * Math::Pi), v = 0.5f + std::asin(ray.y) / Math::Pi;
            faces[face].SetPixel(x, y,
                                 panorama.Pixel(Math::Clamp<int>(u * panorama.width, 0, panorama.width - 1),
                                                Math::Clamp<int>(v * panorama.height, 0, panorama.height - 1)));
        }
    }
    return faces;
}

size_t ReferenceLength(std::string_view text) {
    size_t length = 1;
    while (length < text.size() && (std::isalnum(static_cast<unsigned char>(text[length])) || text[length] == '_'))
        ++length;
    if (length < text.size() && text[length] == '@')
        length = std::min(text.find_first_not_of("0123456789.", length + 1), text.size());
    return length;
}

}  // namespace

std::string FillSvgValues(BakeJob& job, std::string_view svg, std::string_view file, int firstLine,
                          const Node& parameters) {
    std::string filled;
    size_t done = 0;
    for (size_t dollar; (dollar = svg.find('$', done)) != std::string_view::npos;) {
        filled += svg.substr(done, dollar - done);
        // `$$` stands for a plain dollar sign.
        const bool isEscaped = svg.substr(dollar).starts_with("$$");
        const std::string reference(svg.substr(dollar, isEscaped ? 2 : ReferenceLength(svg.substr(dollar))));
        const Node* parameter = parameters.Find(reference.substr(1));
        // A parameter hides a theme value of the same name and may be empty, whereas an empty
        // theme value counts as missing.
        const std::string value = isEscaped ? "$" : parameter ? parameter->AsText() : job.ThemeText(reference);
        if (value.empty() && !parameter)
            throw SourceError(file, firstLine + std::ranges::count(svg.substr(0, dollar), '\n'),
                              fmt::format("{} is neither a parameter nor in the theme", reference));
        filled += value;
        // Goes on behind the reference in the source text, so a `$` inside a filled-in value is
        // not looked up again.
        done = dollar + reference.size();
    }
    return filled += svg.substr(done);
}

Bitmap DrawSvg(std::string_view svg, float zoom) {
    Bitmap bitmap = Bitmap::Decode(ConvertToPng(svg, zoom));
    BleedIntoClearPixels(bitmap);
    return bitmap;
}

void EmitSvg(BakeJob& job, const std::string& name, std::string_view svg) {
    const Node settings = SettingsOf(svg, job.Source());
    const float scale = settings.Find("scale") ? settings.At("scale").AsFloat() : 1;
    const Bitmap bitmap = DrawSvg(svg, scale);
    // Comes before the check for a list, so a picture with both settings becomes a plain cube map.
    // The setting's number is the side of a face in pixels.
    if (const Node* cube = settings.Find("cube")) {
        const Texture texture(CubeFromPanorama(bitmap, cube->AsInt()), OptionsOf(settings));
        return job.Emit({std::string(Texture::Kind), name, texture.Encode()});
    }
    // A picture that the registry offers on a list of its own, as a track's minimap, is no sprite.
    if (const Node* list = settings.Find("list"))
        return job.Emit(
            {std::string(Texture::Kind), name, Texture(bitmap, OptionsOf(settings)).Encode(), list->AsText()});
    job.Emit({std::string(Texture::Kind), name, Texture(bitmap, OptionsOf(settings)).Encode()});

    Node sprite = Node::Map();
    sprite.Set("texture", name);
    // Covers the whole picture. For an atlas part, this and the texture name hold only until the
    // atlas step sets its own.
    sprite.Set("rect", Atlas::RectNode(0, 0, bitmap));
    sprite.Set("scale", Node(static_cast<double>(scale)));
    sprite.Set("border", BorderOf(settings.Find("slice") ? settings.At("slice") : Node("0"), scale));
    job.EmitNode(std::string(Atlas::Takes(job.Source(), bitmap) ? Atlas::partKind : Sprite::Kind), name, sprite);
}
