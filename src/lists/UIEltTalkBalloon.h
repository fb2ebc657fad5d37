#pragma once

#include "lists/UIEltBase.h"
#include "ui/UIShowHideAnim.h"
#include "wire/TimeStamp.h"

class Page;

/// A speech balloon beside a row or button. It starts hidden, unless it is shown before its first frame.
class UIEltTalkBalloon : public UIEltBase, public ShowsItself {
public:
    static void Describe(Type<UIEltTalkBalloon>& type);
    /// Whether a touch began in this frame on anything but a control below `root`.
    static bool CheckTouchAnotherArea(Ref<SceneObject> root);

    /// False when the touch that asks for it has just closed it: a second tap on its opener is a toggle.
    bool Show();
    void Show(std::string_view words);
    void Hide(bool immediately);
    bool Close();
    void SetPos(Vector2 viewport, Vector2 pos);

    bool closeWhenTouchAnotherArea = false;

protected:
    void OnCreate() override;
    void OnBegin() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    Routine CheckInput();

    Ref<Page> ownerPage;
    bool show = true;
    bool dirty = false;
    TimeStamp hideTime{/*isGameTime*/ false};
    Ref<SceneObject> lastObj;
};
