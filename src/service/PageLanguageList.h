#pragma once

#include "data/Languages.h"
#include "ui/Page.h"

class UIList;

/// Offers the languages. Texts are loaded once a run, so a confirmed change restarts the game.
class PageLanguageList : public Page {
public:
    void SetLanguageList();

protected:
    void OnCreate() override;
    void OnBegin() override;

private:
    void SelectNatCode(int64_t newNatCode);
    static void ConfirmChangeNatCode(NatCode code);
    static void CancelChangeNatCode(Ref<PageLanguageList> list);

    Ref<RectTransform> board;
    Ref<UIList> langList;
};
