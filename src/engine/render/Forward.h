/*
 * Declares the renderer's classes by name, with shared pointers to some, so that headers can
 * mention them without their definitions.
 */
#pragma once

#include <memory>

class Camera;
class DrawList;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
class RenderTexture;
class Shader;
class Texture;

using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<Mesh>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;
using ShaderPtr = std::shared_ptr<Shader>;
using TexturePtr = std::shared_ptr<Texture>;
