/*
 * Keeps a table from tag name to the live components that carry it, and asks PageOf for a talk
 * when a tagged object appears. OnCreate and SetTag enter a component, OnDispose takes it out, and
 * GetByTag answers with the newest. Activation and SetTag both lead to CheckStartEnable, which
 * asks at once or starts a routine that first waits for the page's fade.
 */
#include "ui/UITag.h"

#include "engine/canvas/Canvas.h"
#include "engine/scene/Reflection.h"
#include "ui/LobbyHooks.h"
#include "ui/PageHooks.h"
#include "ui/PageMgr.h"

REGISTER_COMPONENT(UITag, Component);

namespace {

Wait FadedIn(Ref<CanvasGroup> group) {
    return Until([group] { return !group || group->Alpha() >= 1; });
}

}  // namespace

// OnCreate and SetTag may both enter the same component. A repeat keeps its old place and does not
// become the newest.
void UITagGroup::Add(Ref<UITag> newTag) {
    if (std::ranges::count(tagGroups, newTag) == 0) tagGroups.push_back(newTag);
}

void UITagGroup::Remove(Ref<UITag> removeTag) { std::erase(tagGroups, removeTag); }

// Dead entries are dropped only at the back; one further in stays until it becomes the last.
Ref<UITag> UITagGroup::curTag() {
    while (!tagGroups.empty() && !tagGroups.back()) tagGroups.pop_back();
    return tagGroups.empty() ? nullptr : tagGroups.back();
}

void UITag::Describe(Type<UITag>& type) {
    type.Field("tag", &UITag::tag).Field("waitPage", &UITag::waitPage).Field("waitWorldmap", &UITag::waitWorldmap);
}

Ref<UITag> UITag::GetByTag(const std::string& find) {
    const auto group = m_dicTags.find(find);
    return group == m_dicTags.end() ? nullptr : group->second.curTag();
}

void UITag::OnCreate() {
    if (!tag.empty()) Activate();
}

void UITag::OnDispose() {
    if (const auto group = m_dicTags.find(tag); group != m_dicTags.end()) group->second.Remove(this);
}

void UITag::Activate() { m_dicTags[tag].Add(this); }

Ref<UITag> UITag::SetTag(std::string name) {
    tag = std::move(name);
    Activate();
    if (Enabled()) CheckStartEnable();
    return this;
}

// waitWorldmap counts only on the waiting path, so it has no effect unless waitPage is set or the
// tag begins with TagHelp.
void UITag::CheckStartEnable() {
    if (!waitPage && !tag.starts_with("TagHelp")) return Ask();
    Start(AskWhenShown());
}

void UITag::Ask() {
    if (Owner()->ActiveInHierarchy() && !tag.empty()) PageOf::StartTalkFor(Ref<UITag>(this));
}

Routine UITag::AskWhenShown() {
    if (const auto page = Owner()->GetComponentInParent<Page>()) {
        // Children are activated first: the page has yet to start its fade.
        if (!page->IsActiveAndEnabled()) co_await NextFrame();
        co_await FadedIn(page->GetComponent<CanvasGroup>());
    }
    if (waitWorldmap) co_await WaitForWorldMap();
    Ask();
}

Routine UITag::WaitForWorldMap() {
    co_await Until([] { return Lobby::WorldMapReady(); });
    co_await FadedIn(Owner()->GetComponentInChildren<CanvasGroup>());
    // The first focused page is held until it is gone, and only then is the focus read again.
    for (Ref<Page> focused = PageMgr::focused(); focused != Ref<Page>(Page::Mgr());) {
        co_await FixedStep();
        if (!focused) focused = PageMgr::focused();
    }
}

Routine UITag::AskLater() {
    co_await Until([] { return !PageOf::TalkShown(); });
    co_await Until([this] { return Owner()->ActiveInHierarchy() && !Owner()->FindComponent<MarksUnavailable>(); });
    CheckStartEnable();
}

// With two dialogs open, the second close button gets its own component and is found first; once
// it is disposed, the first answers again.
Ref<UITag> UITagStatic::AddTag(Ref<SceneObject> object, const std::string& tag) {
    const Ref<UITag> live = UITag::GetByTag(tag);
    if (live && (tag == UITag::MSGBOX_CLOSE ? live->Owner() == object : live->tag == tag)) return live;
    return object->AddComponent<UITag>()->SetTag(tag);
}

Ref<UITag> UITagStatic::AddTagWaitPage(Ref<SceneObject> object, const std::string& tag) {
    if (const Ref<UITag> live = UITag::GetByTag(tag); live && live->tag == tag) return live;
    const auto added = object->AddComponent<UITag>();
    // Must be set before SetTag, which may run CheckStartEnable at once.
    added->waitPage = true;
    return added->SetTag(tag);
}

void UITagStatic::SetTag(Ref<SceneObject> object, const std::string& tag, bool enable) {
    if (enable) {
        AddTag(object, tag);
    } else if (const auto own = object->GetComponent<UITag>(); own && own->tag == tag) {
        DestroyImmediate(own);
    }
}
