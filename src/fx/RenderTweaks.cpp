/*
 * Three small components that change the materials of an object's renderers: their alpha, one
 * numeric property or their place in the drawing order. RendererAlpha and RenderQueue collect
 * their materials through MaterialsOf, with or without the children's. At run time all three work
 * on the renderer's own materials; the editor path of RenderQueue changes the shared ones instead.
 */
#include "fx/RenderTweaks.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(RendererAlpha, Component);
REGISTER_COMPONENT(ShaderProperty, Component);
REGISTER_COMPONENT(RenderQueue, Component);

namespace {

// Indexed by the value of QueueCategory, so the two must keep the same order.
constexpr std::array queueCat{DrawQueue::background, DrawQueue::geometry, DrawQueue::alphaTest, DrawQueue::transparent,
                              DrawQueue::overlay};

enum class Which { Own, Shared };

// Skips empty slots. A material met twice is listed twice, which does no harm as the callers set
// the same value again.
std::vector<MaterialPtr> MaterialsOf(const SceneObject& object, bool withChildren, Which which) {
    std::vector<MaterialPtr> materials;
    for (const auto renderer :
         withChildren ? object.GetComponentsInChildren<Renderer>() : object.GetComponents<Renderer>())
        for (const MaterialPtr& material : which == Which::Own ? renderer->OwnMaterials() : renderer->SharedMaterials())
            if (material) materials.push_back(material);
    return materials;
}

}  // namespace

void RendererAlpha::Describe(Type<RendererAlpha>& type) {
    type.Field("adjustChild", &RendererAlpha::adjustChild).Operation("SetAlpha", &RendererAlpha::SetAlpha);
}

void RendererAlpha::SetAlpha(float alpha) {
    // The list is kept after the first call that finds materials, so renderers added later aren't
    // faded. While it is empty, the search is repeated.
    if (materials.empty()) materials = MaterialsOf(*Owner(), adjustChild, Which::Own);
    for (const MaterialPtr& material : materials) material->SetMainColor(material->MainColor().WithAlpha(alpha));
}

void ShaderProperty::Describe(Type<ShaderProperty>& type) {
    type.Field("propertyName", &ShaderProperty::propertyName);
    type.Field("start", &ShaderProperty::start).Field("end", &ShaderProperty::end);
    type.Operation("SetValue", &ShaderProperty::SetValue);
}

// The rate may leave 0 to 1: with start 2 and end 4, a rate of 1.5 sets 5.
void ShaderProperty::SetValue(float rate) {
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (const MaterialPtr material = renderer ? renderer->OwnMaterial() : nullptr)
        material->SetFloat(propertyName, Math::LerpUnclamped(start, end, rate));
}

void RenderQueue::Describe(Type<RenderQueue>& type) {
    type.Field("category", &RenderQueue::category).Field("addQueue", &RenderQueue::addQueue);
    type.Field("adjustChild", &RenderQueue::adjustChild).Field("adjustNow", &RenderQueue::adjustNow);
}

// addQueue shifts within or beyond the category, and may be negative.
int RenderQueue::Queue() const { return queueCat.at(ToInt(category)) + addQueue; }

void RenderQueue::OnBegin() {
    for (const MaterialPtr& material : MaterialsOf(*Owner(), adjustChild, Which::Own)) material->SetQueue(Queue());
}

void RenderQueue::OnEditorSelected() {
    // Clears the flag as it reads it, so one tick of the box gives one change.
    if (!std::exchange(adjustNow, false)) return;
    for (const MaterialPtr& material : MaterialsOf(*Owner(), adjustChild, Which::Shared)) material->SetQueue(Queue());
}
