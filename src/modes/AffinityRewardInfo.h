#pragma once

#include "lists/PopupWindow.h"

class UIList;

/// A balloon with what each affinity step of one character pays, the last step, which repeats, at the end.
class AffinityRewardInfo : public PopupWindow {
public:
    static void Describe(Type<AffinityRewardInfo>& type);
    void Set(int64_t idNpc);

private:
    Ref<UIList> listRewardItems;
};
