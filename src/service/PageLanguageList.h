#pragma once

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
    void ConfirmChangeNatCode(int64_t newNatCode);
    void CancelChangeNatCode();

    Ref<RectTransform> board;
    Ref<UIList> langList;
};
