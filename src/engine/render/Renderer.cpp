/*
 * Keeps the list of active renderers, copies of their bounds for culling, the materials that
 * belong to one renderer, and the notices of coming into and going out of sight. MarkSeen flags a
 * renderer and makes it visible at once; SettleVisibility clears the flags and hides those that
 * had none, so it has to follow the frame's marking. listIndex and sightIndex hold a renderer's
 * place in two lists, so that removal needs no search.
 */
#include "engine/render/Renderer.h"

#include "engine/render/CullIndex.h"
#include "engine/render/DrawHooks.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Reflection.h"

namespace {

/// The renderers that are visible, in no order.
std::vector<Renderer*> inSight;
/// Of those, the ones that went out of sight this frame, which may be all: each has room for all.
std::vector<Renderer*> unseen;
std::vector<Ref<Renderer>> lost;

}  // namespace

REGISTER_COMPONENT(Renderer, Component);

void Renderer::Describe(Type<Renderer>& type) {
    type.Field("materials", &Renderer::materials)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Field("useLightProbes", &Renderer::useLightProbes)
        .Field("sortingOrder", &Renderer::sortingOrder);
}

ByLayer<Renderer, Renderer::BoundsCopy>& Renderer::EnabledByLayer() {
    static ByLayer<Renderer, BoundsCopy> renderers;
    return renderers;
}

const Bounds& Renderer::CulledBounds(const Renderer& renderer, BoundsCopy& copy) {
    // Being kept is not enough: a copy taken at static revision 7 is measured again at 8. While
    // the mesh is still given, kept stays true and keptRevision does not move.
    if (copy.kept && copy.staticRevision == SceneObject::StaticRevision() && copy.meshEdits == Mesh::WatchedEdits())
        return copy.bounds;
    copy.bounds = renderer.WorldBounds();
    const Mesh* mesh = renderer.FixedBoundsMesh();
    if (mesh) mesh->Watch();
    const bool keep = mesh != nullptr;
    if (copy.kept != keep) ++keptRevision;
    copy.kept = keep;
    copy.staticRevision = SceneObject::StaticRevision();
    copy.meshEdits = Mesh::WatchedEdits();
    return copy.bounds;
}

void Renderer::ForgetBounds() {
    if (listIndex >= 0 && std::exchange(EnabledByLayer().CopyAt(listIndex).kept, false)) ++keptRevision;
}

void Renderer::OnActivate() {
    // The place that Add is about to fill, so it is read first.
    listIndex = static_cast<int>(EnabledByLayer().Items().size());
    EnabledByLayer().Add(this);
    CullIndex::Added(this);
}

void Renderer::OnDeactivate() {
    if (listIndex < 0) return;  // a subclass's OnActivate failed before it got here
    CullIndex::Removed(this);
    ForgetBounds();
    // The last renderer takes over this place: of five, removing the one at 1 gives the one at 4
    // index 1. ForgetBounds needs the old index, so it runs before the reset to -1.
    EnabledByLayer().Items().back()->listIndex = listIndex;
    EnabledByLayer().RemoveAt(listIndex);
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
    // Weak pointers let a copy that was taken out and set again be recognised without keeping it
    // alive. Two slots that share one material get a copy each, since only copies are listed.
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

bool Renderer::HasDrawListeners() const {
    const SceneObject& object = *Owner();
    if (listenersRevision == object.ComponentsRevision()) return hasDrawListeners;
    listenersRevision = object.ComponentsRevision();
    const auto components = object.OwnedComponents();
    // The renderer is itself a component of the object, so a count of 1 settles it without a cast.
    hasDrawListeners = components.size() > 1 && std::ranges::any_of(components, [](const auto& component) {
                           return dynamic_cast<const DrawListener*>(component.get()) != nullptr;
                       });
    return hasDrawListeners;
}

void Renderer::MarkSeen() {
    seen = true;
    SetVisible(true);
}

// Only a visible renderer can have been seen. The lost hear it in the order of `All()`.
void Renderer::SettleVisibility() {
    unseen.clear();
    for (Renderer* renderer : inSight)
        if (!std::exchange(renderer->seen, false)) unseen.push_back(renderer);
    // inSight loses its order when gaps are filled from its end.
    std::ranges::sort(unseen, std::less(), &Renderer::listIndex);
    // SetVisible takes entries out of inSight and runs listeners, which may destroy a renderer
    // further on; hence a separate list of references, tested before use.
    lost.assign(unseen.begin(), unseen.end());
    for (const Ref<Renderer> renderer : lost)
        if (renderer) renderer->SetVisible(false);
}

void Renderer::SetVisible(bool value) {
    if (visible == value) return;
    visible = value;
    if (value) {
        sightIndex = static_cast<int>(inSight.size());
        inSight.push_back(this);
        // Room is made as renderers appear, so SettleVisibility fills both lists without
        // allocating.
        unseen.reserve(inSight.capacity());
        lost.reserve(inSight.capacity());
    } else {
        // The last entry moves into the gap. This is finished before the listeners run, as they
        // may change visibility themselves.
        inSight.back()->sightIndex = sightIndex;
        inSight[sightIndex] = inSight.back();
        inSight.pop_back();
    }
    // Disabled listeners hear too: while an object is being deactivated, its listeners may have gone first.
    ForEachComponent<DrawListener>(
        Owner(), [value](DrawListener& listener) { value ? listener.OnVisible() : listener.OnInvisible(); });
}
