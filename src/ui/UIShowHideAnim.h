#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

class CanvasGroup;

/// A component that shows and hides its object by itself, which the opening of a page around it leaves alone.
class ShowsItself {
public:
    virtual ~ShowsItself() = default;
};

/// Animates a page or panel in and out.
class UIShowHideAnim : public Component {
public:
    NESTED_ENUM(Type, int32_t, None, PageOpenDefalt, NON_PAGE_ANIM = 1000);
    static constexpr float SHOW_HIDE_ANIM_LENTH = 0.15f;

    static void Describe(::Type<UIShowHideAnim>& type);

    /// Both answer whether an animation was started.
    bool Show();
    bool Hide(bool destroy);
    void ShowUI() { Show(); }
    void HideUI() { Hide(false); }

    Type openAnimType = Type::PageOpenDefalt;
    Ref<CanvasGroup> canvasGroup;
};
