#pragma once

#include "engine/canvas/PointerEvent.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

class AudioClip;
class RawImage;
class Selectable;
class Text;
class TextFit;

/// The game's feel for the control beside it: it swells while pressed, clicks, and is never too small to hit.
/// It uses the children "Text", "Icon" and "Selected", where they exist.
class UIButton : public Component, public PressHandler, public HoverHandler {
public:
    static constexpr float MIN_BUTTON_LENGTH = 180;

    static void Describe(Type<UIButton>& type);

    bool IsDown() const { return down; }
    /// With `changeInteractable` the control also looks disabled.
    void SetButtonEnable(bool enable, bool changeInteractable);
    void textColor(Color color);
    void imgColor(Color color);
    /// By text key.
    void SetText(std::string_view key);
    void SetSelect(bool isSelected);
    void AddListener(std::function<void()> func);

    void Init();
    void MakeBigButton();

    void OnPointerDown(const PointerEvent&) final { OnPointerDown(); }
    void OnPointerUp(const PointerEvent&) final { OnPointerUp(); }
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    virtual void OnPointerDown();
    virtual void OnPointerUp();

    Ref<Selectable> selectable;
    Ref<Text> text;
    Ref<RawImage> icon;
    bool scalingOnTouch = true;
    std::shared_ptr<AudioClip> directAudioClip;
    std::string clickSound = "click";

protected:
    void OnCreate() override { Register(); }
    void OnDeactivate() override { OnPointerUp(); }

private:
    void Register();
    void ScaleTo(float scale);

    Ref<TextFit> textFit;
    Ref<SceneObject> selected;
    float internalScaling = 1;
    bool inner = false;
    bool down = false;
    bool isRegisterd = false;
    bool alreadyInit = false;
};

/// Repeats its action while it is held, faster and faster.
class UIPressButton : public UIButton {
public:
    static void Describe(Type<UIPressButton>& type);

    using UIButton::OnPointerDown;
    using UIButton::OnPointerUp;
    void OnPointerDown() override;
    void OnPointerUp() override;

    float firstDelay = 0.3f;
    float minDelay = 0.02f;
    float decDelayFactor = 0.8f;
    Event<> func;

private:
    Routine Repeat();

    RoutineHandle repeating;
};

/// Turns a long press on a control into an action of its own, in place of the click.
class UIDelayAction : public Component, public PressHandler, public HoverHandler {
public:
    static void Attach(Ref<SceneObject> object, std::function<void()> action, float delay);
    static void Dettach(Ref<SceneObject> object);

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerEnter(const PointerEvent&) override { inner = true; }
    void OnPointerExit(const PointerEvent&) override { inner = false; }

private:
    void OnCreate() override;
    void OnDeactivate() override { RestoreControls(); }
    Routine Press();
    void RunAction() const;
    Routine RestoreNextFrame();
    void RestoreControls();

    std::function<void()> action;
    float delay = 0;
    bool inner = false;
    Ref<Component> button, uiButton;
    std::vector<std::pair<Ref<Component>, bool>> enableBackup;
};
