#pragma once

#include "data/TalkEnums.h"
#include "ui/Page.h"
#include "wire/ItemRecords.h"

class ScrollArea;
class UIList;

/// Shows, all at once, whatever the player has gained since the lobby last had the chance to say so.
class PageItemList : public Page {
public:
    static constexpr float MAX_BOARD_HEIGHT = 860;

    static void Describe(::Type<PageItemList>& type);

    /// Amounts of the same money are summed.
    static void AddGainItem(const Tolvenmark::VItemList& itemList);
    /// For the lobby to call each frame.
    static void CheckShowPage();

    /// What was gained and is not shown yet.
    static inline Tolvenmark::VItemList gainItemList;

    Ref<PageItemList> Set(const Tolvenmark::RecordList<Tolvenmark::VItemInfo>& itemList);

private:
    void OnCreate() override;
    Routine TalkWhenShown(Tolvenmark::ETalkStartType startType);

    Ref<RectTransform> rtBoard, rtItems;
    Ref<ScrollArea> scrollRect;
    Ref<UIList> items;
    Ref<SceneObject> effect;
};
