/*
 * Carries out draw calls in GL and counts them. A draw call becomes one or more passes, and each
 * pass binds the mesh, picks the shader program for the call's keywords, sets the fixed state,
 * sends the uniforms and then draws the triangles, with those facing away left out where that is
 * wanted. A painter remembers the state it last set, and each program's vector uniforms remember
 * the value last sent, so that repeated values cost no GL call. Counting goes on when painting is
 * off or there is no GL context.
 */
#include "engine/render/Painter.h"

#include <GLES3/gl3.h>

#include "engine/core/Log.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/VertexLayout.h"

namespace {

using UniformKind = ShaderProgram::UniformKind;

bool paintingWanted = true;
DrawStatistics statistics;

// The first place that knows the property wins: the call's overrides, then the material, then the
// shader globals.
const PropertyValue* FindValue(PropertyId id, const DrawCall& call) {
    if (const PropertyValue* value = call.overrides ? call.overrides->Find(id) : nullptr) return value;
    if (const PropertyValue* value = call.material->Find(id)) return value;
    return ShaderGlobals().Find(id);
}

// Unlike the other lookups this one falls back on the initial value that the shader declares.
Vector4 FindVector(PropertyId id, const DrawCall& call, const Shader& shader) {
    if (const PropertyValue* value = FindValue(id, call)) return value->vector;
    const PropertyDeclaration* property = shader.FindProperty(id);
    return property ? property->initial.vector : Vector4();
}

Vector4 FindPlacement(PropertyId id, const DrawCall& call) {
    const PropertyValue* value = FindValue(id, call);
    return value && value->isTexture ? value->vector : PropertyValue::NoTexture().vector;
}

const Texture* FindTexture(PropertyId id, const DrawCall& call) {
    if (call.mainTexture && id == Material::MainTextureId()) return call.mainTexture;
    const PropertyValue* value = FindValue(id, call);
    return value ? value->texture.get() : nullptr;
}

// Bit i stands for the shader's keyword i: with keywords 0 and 2 on, the answer is 1 + 4 = 5. A
// main texture given by the call turns its keyword on whatever the material holds. The 32 bits set
// the limit for the number of keywords.
uint32_t KeywordBits(const DrawCall& call, const Shader& shader) {
    uint32_t bits = 0;
    for (size_t i = 0; i < shader.keywords.size(); ++i) {
        const PropertyValue* value = FindValue(shader.keywords[i], call);
        const bool given = call.mainTexture && shader.keywords[i] == Material::MainTextureId();
        if (given || (value && value->IsOn())) bits |= 1u << i;
    }
    return bits;
}

const Texture& WhiteCube() {
    static const Bitmap& face = Texture::White()->Pixels();
    static const Texture cube(std::array{face, face, face, face, face, face});
    return cube;
}

void BindTexture(const ShaderProgram::Uniform& uniform, const Texture* texture) {
    const bool wantsCube = uniform.kind == UniformKind::Cube;
    // A sampler must find a texture of its own kind, so a missing one or one of the other kind
    // gives way to white, which leaves a colour multiplied by it unchanged.
    if (!texture || texture->IsCube() != wantsCube) texture = wantsCube ? &WhiteCube() : Texture::White().get();
    glActiveTexture(GL_TEXTURE0 + uniform.textureUnit);
    texture->Bind();
}

void SendVector(ShaderProgram::Uniform& uniform, Vector4 value) {
    // GL keeps uniform values with each program, so what was sent stays valid while other programs
    // are in use. The program must be the current one when this is called.
    if (value == uniform.sent) return;
    uniform.sent = value;
    switch (uniform.kind) {
        case UniformKind::Float: return glUniform1f(uniform.location, value.x);
        case UniformKind::Vector2: return glUniform2f(uniform.location, value.x, value.y);
        case UniformKind::Vector3: return glUniform3f(uniform.location, value.x, value.y, value.z);
        default: return glUniform4f(uniform.location, value.x, value.y, value.z, value.w);
    }
}

void SendMatrix(const ShaderProgram::Uniform& uniform, const Matrix4& matrix) {
    glUniformMatrix4fv(uniform.location, 1, GL_FALSE, matrix.Data());
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

void SetBlend(BlendMode mode) {
    Switch(GL_BLEND, mode != BlendMode::Off);
    switch (mode) {
        case BlendMode::Off: return;
        case BlendMode::Alpha:
            // Alpha has factors of its own so that coverage adds up in the target: 0.5 drawn over
            // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour's factors would give 0.25 + 0.25
            // = 0.5.
            return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Premultiplied: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Additive: return glBlendFunc(GL_ONE, GL_ONE);
        case BlendMode::AlphaAdditive: return glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        case BlendMode::Screen: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        // The colours are multiplied, while the target's alpha stays as it was.
        case BlendMode::Multiply: return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    }
}

GLenum GlComparison(Comparison comparison) {
    // In the order of the enumerators of `Comparison`, whose number is the index here.
    constexpr GLenum functions[] = {GL_ALWAYS, GL_LESS, GL_LEQUAL, GL_EQUAL, GL_GREATER};
    return functions[ToInt(comparison)];
}

/// The triangles of the calls that leave some out. Drawn at once, so that each call may write over the last.
struct FacingTriangles {
    GpuHandle buffer{GpuKind::Buffer};
    size_t capacity = 0;  ///< in indices
    std::vector<uint32_t> indices;
};

FacingTriangles& Facing() {
    static FacingTriangles facing;
    return facing;
}

// Reaches beyond clip space, whose corner (1, 1) lies on the long edge. Along x from -1 to 3 the
// texture coordinate runs from 0 to 2, so it is 1 at x = 1, the edge of the visible square. The
// corners run clockwise, as front faces do here.
const Mesh& CoveringTriangle() {
    static const Mesh triangle(MeshData{.positions = {{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}},
                                        .uv = {std::vector<Vector2>{{0, 0}, {0, 2}, {2, 0}}},
                                        .subMeshes = {{0, 1, 2}}});
    return triangle;
}

}  // namespace

Painter::Painter(RenderTexture& target, PixelRect area, Depth depth)
    : target(&target), area(area), coversTarget(area == target.Whole()), depth(depth) {
    if (!IsPainting()) return;
    target.BindAsTarget();
    glViewport(area.x, area.y, area.width, area.height);
    // GL reads these constants for a mesh without a list of colours or normals: white, and a
    // normal straight up.
    glVertexAttrib4f(ColorAttribute, 1, 1, 1, 1);
    glVertexAttrib3f(NormalAttribute, 0, 1, 0);
}

Painter::~Painter() {
    if (clip && IsPainting()) glDisable(GL_SCISSOR_TEST);
}

void Painter::ClipTo(PixelRect part) {
    clip = part;
    // Once lost, this stays false: `Clear` relies on it to know that it reaches every pixel of the
    // target.
    coversTarget = coversTarget && part == target->Whole();
    if (!IsPainting()) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(part.x, part.y, part.width, part.height);
}

void Painter::HandOver() {
    if (!IsPainting()) return;
    glFlush();
    ++statistics.handOvers;
}

void Painter::SetViewProjection(const Matrix4& matrix) {
    viewProjection = matrix;
    // What the projection sends to w = 0 on its axis: the eye of a perspective, or the way toward the viewer of a
    // parallel view.
    viewpoint = matrix.Inverse() * Vector4(0, 0, -1, 0);
}

bool Painter::IsPainting() { return paintingWanted && GpuContext::Exists(); }

bool Painter::SetPainting(bool on) { return std::exchange(paintingWanted, on); }

DrawStatistics& Painter::Statistics() { return statistics; }

DrawCall Painter::CoveringCall(const Material& material) {
    return {.mesh = &CoveringTriangle(), .material = &material, .indexCount = 3};
}

void Painter::Copy(const RenderTexture& source, PixelRect part, RenderTexture& destination) {
    if (!IsPainting()) return;
    source.BindAsSource();
    destination.BindAsTarget();
    const bool scaled = part.width != destination.Width() || part.height != destination.Height();
    glBlitFramebuffer(part.x, part.y, part.x + part.width, part.y + part.height, 0, 0, destination.Width(),
                      destination.Height(), GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
}

void Painter::Clear(std::optional<Color> color) {
    // Depths that are clear already need no second clear, unless the colours are to be cleared
    // with them.
    if (!IsPainting() || (!color && target->DepthsAreClear())) return;
    // `glClear` obeys the colour and depth masks, which the last pass may have left closed.
    Apply({});
    glDepthMask(GL_TRUE);
    // The viewport does not limit `glClear`; only the scissor keeps it within a part of the
    // target.
    Switch(GL_SCISSOR_TEST, !coversTarget);
    const PixelRect& cleared = clip.value_or(area);
    glScissor(cleared.x, cleared.y, cleared.width, cleared.height);
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
    if (!clip) glDisable(GL_SCISSOR_TEST);
    // After a partial clear the rest of the target may still hold depths, so the mark is set for a
    // whole one alone.
    if (coversTarget) target->SetDepthsClear(true);
}

void Painter::Draw(const DrawCall& call) {
    if (const ShaderPtr& shader = call.material->GetShader()) Draw(call, *shader);
}

void Painter::Draw(const DrawCall& call, const Shader& shader, int pass) {
    if (pass >= 0) {
        DrawPass(call, shader, pass);
        return;
    }
    for (size_t each = 0; each < shader.passes.size(); ++each) DrawPass(call, shader, each);
}

void Painter::Fill(const Texture& picture) {
    if (!IsPainting()) return;
    static const MaterialPtr copy = Material::Create("Engine/Copy");
    Fill(picture, *copy, 0);
}

void Painter::Fill(const Texture& picture, const Material& material, int pass) {
    DrawCall call = CoveringCall(material);
    call.mainTexture = &picture;
    if (material.GetShader()) Draw(call, *material.GetShader(), pass);
}

void Painter::Fill(const Texture& picture, const Material& material, int pass, std::span<const PixelRect> parts) {
    const ShaderPtr& shader = material.GetShader();
    if (!shader || parts.empty()) return;
    DrawCall call = CoveringCall(material);
    call.mainTexture = &picture;
    if (IsPainting()) glEnable(GL_SCISSOR_TEST);
    bool drawn = false;
    for (const PixelRect& part : parts) {
        if (IsPainting()) glScissor(part.x, part.y, part.width, part.height);
        // The first part goes through the full pass, which sets up all that the others reuse.
        // While that fails or nothing is painted, each further part goes through it as well, so
        // that the counts come out the same: three parts are three draw calls either way.
        if (!drawn) {
            drawn = DrawPass(call, *shader, pass);
            continue;
        }
        // The same triangle, shader and state again: only the scissor has changed.
        ++statistics.drawCalls;
        ++statistics.triangles;
        const size_t offset = (call.mesh->FirstIndex(call.subMesh) + call.firstIndex) * sizeof(uint32_t);
        glDrawElements(GL_TRIANGLES, call.indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(offset));
    }
    if (!IsPainting()) return;
    // The parts took the place of the painter's own clip, which has to hold again for what is
    // drawn next.
    clip ? glScissor(clip->x, clip->y, clip->width, clip->height) : glDisable(GL_SCISSOR_TEST);
}

bool Painter::DrawPass(const DrawCall& call, const Shader& shader, int pass) {
    // Counted before the test for painting, so that the statistics also fill when nothing reaches
    // GL.
    ++statistics.drawCalls;
    statistics.triangles += call.indexCount / 3;
    if (!IsPainting() || !call.mesh->Bind()) return false;

    ShaderProgram& program = shader.Program(pass, KeywordBits(call, shader));
    if (!program.errors.empty()) {
        if (!program.errorsLogged) Log::Error("The shader '{}' does not compile: {}", shader.name, program.errors);
        // The mark belongs to the program, so each faulty combination of pass and keywords is
        // logged once and not at every draw.
        program.errorsLogged = true;
        return false;
    }
    glUseProgram(program.Id());
    Apply(shader.passes[pass].state);
    // A mirroring model matrix reverses the winding of its triangles. Without the switch, culling
    // would drop the front faces and keep the back ones.
    glFrontFace(Mirrors(call.model) ? GL_CCW : GL_CW);
    // Has to follow `glUseProgram`, since uniforms go to the program in use.
    for (ShaderProgram::Uniform& uniform : program.uniforms) Send(uniform, call, shader);

    // Otherwise a later `Clear` without a colour would take the depths for clear and leave these
    // standing.
    if (depth == Depth::Tested && shader.passes[pass].state.depthWrite) target->SetDepthsClear(false);
    // In bytes: call index 300 in a sub-mesh that starts at 600 gives 900 * 4 = 3600.
    const size_t offset = (call.mesh->FirstIndex(call.subMesh) + call.firstIndex) * sizeof(uint32_t);
    if (DrawFacing(call, shader.passes[pass].state.cull)) return true;
    glDrawElements(GL_TRIANGLES, call.indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(offset));
    return true;
}

// Answers whether the call is dealt with, which includes having nothing to draw; on false the
// caller draws the whole run from the mesh's own indices. The mesh must be bound before, because
// only the index buffer is exchanged here and the vertices are those of the bound mesh.
bool Painter::DrawFacing(const DrawCall& call, CullMode cull) {
    if (!leavesOutFacingAway || cull == CullMode::Off || !call.mesh->TestsFacing()) return false;
    FacingTriangles& facing = Facing();
    if (facing.indices.size() < static_cast<size_t>(call.indexCount)) facing.indices.resize(call.indexCount);
    const size_t count =
        call.mesh->CopyFacing(call.subMesh, call.firstIndex, call.indexCount, call.model.Inverse() * viewpoint,
                              cull == CullMode::Front, facing.indices.data());
    // With nothing left out, the indices that the GPU already has will do, and the upload is
    // spared.
    if (count == static_cast<size_t>(call.indexCount)) return false;
    // `DrawPass` has counted the whole run. Of 300 indices with 180 kept, (300 - 180) / 3 = 40
    // triangles are taken off again.
    statistics.triangles -= static_cast<int>((call.indexCount - count) / 3);
    if (count == 0) return true;

    // In place of the mesh's own triangles, which come back once these are drawn.
    const bool isNew = facing.buffer.Ensure();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, facing.buffer.Id());
    // A new buffer has no storage yet, whatever `capacity` says. Room for at least 16384 indices
    // keeps small runs of growing length from allocating each time; a run of 20000 gets exactly
    // that many.
    if (isNew || facing.capacity < count) {
        facing.capacity = std::max<size_t>(count, 1 << 14);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, facing.capacity * sizeof(uint32_t), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, count * sizeof(uint32_t), facing.indices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
    // The index buffer's binding is part of the vertex array, so without this the mesh would go on
    // drawing from the shared buffer.
    call.mesh->BindOwnTriangles();
    return true;
}

void Painter::Apply(PassState wanted) {
    // The state is empty in a new painter and then equals nothing, so the first pass sets
    // everything, whatever an earlier painter left in GL.
    if (wanted == state) return;
    state = wanted;
    SetBlend(wanted.blend);
    Switch(GL_CULL_FACE, wanted.cull != CullMode::Off);
    glCullFace(wanted.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // GL writes depths only while the depth test is on, so a pass that writes without comparing
    // needs it on too.
    Switch(GL_DEPTH_TEST, depth == Depth::Tested && (wanted.depthTest != Comparison::Always || wanted.depthWrite));
    glDepthFunc(GlComparison(wanted.depthTest));
    glDepthMask(wanted.depthWrite);
    glColorMask(wanted.colorWrite, wanted.colorWrite, wanted.colorWrite, wanted.colorWrite);
    Switch(GL_POLYGON_OFFSET_FILL, wanted.depthOffset != 0);
    glPolygonOffset(wanted.depthOffset, wanted.depthOffset);
}

// The derived matrices are worked out here for each draw, but only those that the program has a
// uniform for.
void Painter::Send(ShaderProgram::Uniform& uniform, const DrawCall& call, const Shader& shader) const {
    switch (uniform.kind) {
        case UniformKind::Texture:
        case UniformKind::Cube: return BindTexture(uniform, FindTexture(uniform.id, call));
        case UniformKind::Placement: return SendVector(uniform, FindPlacement(uniform.id, call));
        case UniformKind::Model: return SendMatrix(uniform, call.model);
        case UniformKind::NormalMatrix: return SendMatrix(uniform, NormalMatrix(call.model));
        case UniformKind::ViewProjection: return SendMatrix(uniform, viewProjection);
        case UniformKind::InverseViewProjection: return SendMatrix(uniform, viewProjection.Inverse());
        case UniformKind::ModelViewProjection: return SendMatrix(uniform, viewProjection * call.model);
        case UniformKind::ShadowMatrix: return SendMatrix(uniform, shadowMatrix);
        default: return SendVector(uniform, FindVector(uniform.id, call, shader));
    }
}
