#include "engine/render/Renderer.h"

#include "engine/render/DrawHooks.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"

namespace {

std::vector<Renderer*> enabledRenderers;

}  // namespace

REGISTER_COMPONENT(Renderer, Component);

void Renderer::Describe(Type<Renderer>& type) {
    type.Field("materials", &Renderer::materials)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Field("useLightProbes", &Renderer::useLightProbes)
        .Field("sortingOrder", &Renderer::sortingOrder);
}

const std::vector<Renderer*>& Renderer::All() { return enabledRenderers; }

void Renderer::OnActivate() {
    listIndex = static_cast<int>(enabledRenderers.size());
    enabledRenderers.push_back(this);
}

void Renderer::OnDeactivate() {
    if (listIndex < 0) return;  // a subclass's OnActivate failed before it got here
    enabledRenderers.back()->listIndex = listIndex;
    enabledRenderers[listIndex] = enabledRenderers.back();
    enabledRenderers.pop_back();
    listIndex = -1;
    seen = false;
    SetVisible(false);
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (materials.empty()) materials.emplace_back();
    materials[0] = std::move(material);
}

MaterialPtr Renderer::OwnMaterial() {
    if (!materials.empty()) MakeOwn(0);
    return SharedMaterial();
}

const std::vector<MaterialPtr>& Renderer::OwnMaterials() {
    for (size_t slot = 0; slot < materials.size(); ++slot) MakeOwn(slot);
    return materials;
}

void Renderer::MakeOwn(size_t slot) {
    MaterialPtr& material = materials[slot];
    if (!material || std::ranges::any_of(ownCopies, [&](const auto& copy) { return copy.lock() == material; })) return;
    material = material->Copy();
    material->name += " (Instance)";
    std::erase_if(ownCopies, [](const auto& copy) { return copy.expired(); });
    ownCopies.push_back(material);
}

bool Renderer::HasOpaqueMaterial() const {
    return std::ranges::any_of(
        materials, [](const MaterialPtr& material) { return material && material->Queue() <= DrawQueue::lastOpaque; });
}

void Renderer::MarkSeen() {
    seen = true;
    SetVisible(true);
}

void Renderer::SettleVisibility() {
    static std::vector<Ref<Renderer>> lost;
    lost.clear();
    for (Renderer* renderer : enabledRenderers)
        if (!std::exchange(renderer->seen, false) && renderer->visible) lost.emplace_back(renderer);
    for (const Ref<Renderer> renderer : lost)
        if (renderer) renderer->SetVisible(false);
}

void Renderer::SetVisible(bool value) {
    if (visible == value) return;
    visible = value;
    // Disabled listeners hear too: while an object is being deactivated, its listeners may have gone first.
    ForEachComponent<DrawListener>(
        Owner(), [value](DrawListener& listener) { value ? listener.OnVisible() : listener.OnInvisible(); });
}
