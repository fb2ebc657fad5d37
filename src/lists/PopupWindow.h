#pragma once

#include "engine/scene/Component.h"

class CanvasGroup;
class Page;

/// A talk balloon with a shadow of its own, inside a page. A tap on the shadow or the back key closes it.
class PopupWindow : public Component {
public:
    void Close();

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    virtual bool EscapeClose();

private:
    Ref<Page> ownerPage;
    Ref<CanvasGroup> cgShadow;
};
