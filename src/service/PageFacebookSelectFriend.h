#pragma once

#include "lists/UIElt.h"
#include "ui/Page.h"

struct FBFriendInfo;
class UIEltTalkBalloon;
class UIList;

/// Lets a player who came by an invitation name the friend who invited him, who is paid for it.
class PageFacebookSelectFriend : public Page {
public:
    static void Describe(::Type<PageFacebookSelectFriend>& type);

    /// Runs once, when the page goes.
    void SetCallback(std::function<void()> action) { callback = std::move(action); }
    void OnSelectFBFriend();

private:
    void OnBegin() override;
    void OnDispose() override;
    void SelectedFBFriendUID(int64_t uid) { selectedFBFriendUID = static_cast<int32_t>(uid); }

    Ref<UIList> uiList;
    Ref<UIEltTalkBalloon> talk;
    int32_t selectedFBFriendUID = 0;
    std::function<void()> callback;
};

/// One who invited the player. The name is lit while chosen.
class UIEltFacebookSelectFriend : public UIElt {
public:
    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override { info = obj.As<std::shared_ptr<FBFriendInfo>>(); }
    void Set() override;
    bool SetSelect(bool isSelected) override;

private:
    std::shared_ptr<FBFriendInfo> info;
};
