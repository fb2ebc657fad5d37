/*
 * Turns a pull beyond an end of a one-axis scroll area into loader animation and, on release, into
 * an event. Each drag step measures the pull with CalcPos and sets the loaders' time from it;
 * OnEndDrag measures once more and raises onUnderScroll or onOverScroll. RawImageGradient stands
 * apart: it recolours one side of its picture's quads.
 */
#include "ui/widgets/ScrollRectEx.h"

#include "engine/scene/Reflection.h"
#include "ui/tween/UITween.h"

REGISTER_COMPONENT(ScrollRectEx, ScrollArea);
REGISTER_COMPONENT(RawImageGradient, RawImage);

namespace {

/// The pull that plays a loader to its end.
constexpr float LoaderPull = 88;

}  // namespace

void ScrollRectEx::Describe(Type<ScrollRectEx>& type) {
    type.Field("onUnderScroll", &ScrollRectEx::onUnderScroll).Field("onOverScroll", &ScrollRectEx::onOverScroll);
    type.Field("scrollLoaderTop", &ScrollRectEx::scrollLoaderTop)
        .Field("scrollLoaderBottom", &ScrollRectEx::scrollLoaderBottom);
}

void ScrollRectEx::OnCreate() {
    oriMovementType = GetMovementType();
    ShowLoading(false);
}

void ScrollRectEx::EnableLoader(bool top, bool bottom) {
    enableLoaderTop = top;
    enableLoaderBottom = bottom;
}

void ScrollRectEx::ShowLoading(bool show) {
    for (const Ref<UITweenGroup> loader : {scrollLoaderTop, scrollLoaderBottom})
        if (loader) loader->Owner()->SetActive(show);
}

void ScrollRectEx::SetAllTime(float topTime, float bottomTime) {
    if (scrollLoaderTop) scrollLoaderTop->SetAllTime(topTime);
    if (scrollLoaderBottom) scrollLoaderBottom->SetAllTime(bottomTime);
}

bool ScrollRectEx::CalcPos() {
    if (Horizontal() == Vertical() || !Content()) return false;
    const int axis = Vertical() ? 1 : 0;
    // pos grows from 0 at the start toward the end. With content 1000 and viewport 600 movable is
    // 400, so pos 450 lies 50 beyond the end. Content shorter than the viewport gives movable 0.
    pos = Vertical() ? Content()->AnchoredPosition().y : -Content()->AnchoredPosition().x;
    movable = std::max(0.f, Content()->Size()[axis] - Viewport()->Size()[axis]);
    return true;
}

void ScrollRectEx::Invoke(const Event<>& event) {
    if (event.BoundCount() > 0) event.Raise();
}

void ScrollRectEx::OnBeginDrag(const PointerEvent& event) {
    ScrollArea::OnBeginDrag(event);
    ShowLoading(true);
    SetAllTime(0, 0);
}

void ScrollRectEx::OnDrag(const PointerEvent& event) {
    ScrollArea::OnDrag(event);
    if (CalcPos())
        SetAllTime(enableLoaderTop ? std::max(0.f, -pos) / LoaderPull : 0,
                   enableLoaderBottom ? std::max(0.f, pos - movable) / LoaderPull : 0);
}

void ScrollRectEx::OnEndDrag(const PointerEvent& event) {
    SetMovementType(MovementType::Unrestricted);
    ScrollArea::OnEndDrag(event);
    // Goes back to the type seen in OnCreate, so one set by ChangeMovementType lasts only until
    // the next drag ends.
    RollbackMovementType();
    ShowLoading(false);
    if (!CalcPos()) return;
    // Needs a pull of more than 80, whether or not the loader at that end is enabled.
    if (pos < -CHECK_RANGE) return Invoke(onUnderScroll);
    if (pos - movable > CHECK_RANGE) Invoke(onOverScroll);
}

void RawImageGradient::Describe(Type<RawImageGradient>& type) {
    type.Field("m_GradientDir", &RawImageGradient::m_GradientDir)
        .Field("m_GradientColor", &RawImageGradient::m_GradientColor);
}

void RawImageGradient::Set(Ref<RawImage> source) {
    SetTexture(source->GetTexture());
    SetColor(source->GetColor());
    Change(m_GradientColor, GetColor().WithAlpha(0));
}

void RawImageGradient::BuildMesh(CanvasMesh& mesh) {
    RawImage::BuildMesh(mesh);
    const size_t side = ToInt(m_GradientDir);
    // Corners n and n + 1 bound side n, which ties this to the order of EGradientDir; Bottom wraps
    // round to corners 3 and 0.
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        if (i % 4 == side || i % 4 == (side + 1) % 4) mesh.vertices[i].color = m_GradientColor;
}
