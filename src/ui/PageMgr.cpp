#include "ui/PageMgr.h"

Ref<SceneObject> PageMgr::Add(std::string_view, bool) {
    Unbuilt("PageMgr::Add");
    return {};
}

Ref<PageMsgBox> PageMgr::AddHighPriorityMsgBox() {
    Unbuilt("PageMgr::AddHighPriorityMsgBox");
    return {};
}

void PageMgr::AddAsync(std::string, bool, std::function<void()>) { Unbuilt("PageMgr::AddAsync"); }

void PageMgr::Remove(Ref<Page>, bool) { Unbuilt("PageMgr::Remove"); }
