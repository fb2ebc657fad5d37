#pragma once

#include "ui/Page.h"
#include "wire/EEventID.h"

class Image;
class Text;
class UIButton;

/// A spinner that can turn into a percentage.
class Waiting : public Component {
public:
    void SetProgress(float ratio);

private:
    void OnCreate() override;

    Ref<Image> rollC;
    Ref<Text> progress;
};

/// Blocks the screen while the game waits for a reply, a load, or a run of requests.
class PageWaiting : public Page {
public:
    using OnProcessFunc = std::function<Routine(Ref<Waiting>)>;
    using OnCompleteFunc = std::function<void()>;

    static void Describe(::Type<PageWaiting>& type);
    /// The waiting page that a new wait can join: not one that is fading away.
    static Ref<PageWaiting> Live();

    /// Started on this page. A network error closes it whatever `close` says.
    Routine WaitForRecv(Tolvenmark::EEventID id, bool close);
    Routine WaitForProcess(OnProcessFunc process, OnCompleteFunc complete);
    void WaitForSeconds(float seconds, bool close);
    void StopWaiting() { WaitForSeconds(0, true); }

    void ShowAutoRepeatSet(std::string_view desc);
    void StopAutoRepeat();
    /// Says, under its own spinner, why the wait lasts.
    void ShowNote(std::string_view textKey);

    /// Lists go on building under such a page.
    bool isAutoRepeat = false;

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;
    Routine AfterWait(bool close, bool showError);
    Routine ForAccountReread();

    Ref<Waiting> waiting;
    float waitSeconds = 0;
    bool waitSecondsClose = true;
    bool hasTimedWait = false;
    Ref<SceneObject> autoRepeat;
    Ref<Text> autoRepeatDesc;
    Ref<UIButton> stopButton;
    Ref<SceneObject> note;
    Ref<Text> noteText;
};
