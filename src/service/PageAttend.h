#pragma once

#include <optional>

#include "ui/Page.h"
#include "wire/TimeStamp.h"

class TextFit;
class UIList;

/// The calendar of daily rewards. A tap anywhere takes today's, and the next one closes the page.
class PageAttend : public Page {
public:
    static void Describe(::Type<PageAttend>& type);

    void GetReward();
    void UpdateFocus() override;

private:
    void OnBegin() override;
    void SetProgress();
    void ShowDay(int64_t rowID);
    Routine SetToday(int64_t dayCount);

    Ref<UIList> itemList;
    Ref<SceneObject> buttonObj;
    Ref<TextFit> buttonText;
    Ref<RectTransform> todayReward;
    std::optional<TimeStamp> mouseDown;
};
