#include "engine/render/DetailGroup.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"

namespace {

std::vector<DetailGroup*> enabledGroups;

}  // namespace

REGISTER_COMPONENT(DetailGroup, Component);

void DetailGroup::Level::Describe(Type<Level>& type) {
    type.Field("screenHeight", &Level::screenHeight).Field("renderers", &Level::renderers);
}

void DetailGroup::Describe(Type<DetailGroup>& type) {
    type.Field("levels", &DetailGroup::levels).Field("size", &DetailGroup::size);
}

void DetailGroup::OnActivate() { enabledGroups.push_back(this); }

void DetailGroup::OnDeactivate() {
    std::erase(enabledGroups, this);
    HideAll(false);
}

void DetailGroup::SetLevels(std::vector<Level> value) {
    HideAll(false);
    levels = std::move(value);
}

void DetailGroup::SelectAllFor(const Camera& camera) {
    for (DetailGroup* group : enabledGroups)
        if (camera.Sees(group->Owner()->Layer())) group->SelectFor(camera);
}

void DetailGroup::SelectFor(const Camera& camera) {
    const Vector3 scale = Owner()->WorldScale();
    const float worldSize = size * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const float viewHeight = camera.ViewHeight(Vector3::Distance(Owner()->Position(), camera.Owner()->Position()));
    const auto chosen =
        std::ranges::find_if(levels, [&](const Level& level) { return worldSize >= level.screenHeight * viewHeight; });
    HideAll(true);
    if (chosen != levels.end()) Hide(*chosen, false);
}

void DetailGroup::HideAll(bool hidden) {
    for (const Level& level : levels) Hide(level, hidden);
}

void DetailGroup::Hide(const Level& level, bool hidden) {
    for (const Ref<Renderer> renderer : level.renderers)
        if (renderer) renderer->hiddenByDetail = hidden;
}
