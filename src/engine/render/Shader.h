#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Properties.h"
#include "engine/scene/Asset.h"

enum class BlendMode : uint8_t { Off, Alpha, Premultiplied, Additive, AlphaAdditive, Screen, Multiply };
enum class CullMode : uint8_t { Off, Back, Front };
enum class Comparison : uint8_t { Always, Less, LessOrEqual, Equal, Greater };

struct PassState {
    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::Back;
    Comparison depthTest = Comparison::LessOrEqual;
    bool depthWrite = true;
    bool colorWrite = true;
    float depthOffset = 0;  ///< negative pulls a decal in front of the surface under it

    bool operator==(const PassState&) const = default;
};

enum class PropertyType : uint8_t { Float, Vector, Color, Texture, Cube };

/// A texture's placement (scale in xy, offset in zw) is the vector named after it with this ending.
inline constexpr std::string_view placementSuffix = "_ST";

struct PropertyDeclaration {
    PropertyId id;
    PropertyType type;
    PropertyValue initial;
};

class ShaderProgram;

struct ShaderPass {
    PassState state;
    std::string defines;
    std::string code;
    /// One for each combination of keywords that has been drawn.
    mutable std::vector<std::pair<uint32_t, std::shared_ptr<ShaderProgram>>> programs;
};

/// How a surface is drawn: properties, passes and their GLSL. The text format is described in docs/rendering.md.
class Shader : public Asset {
public:
    static constexpr std::string_view Kind = "shader";

    /// Null when no file of the library declares it. Throws `SourceError` when it is faulty.
    static ShaderPtr Find(std::string_view name);

    const PropertyDeclaration* FindProperty(PropertyId id) const;

    /// Compiles every pass with every combination of keywords; answers the compiler's first complaint, or nothing.
    /// There for tests.
    std::string CompileErrors() const;
    /// False when this machine's GL refuses it. True without a context.
    bool IsSupported() const;

    /// The pass compiled with the keywords whose bits are set. Needs a GL context.
    ShaderProgram& Program(int pass, uint32_t keywordBits) const;

    int queue = 2000;
    std::vector<PropertyDeclaration> properties;
    std::vector<PropertyId> keywords;
    std::vector<ShaderPass> passes;

private:
    std::string Source(const ShaderPass& pass, uint32_t keywordBits) const;
};

/// The shader files known to the process: `.shader` files declare shaders, `.glsl` files are included by them.
class ShaderLibrary {
public:
    /// Takes one file in any order; `path` ends in its file name. A file given twice replaces the earlier one.
    /// Throws `SourceError`.
    static void Add(std::string_view path, std::string_view text);
    /// There for tests, which read the shaders from their sources.
    static void AddFolder(const std::filesystem::path& folder);

    static std::vector<std::string> Names();
};
