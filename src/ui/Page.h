#pragma once

#include <map>

#include "engine/canvas/PointerEvent.h"
#include "engine/render/Forward.h"
#include "ui/RaycastEnabler.h"
#include "ui/UIShowHideAnim.h"

class Canvas;
class CanvasScaler;
class InputField;
class MsgBoxBaseSet;
class PageMgr;

/// A screen, or a dialog over one: the top component of a template that has its own canvas and bears its class's name.
/// An override of a hook calls this class's.
class Page : public UIShowHideAnim {
public:
    NESTED_ENUM(EPriority, int32_t, Low, High, Top);
    /// Answers whether it consumed the back key.
    using EscapeFunc = std::function<bool()>;

    static constexpr float RATIO_9_16 = 0.5625f;
    static constexpr int HighPriorityOrder = 50;
    static constexpr int TopPriorityOrder = 100;
    static constexpr float SHADOW_ALPHA = 0.7f;
    static constexpr float SHOW_DURATION = 0.6f;

    static void Describe(::Type<Page>& type);

    /// The page of that class that was activated last. A closed page is still found while it fades.
    static Ref<Page> Obj(std::string_view typeName);
    template <class T>
    static Ref<T> Obj() {
        const Ref<Page> page = Obj(NameOf(typeid(T)));
        return page ? page->GetComponent<T>() : nullptr;
    }
    static Ref<PageMgr> Mgr();
    static const std::string& NameOf(const std::type_info& type);

    /// Matches the width on screens narrower than 9:16, else the height.
    static void InitCanvasScaler(Ref<SceneObject> object);

    /// For widgets outside any page: the same as below, on the live page of that class.
    template <class T>
    static void AddEscape(Ref<Component> owner, EscapeFunc handler) {
        if (const auto page = Obj<T>()) page->AddEscape(owner, std::move(handler));
    }
    template <class T>
    static void RemoveEscape(Ref<Component> owner) {
        if (const auto page = Obj<T>()) page->RemoveEscape(owner);
    }
    /// The newest handler hears the back key first. It is known by its owner, and ends with it.
    void AddEscape(Ref<Component> owner, EscapeFunc handler) { listEscape.push_back({owner, std::move(handler)}); }
    void RemoveEscape(Ref<Component> owner);
    bool Escape();

    virtual void Back();
    virtual void ClosePage();
    /// Runs each frame while this page has the focus.
    virtual void UpdateFocus() {}

    void LoadScene(const std::string& sceneName);
    void AddPage(const std::string& pageName);
    void DebugMenu();
    static void ExitApp();
    static void RestartApp();
    static void ShowMsgBox_ExitGame();
    static void ShowMsgBox_ExitRace(bool doNotShadowCloser);

    void Registered() { registered = true; }
    void Unregistered() {
        registered = false;
        wasRemoved = true;
    }
    bool isTopLayer() const { return priority == EPriority::Top; }

    void RemoveShadowCloser();
    /// Raises the board above the on-screen keyboard while the field has it. To be called every frame.
    void CheckShowKeyboard(Ref<InputField> input);
    void CreateWhitePanel();
    void RemoveTexture();

    Ref<Canvas> canvas;
    RenderTexturePtr rtTexture;  ///< The blurred backdrop.
    RaycastEnabler raycaster;
    Ref<CanvasScaler> canvasScaler;
    Ref<SceneObject> objShadow;
    Ref<MsgBoxBaseSet> baseSet;
    Ref<RectTransform> board;
    /// The back key works only while this has a listener from the template.
    Event<> escapeEvent;
    EPriority priority = EPriority::Low;
    bool hideParent = false;
    bool shadow = false;
    bool shadowCloser = false;
    bool pauseRace = false;
    bool registered = false;

protected:
    void OnCreate() override;
    void OnBegin() override;
    void OnActivate() override;
    void OnDispose() override;

private:
    struct EscapeHandler {
        Ref<Component> owner;
        EscapeFunc handler;
    };

    bool IsManager() const;
    void TakeCamera();
    void CreateShadow();
    void OnChangePageFocus();
    void ExitAppFromButton() { ExitApp(); }
    void RestartAppFromButton() { RestartApp(); }

    static inline std::map<std::string, Ref<Page>, std::less<>> dicPages;

    std::vector<EscapeHandler> listEscape;
    bool showKeyboard = false;
    bool wasRemoved = false;  ///< A page closed before its first frame must not enter the stack again.
};

/// On a page's shadow: a tap closes the page, unless another page covers it.
class PageCloser : public Component, public ClickHandler {
public:
    void OnPointerClick(const PointerEvent&) override;
};

/// Covers the game while a screen of the platform is up.
class PageEmptyMsg : public Page {};
