/*
 * Sizes and places rectangles by letting fitters and groups measure what they hold. Active
 * controllers stand in a list, and Flush, run in the layout phase of a frame, compares each one's
 * digest with the one stored after its last layout. Where they differ, the whole tree of groups
 * around it is done again, widths before heights, and new digests are stored. CanvasParts tells
 * which group and fitter an object has, so a controller enters itself there as well as in the
 * list.
 */
#include "engine/canvas/Layout.h"

#include <bit>

#include "engine/canvas/CanvasParts.h"
#include "engine/core/Guarded.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(LayoutController, Component);
REGISTER_COMPONENT(SizeFitter, LayoutController);
REGISTER_COMPONENT(LayoutElement, Component);

namespace {

/// One round settles a tree of groups; more are needed only where a plain object stands between two such trees.
constexpr int MostRounds = 4;

std::vector<Ref<LayoutController>> controllers;

const FrameSystem layOut(FramePhase::Layout, 0, Layout::Flush);

/// Everything a controller depends on that changes without telling it.
uint64_t DigestOf(const SceneObject& object) {
    uint64_t digest = 0;
    const auto mix = [&digest](const RectTransform& rect) {
        constexpr uint64_t Prime = 0x100000001b3;
        // The id is mixed in with the size, so children of different sizes or the same size that
        // change places change the digest.
        digest = (digest ^ rect.Id().SlotIndex()) * Prime;
        digest = (digest ^ std::bit_cast<uint32_t>(rect.Width())) * Prime;
        digest = (digest ^ std::bit_cast<uint32_t>(rect.Height())) * Prime;
    };
    mix(*object.GetRect());
    if (!CanvasParts::Of(object).layoutGroup) return digest;
    // Hidden children are left out, so showing or hiding one makes its group stale.
    for (const auto& child : object.OwnedChildren())
        if (child->ActiveSelf() && child->GetRect()) mix(*child->GetRect());
    return digest;
}

Ref<SceneObject> OutermostGroupAround(Ref<SceneObject> object) {
    while (object->Parent() && CanvasParts::Of(*object->Parent()).layoutGroup) object = object->Parent();
    return object;
}

void Overrule(float& value, float wanted) {
    // A negative value means that nothing was asked for.
    if (wanted >= 0) value = wanted;
}

}  // namespace

/// Lays out one tree of groups along one axis.
class LayoutPass {
public:
    explicit LayoutPass(int axis) : axis(axis) {}

    static bool IsStale(const LayoutController& controller) {
        return controller.laidOutFor != DigestOf(*controller.Owner());
    }

    /// From the inside out, so that a group measures children whose own sizes are settled.
    void Fit(const SceneObject& object) const {
        const CanvasParts parts = CanvasParts::Of(object);
        if (parts.layoutGroup) {
            parts.layoutGroup->CollectChildren();
            for (const auto& child : object.OwnedChildren()) Fit(*child);
        }
        // Last, because the fitter measures an object whose children the lines above have settled.
        if (parts.fitter) Run(*parts.fitter);
    }

    void Arrange(const SceneObject& object) const {
        const CanvasParts parts = CanvasParts::Of(object);
        if (parts.layoutGroup) {
            Run(*parts.layoutGroup);
            for (const auto& child : object.OwnedChildren()) Arrange(*child);
            // Stored after the children are done, so that the sizes this pass has set do not count
            // as a change in the next comparison.
            parts.layoutGroup->laidOutFor = DigestOf(object);
        }
        if (parts.fitter) parts.fitter->laidOutFor = DigestOf(object);
    }

private:
    void Run(LayoutController& controller) const {
        Guarded(&controller, "layout",
                [&] { axis == 0 ? controller.SetLayoutHorizontal() : controller.SetLayoutVertical(); });
    }

    int axis;
};

void Layout::RebuildNow(Ref<SceneObject> object) {
    object = OutermostGroupAround(object);
    // Both steps finish for widths before heights start, so a height can depend on the final
    // width, as that of wrapped text does.
    for (const LayoutPass pass : {LayoutPass(0), LayoutPass(1)}) {
        pass.Fit(*object);
        pass.Arrange(*object);
    }
}

void Layout::Flush() {
    bool settled = false;
    // Ends with a round that finds nothing stale, or after the last round; what is still stale
    // then waits for the next flush.
    for (int round = 0; round < MostRounds && !settled; ++round) {
        settled = true;
        for (size_t i = 0; i < controllers.size(); ++i) {
            // A rebuild stores new digests throughout its tree, so the tree's other controllers
            // are usually passed over here.
            if (!LayoutPass::IsStale(*controllers[i])) continue;
            RebuildNow(controllers[i]->Owner());
            settled = false;
        }
    }
}

void Layout::MarkDirty(Ref<SceneObject> object) {
    if (const Ref<LayoutController> fitter = CanvasParts::Of(*object).fitter) fitter->MarkLayoutDirty();
    if (!object->Parent()) return;
    if (const Ref<LayoutGroup> group = CanvasParts::Of(*object->Parent()).layoutGroup) group->MarkLayoutDirty();
}

LayoutSizes Layout::Measure(const SceneObject& object, int axis) {
    LayoutSizes sizes{0, 0, 0}, ruled;
    for (const auto& component : object.OwnedComponents()) {
        auto* source = component->Enabled() ? dynamic_cast<LayoutSource*>(component.get()) : nullptr;
        if (!source) continue;
        const LayoutSizes asked = source->Measure(axis);
        // A LayoutElement overrules the other sources even with a smaller value: its preferred 80
        // beats a text's 120, and a minimum of 100 then raises the result to 100.
        LayoutSizes& merged = dynamic_cast<LayoutElement*>(source) ? ruled : sizes;
        merged = {std::max(merged.min, asked.min), std::max(merged.preferred, asked.preferred),
                  std::max(merged.flexible, asked.flexible)};
    }
    Overrule(sizes.min, ruled.min);
    Overrule(sizes.preferred, ruled.preferred);
    Overrule(sizes.flexible, ruled.flexible);
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

void LayoutController::OnActivate() {
    Owner()->GetOrAddComponent<RectTransform>();
    CanvasParts& parts = CanvasParts::Edit(*Owner());
    if (auto* group = dynamic_cast<LayoutGroup*>(this))
        parts.layoutGroup = group;
    else
        parts.fitter = this;
    controllers.push_back(this);
    MarkLayoutDirty();
}

void LayoutController::OnDeactivate() {
    CanvasParts& parts = CanvasParts::Edit(*Owner());
    // Compared first, so that a controller which has taken the place since is left there.
    if (parts.layoutGroup.Get() == this) parts.layoutGroup = nullptr;
    if (parts.fitter.Get() == this) parts.fitter = nullptr;
    std::erase(controllers, Ref<LayoutController>(this));
}

void SizeFitter::Describe(Type<SizeFitter>& type) {
    type.Field("width", &SizeFitter::width).Field("height", &SizeFitter::height);
}

void SizeFitter::SetLayoutHorizontal() {
    // An axis that is not chosen keeps its size.
    if (width) GetRect()->SetWidth(Layout::Measure(*Owner(), 0).preferred);
}

void SizeFitter::SetLayoutVertical() {
    if (height) GetRect()->SetHeight(Layout::Measure(*Owner(), 1).preferred);
}

void LayoutElement::Describe(Type<LayoutElement>& type) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("min", &LayoutElement::min)
        .Field("preferred", &LayoutElement::preferred)
        .Field("flexible", &LayoutElement::flexible);
}
