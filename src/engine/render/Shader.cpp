/*
 * Turns a shader's properties, keywords and pass code into GLSL, compiles it and finds the
 * uniforms that drawing has to set. Shader::Program looks among the pass's own programs first,
 * then has Source write the text and ProgramOf look for a program that another pass made from the
 * same text. Compile and link faults are not thrown but gathered in the program's errors, so an
 * empty text there means success.
 */
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <unordered_map>

#include "engine/render/GpuContext.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/VertexLayout.h"

namespace {

using UniformKind = ShaderProgram::UniformKind;

// Full precision throughout: software GL is slower with half floats, not faster.
constexpr std::string_view commonPrelude = R"(#version 300 es
precision highp float;
precision highp sampler2D;
precision highp samplerCube;
precision highp sampler2DShadow;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uModelViewProjection;
uniform vec3 uCameraPosition;
uniform float uTime;
)";

// VERTEX and VARYING let one source serve both stages: a varying declared once is an out here and
// an in for the fragments.
constexpr std::string_view vertexPrelude = R"(#define VERTEX
#define VARYING out
in vec4 aPosition;
in vec3 aNormal;
in vec4 aTangent;
in vec4 aColor;
in vec2 aUv0;
in vec2 aUv1;
in vec2 aUv2;
)";

constexpr std::string_view fragmentPrelude = R"(#define VARYING in
out vec4 outColor;
)";

// The locations are the same in every program, so one vertex layout fits them all.
constexpr std::pair<unsigned, const char*> attributeNames[] = {
    {PositionAttribute, "aPosition"}, {NormalAttribute, "aNormal"}, {TangentAttribute, "aTangent"},
    {ColorAttribute, "aColor"},       {FirstUvAttribute, "aUv0"},   {FirstUvAttribute + 1, "aUv1"},
    {FirstUvAttribute + 2, "aUv2"}};

constexpr std::pair<std::string_view, UniformKind> matrixNames[] = {
    {"uModel", UniformKind::Model},
    {"uNormalMatrix", UniformKind::NormalMatrix},
    {"uViewProjection", UniformKind::ViewProjection},
    {"uInverseViewProjection", UniformKind::InverseViewProjection},
    {"uModelViewProjection", UniformKind::ModelViewProjection},
    {"uShadowMatrix", UniformKind::ShadowMatrix}};

std::optional<UniformKind> KindOf(std::string_view name, GLenum type) {
    // Names come before types: a mat4 is accepted only under one of these names, and falls through
    // to the empty answer under another.
    for (const auto& [matrixName, kind] : matrixNames)
        if (name == matrixName) return kind;
    switch (type) {
        case GL_FLOAT: return UniformKind::Float;
        case GL_FLOAT_VEC2: return UniformKind::Vector2;
        case GL_FLOAT_VEC3: return UniformKind::Vector3;
        case GL_FLOAT_VEC4: return name.ends_with(placementSuffix) ? UniformKind::Placement : UniformKind::Vector4;
        case GL_SAMPLER_2D:
        case GL_SAMPLER_2D_SHADOW: return UniformKind::Texture;
        case GL_SAMPLER_CUBE: return UniformKind::Cube;
        default: return {};
    }
}

std::string UniformsOf(const PropertyDeclaration& property) {
    const std::string& name = property.id.Name();
    switch (property.type) {
        case PropertyType::Float: return fmt::format("uniform float {};\n", name);
        // A property uMap gives the sampler uMap and the vector uMap_ST; FindUniforms takes the
        // ending off again.
        case PropertyType::Texture: return fmt::format("uniform sampler2D {0};\nuniform vec4 {0}_ST;\n", name);
        case PropertyType::Cube: return fmt::format("uniform samplerCube {};\n", name);
        default: return fmt::format("uniform vec4 {};\n", name);
    }
}

/// Shaders that differ only in their states give the same source, and share its program: software GL keeps about a
/// megabyte for each. A faulty one is not shared, so that each shader that uses it is named in the log.
std::shared_ptr<ShaderProgram> ProgramOf(const std::string& source) {
    // The pointers are weak, so a program dies with its last holder; its entry stays and is filled
    // again at the next request.
    static std::unordered_map<std::string, std::weak_ptr<ShaderProgram>> compiled;
    std::weak_ptr<ShaderProgram>& kept = compiled[source];
    if (auto program = kept.lock(); program && program->IsCurrent()) return program;
    auto program = std::make_shared<ShaderProgram>(source);
    if (program->errors.empty()) kept = program;
    return program;
}

