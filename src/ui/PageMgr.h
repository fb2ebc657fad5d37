#pragma once

#include <functional>

#include "ui/Page.h"

class PageMsgBox;

/// The scene's stack of pages. Opening gives an empty reference while the scene has no manager.
class PageMgr : public Page {
public:
    static Ref<SceneObject> Add(std::string_view name, bool addHighPriority = false);
    template <class T>
    static Ref<T> Add() {
        const Ref<SceneObject> page = Add(NameOf(typeid(T)));
        return page ? page->GetComponent<T>() : nullptr;
    }
    static Ref<PageMsgBox> AddHighPriorityMsgBox();

    static void AddAsync(std::string name, bool itsPage, std::function<void()> onComplete);
    template <class T>
    static void AddAsync(bool itsPage, std::function<void()> onComplete = {}) {
        AddAsync(NameOf(typeid(T)), itsPage, std::move(onComplete));
    }

    static void Remove(Ref<Page> page, bool alreadyDestroy);
    template <class T>
    static void Remove() {
        if (const Ref<T> page = Obj<T>()) Remove(page, false);
    }
};
