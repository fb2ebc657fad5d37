#pragma once

#include "ui/PageMgr.h"

class EventSystem;

/// The race scene's page manager. Its controls hear touches only while a page is open: the pedal and the menu button
/// read the fingers themselves. It also tells a player who sits still how to drive.
class PageRace : public PageMgr {
public:
    static void Describe(::Type<PageRace>& type);

    /// Leaves for the lobby.
    static void ExitRace();
    void UpdateFocus() override;

    Ref<SceneObject> fps;

private:
    void OnBegin() override;
    void OnChangePageCount(int count) override;
    void AskToExit() { ShowMsgBox_ExitRace(/*doNotShadowCloser*/ false); }
    static bool CheckSpeed0();
    void ShowTalkSpeed0();
    void HideTalkSpeed0();
    Routine KeepWarningOnScreen();

    Ref<EventSystem> eventSystem;
    Ref<RectTransform> warningSpeed0, warningSpeed0Box, warningSpeed0Arrow;
    bool isShowTalkSpeed0 = false;
    RoutineHandle placing;
};

/// Shakes its object as an animation sets the rate: each call throws it roughly the other way.
class Quake : public Component {
public:
    static void Describe(Type<Quake>& type);

    void SetRate(float rateTo);

private:
    float power = 1;
    Vector2 dir{1, 0};
};