std::string InfoLog(GLuint object, void (*read)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    char text[2048] = {};
    read(object, sizeof text, nullptr, text);
    // An empty text would read as success, so a refusal without a log still needs words.
    return text[0] ? text : "refused with no reason given";
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& source) {
    handle.Ensure();
    AttachStage(GL_VERTEX_SHADER, fmt::format("{}{}{}", commonPrelude, vertexPrelude, source));
    AttachStage(GL_FRAGMENT_SHADER, fmt::format("{}{}{}", commonPrelude, fragmentPrelude, source));
    // Checked after both stages, so that the complaints of both are reported together.
    if (!errors.empty()) return;

    // Bound locations take effect only at the next link, so this comes before it.
    for (const auto& [location, name] : attributeNames) glBindAttribLocation(Id(), location, name);
    glLinkProgram(Id());
    GLint linked = GL_FALSE;
    glGetProgramiv(Id(), GL_LINK_STATUS, &linked);
    if (linked) {
        FindUniforms();
    } else {
        errors = InfoLog(Id(), glGetProgramInfoLog);
    }
}

void ShaderProgram::AttachStage(unsigned stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) errors += InfoLog(shader, glGetShaderInfoLog);
    glAttachShader(Id(), shader);
    glDeleteShader(shader);
}

void ShaderProgram::FindUniforms() {
    GLint count = 0;
    glGetProgramiv(Id(), GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i below writes to the program in use.
    glUseProgram(Id());
    int textureUnits = 0;
    for (GLint i = 0; i < count; ++i) {
        char text[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(Id(), i, sizeof text, nullptr, &size, &type, text);
        std::string_view name = text;
        const auto kind = KindOf(name, type);
        // Arrays are refused as well as unknown types: a used vec4[3] reports a size above 1.
        if (!kind || size != 1) {
            errors += fmt::format("nothing can set a uniform of the type of '{}'\n", name);
            continue;
        }
        if (kind == UniformKind::Placement) name.remove_suffix(placementSuffix.size());
        // The location is asked for by the full name in text, since name may have lost its ending:
        // uMap_ST is stored as uMap.
        Uniform& uniform = uniforms.emplace_back(name, *kind, glGetUniformLocation(Id(), text));
        if (kind == UniformKind::Texture || kind == UniformKind::Cube) {
            // Only samplers take a unit: a texture, a float and a cube in that order give the
            // texture 0 and the cube 1. The program remembers the number, so it is set just once.
            uniform.textureUnit = textureUnits++;
            glUniform1i(uniform.location, uniform.textureUnit);
        }
    }
}

const PropertyDeclaration* Shader::FindProperty(PropertyId id) const {
    const auto found = std::ranges::find(properties, id, &PropertyDeclaration::id);
    return found == properties.end() ? nullptr : &*found;
}

// Two passes and three keywords make 2 times 8, or 16, programs. Each is destroyed before the next
// is built, as they go neither through ProgramOf nor into the pass.
std::string Shader::CompileErrors() const {
    for (const ShaderPass& pass : passes)
        for (uint32_t keywordBits = 0; keywordBits < 1u << keywords.size(); ++keywordBits)
            if (ShaderProgram program(Source(pass, keywordBits)); !program.errors.empty()) return program.errors;
    return {};
}

bool Shader::IsSupported() const {
    // Tries the programs without keywords only; they stay with their passes for drawing.
    for (size_t pass = 0; pass < passes.size() && GpuContext::Exists(); ++pass)
        if (!Program(pass, 0).errors.empty()) return false;
    return true;
}

ShaderProgram& Shader::Program(int passIndex, uint32_t keywordBits) const {
    const ShaderPass& pass = passes.at(passIndex);
    // A faulty program is found here too, so the pass does not compile it again for each draw.
    for (const auto& [bits, program] : pass.programs)
        if (bits == keywordBits && program->IsCurrent()) return *program;
    std::erase_if(pass.programs, [](const auto& entry) { return !entry.second->IsCurrent(); });
    // The reference is to the program itself and not to the vector's entry, so it outlives growth
    // of the list, but not the erasing of a program that nothing else holds.
    return *pass.programs.emplace_back(keywordBits, ProgramOf(Source(pass, keywordBits))).second;
}

std::string Shader::Source(const ShaderPass& pass, uint32_t keywordBits) const {
    std::string source = pass.defines;
    // Bit i belongs to keywords[i]: the value 5 turns on the first and the third. A keyword that
    // is also a property gets HAS in front, because a define of the bare name would wipe that name
    // out of the uniform's declaration below.
    for (size_t i = 0; i < keywords.size(); ++i)
        if (keywordBits >> i & 1)
            source += fmt::format("#define {}{}\n", FindProperty(keywords[i]) ? "HAS" : "", keywords[i].Name());
    for (const PropertyDeclaration& property : properties) source += UniformsOf(property);
    return source + pass.code;
}
