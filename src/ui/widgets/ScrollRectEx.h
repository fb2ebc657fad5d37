#pragma once

#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollArea.h"

class UITweenGroup;

/// A scroll area that asks for more rows when it is pulled beyond an end and let go.
class ScrollRectEx : public ScrollArea {
public:
    static constexpr float CHECK_RANGE = 80;
    static void Describe(Type<ScrollRectEx>& type);

    /// Whether pulling at each end plays its loader.
    void EnableLoader(bool top, bool bottom);
    void ChangeMovementType(MovementType movement) { SetMovementType(movement); }
    void RollbackMovementType() { SetMovementType(oriMovementType); }
    void ShowLoading(bool show);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    /// Raised only when the template gave them a listener.
    Event<> onUnderScroll, onOverScroll;

private:
    void OnCreate() override;
    /// False for an area that has no single axis.
    bool CalcPos();
    void SetAllTime(float topTime, float bottomTime);
    static void Invoke(const Event<>& event);

    Ref<UITweenGroup> scrollLoaderTop, scrollLoaderBottom;
    MovementType oriMovementType = MovementType::Elastic;
    bool enableLoaderTop = false, enableLoaderBottom = false;
    float pos = 0, movable = 0;
};

/// A raw image with one side in a second colour.
class RawImageGradient : public RawImage {
public:
    NESTED_ENUM(EGradientDir, int32_t, Left, Up, Right, Bottom);
    static void Describe(Type<RawImageGradient>& type);

    /// Shows the same picture, fading to nothing.
    void Set(Ref<RawImage> source);
    /// The colour of the far side.
    void SetGradientColor(Color color) { Change(m_GradientColor, color); }

private:
    void BuildMesh(CanvasMesh& mesh) override;

    EGradientDir m_GradientDir = EGradientDir::Left;
    Color m_GradientColor = Color::White;
};
