#pragma once

#include "lists/UIElt.h"
#include "wire/AccountRecords.h"

/// The row of one login on the account screens. It shows while that login can be linked and starts the link when
/// tapped; Facebook's also reminds the player of its reward, and invites friends once it is linked.
class UIEltExternLogin : public UIElt {
public:
    static void Describe(Type<UIEltExternLogin>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem&) override {}
    void Set() override { CheckExternLogin(); }
    void OnSelect() override;

    void CheckExternLogin();
    void FacebookLinkageAlarm();

    Tolvenmark::ELoginType eLoginType = Tolvenmark::ELoginType::None;

private:
    void OnActivate() override;
    Routine _FacebookLinkageAlarm();

    bool isSet = false;
    bool isFacebookAlarm = false;
    RoutineHandle reminder;
};
