#pragma once

#include <string>
#include <vector>

#include "engine/render/GpuHandle.h"
#include "engine/render/Properties.h"

/// One compiled pass, and what it asks for. Needs a GL context.
class ShaderProgram {
public:
    enum class UniformKind : uint8_t {
        Float,
        Vector2,
        Vector3,
        Vector4,
        Placement,  ///< the scale and offset of a texture
        Texture,
        Cube,
        Model,
        NormalMatrix,
        ViewProjection,
        InverseViewProjection,
        ModelViewProjection,
        ShadowMatrix,
    };

    struct Uniform {
        PropertyId id;
        UniformKind kind;
        int location = 0;
        int textureUnit = 0;
        Vector4 sent;  ///< what GL holds, so that nothing is sent twice
    };

    /// `source` holds both stages, told apart by the macro VERTEX.
    explicit ShaderProgram(const std::string& source);

    /// False once its context is gone.
    bool IsCurrent() const { return handle.Exists(); }
    unsigned Id() const { return handle.Id(); }

    std::string errors;
    bool errorsLogged = false;
    std::vector<Uniform> uniforms;

private:
    void AttachStage(unsigned stage, const std::string& source);
    void FindUniforms();

    GpuHandle handle{GpuKind::Program};
};
