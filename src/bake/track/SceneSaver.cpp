/*
 * Writes the active scene as a node and names the assets it refers to. Templates::Write calls back
 * into NameOf, which answers from its memory, encodes a generated asset through Emit, or falls
 * back on the asset's own name. Describing a material leads back into NameOf for its textures. The
 * memory outlives a Save, so a second scene can refer to what the first one emitted.
 */
#include "bake/track/SceneSaver.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Codec.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"

void SceneSaver::Save(const std::string& sceneName) {
    // A material may have changed since the last Save, so its pointer no longer vouches for its
    // name. One that is unchanged finds its old name again by its bytes.
    std::erase_if(names, [](const auto& entry) { return std::dynamic_pointer_cast<Material>(entry.first) != nullptr; });
    job.EmitNode("scene", sceneName,
                 Templates::Write(Scenes::ActiveRoots(), std::bind_front(&SceneSaver::NameOf, this)));
}

std::string SceneSaver::NameOf(std::string_view kind, const std::shared_ptr<Asset>& asset) {
    if (const auto known = names.find(asset); known != names.end()) return known->second;
    if (const auto material = std::dynamic_pointer_cast<Material>(asset)) {
        std::string bytes = Describe(*material).ToBinary();
        std::string& name = materialsByBytes[bytes];
        // An empty name marks bytes not met before. The map holds its own copy of them as the key,
        // so they can be moved on.
        if (name.empty()) name = Emit(kind, std::move(bytes));
        return names[asset] = name;
    }
    // Sharing a name with a library mesh is not enough: unless the library returns this very
    // object, the mesh is emitted.
    if (const auto mesh = std::dynamic_pointer_cast<Mesh>(asset);
        mesh && !(AssetLibrary::Has(kind, mesh->name) && FindAsset<Mesh>(mesh->name) == mesh)) {
        mesh->Edit().tangents.clear();  // no track shader reads them
        return names[asset] = Emit(kind, mesh->Encode());
    }
    if (const auto texture = std::dynamic_pointer_cast<Texture>(asset); texture && texture->name.empty())
        return names[asset] = Emit(kind, texture->Encode());
    return asset->name;
}

std::string SceneSaver::Emit(std::string_view kind, std::string bytes) {
    const std::string name = fmt::format("{}.{}", prefix, emitted++);
    job.Emit({std::string(kind), name, std::move(bytes)});
    return name;
}

Node SceneSaver::Describe(const Material& material) {
    Node node = Node::Map();
    node.Set("shader", material.GetShader()->name);
    if (material.Queue() != material.GetShader()->queue) node.Set("queue", std::to_string(material.Queue()));
    for (const PropertyDeclaration& property : material.GetShader()->properties) {
        const PropertyValue* value = material.Find(property.id);
        if (!value) continue;
        const std::string& key = property.id.Name();
        if (!value->isTexture) {
            node.Set(key,
                     property.type == PropertyType::Float ? WritePlain(value->vector.x) : WritePlain(value->vector));
        } else if (value->texture) {
            // This may emit the texture, which therefore takes a lower number than the material
            // that uses it.
            node.Set(key, NameOf(Texture::Kind, value->texture));
            node.Set(key + std::string(placementSuffix), WritePlain(value->vector));
        }
    }
    return node;
}
