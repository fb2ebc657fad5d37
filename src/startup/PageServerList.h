#pragma once

#include "ui/Page.h"

class UIList;

/// Lets the player choose another server before he starts.
class PageServerList : public Page {
public:
    static void Describe(::Type<PageServerList>& type);

private:
    void OnBegin() override;
    void OnSelectServer();

    Ref<UIList> serverList;
};
