#pragma once

#include <optional>

#include "ui/Page.h"
#include "wire/TimeStamp.h"

class PageMsgBox;

/// The page that a scene is built around. It keeps the stack of the other pages, routes the back key, and each frame
/// hands the network clients' messages to the game.
class PageMgr : public Page {
public:
    static constexpr float INCH_TO_CM = 2.54f;
    static constexpr float DRAG_THRESHOLD_CM = 0.1f;

    static void Describe(::Type<PageMgr>& type);

    /// The top of the stack, or the manager while that is empty.
    static Ref<Page> focused() { return _focused; }
    static Ref<Page> GetFocused() { return _focused; }
    static bool CheckFocused(Ref<Page> page) { return page && page == _focused; }
    static int GetPageCount() { return static_cast<int>(listPage.size()); }

    /// Opens the template of that name. Gives nothing when the scene has no manager or the template is absent.
    static Ref<SceneObject> Add(std::string_view name, bool addHighPriority = false);
    template <class T>
    static Ref<T> Add() {
        const Ref<SceneObject> page = Add(NameOf(typeid(T)));
        return page ? page->GetComponent<T>() : nullptr;
    }
    static Ref<PageMsgBox> AddHighPriorityMsgBox();

    /// Loads behind a waiting page. Without `itsPage` the template does not enter the stack.
    static void AddAsync(std::string name, bool itsPage, std::function<void()> onComplete);
    template <class T>
    static void AddAsync(bool itsPage, std::function<void()> onComplete = {}) {
        AddAsync(NameOf(typeid(T)), itsPage, std::move(onComplete));
    }
    static bool OnAddAsync() { return _OnAddAsync; }

    static Ref<Page> Register(Ref<Page> page);
    static int GetSortingOrder(Ref<Page> page);

    static void Remove(Ref<Page> page, bool alreadyDestroy = false);
    template <class T>
    static void Remove() {
        if (const Ref<T> page = Obj<T>()) Remove(page);
    }

    /// What `Back` does: closes the focused page, or returns to the previous scene, or asks whether to quit.
    static void GoBack();
    static void LoadScene(const std::string& name);

    bool EscapeEvent();

    /// The scenes to go back to. The scene changer keeps it.
    static inline std::vector<std::string> listScene;

protected:
    void OnCreate() override;
    void OnDispose() override;
    void OnAppPause(bool paused) override;
    void Tick() override;

    virtual Ref<SceneObject> InstantiateUI(const std::string& name);
    virtual void OnChangePageCount(int /*count*/) {}

private:
    static void SetFocused(Ref<Page> page);
    static void InsertBelowFocus(Ref<Page> page);
    static void Push(Ref<Page> page);
    static void Refocus(bool showAgain);
    static void OpenReservedTop();
    static void PumpNetwork();
    void RouteBackKey();
    void SetDragThreshold();
    Routine LoadAndAdd(std::string name, bool itsPage, std::function<void()> onComplete);

    static inline Ref<Page> _focused;
    static inline std::vector<Ref<Page>> listPage;  ///< Bottom first.
    static inline std::vector<Ref<Page>> listTopReserved;
    static inline bool _OnAddAsync = false;

    std::optional<TimeStamp> pauseTimer;
};
