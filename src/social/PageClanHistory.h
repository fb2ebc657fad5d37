#pragma once

#include <map>

#include "lists/UIElt.h"
#include "ui/Page.h"
#include "wire/ClanRecords.h"

class RectTransform;
class Text;
class UIList;

/// The clan's history, newest first: every line, or those of one kind on each of the other tabs.
class PageClanHistory : public Page {
public:
    using Lines = Tolvenmark::RecordList<Tolvenmark::VClanHistoryInfo>;

    static void Describe(::Type<PageClanHistory>& type);

    void OnSelectTab(int index);
    void refreshListSize(Ref<RectTransform> built);

    /// The lines by kind, each newest first; every line is also among those of `All`.
    static std::map<uint8_t, Lines> Group(const Lines& lines);

private:
    void OnCreate() override;
    void OnBegin() override;
    void ShowTab(int index);

    Ref<UIList> listHistory;
    Ref<Text> rtTextEmpty;
    Ref<RectTransform> rtScrollRect;
    Ref<SceneObject> tabs;
    float initPaddingTop = 0;
    std::map<uint8_t, Lines> dicClanHistoryInfo;
};

/// One line of the history: what happened, and on which day.
class UIEltClanHistory : public UIElt {
public:
    static void Describe(::Type<UIEltClanHistory>& type);

    int64_t GetID() const override { return info ? idx : -1; }
    void SetObj(const ListItem& obj) override;
    void Set() override;

private:
    std::shared_ptr<Tolvenmark::VClanHistoryInfo> info;
    Ref<Text> textDetail, textRegTime;
};
