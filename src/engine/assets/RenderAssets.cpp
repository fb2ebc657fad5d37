#include "engine/assets/RenderAssets.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Pack.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"

namespace {

std::shared_ptr<Asset> DecodeSprite(std::string_view bytes, const std::string& name) {
    const Node node = Node::FromBinary(bytes, name);
    const TexturePtr texture = FindAsset<Texture>(node.At("texture").AsText());
    if (!texture) node.Fail("the sprite's texture is missing");
    return Sprite::FromNode(node, texture);
}

const RegisterAssetKind sprites(Sprite::Kind, DecodeSprite);

/// The pictures of a scene built beside the ones that it replaces, which wait out of memory until those are freed.
std::vector<std::weak_ptr<Texture>>& waitingForRoom = *new std::vector<std::weak_ptr<Texture>>;

/// A pack's bytes never change, so a picture that the GPU holds needs no copy in memory.
std::shared_ptr<Asset> DecodeTexture(std::string_view bytes, const std::string& name) {
    TexturePtr texture = Texture::Decode(bytes);
    if (const std::shared_ptr<Pack> pack = AssetLibrary::Provider(Texture::Kind, name)) {
        texture->ReadAgainFrom(
            [pack, entry = Pack::EntryName(Texture::Kind, name)] { return Texture::Decode(pack->Read(entry)); });
        // Decoded whole all the same, so that a damaged one still leaves the old scenes running.
        if (Scenes::BuildsBesideOthers() && texture->LetPixelsGo()) waitingForRoom.push_back(texture);
    }
    return texture;
}

// Read again before the new scene's hooks run, which find them in memory as they would have. The lobby's pictures
// made while the race still stood were the most memory that the game held, some 7 MiB on top of the race.
const AfterScenesFreed readAgain([] {
    for (const std::weak_ptr<Texture>& waiting : waitingForRoom)
        if (const TexturePtr texture = waiting.lock()) {
            try {
                texture->TakePixelsBack();
            } catch (const std::exception&) {
                // Left to be read when it is next needed, which reports it as any picture that cannot be read again.
            }
        }
    waitingForRoom.clear();
});

const RegisterAssetKind textures(Texture::Kind, DecodeTexture);

const RegisterAssetKind meshes(Mesh::Kind,
                               [](std::string_view bytes, const std::string&) { return Mesh::Decode(bytes); });

const RegisterAssetKind materials(Material::Kind, [](std::string_view bytes, const std::string& name) {
    return Material::FromNode(Node::FromBinary(bytes, name));
});

const RegisterAssetKind shaders(Shader::Kind, [](const std::string& name) { return Shader::Find(name); });

const OnAssetMounted shaderFiles(shaderFileKind, ShaderLibrary::Add);

}  // namespace
