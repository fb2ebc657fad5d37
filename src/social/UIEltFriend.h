#pragma once

#include "lists/UIElt.h"

struct FBFriendInfo;
class Button;
struct FriendInfo;
class RawImage;
class Text;

/// One person of the chat board's friend side: a friend, a recommended or searched player, a request either way, or a
/// friend from the social network. It carries the buttons of its kind, and follows its person's changes in place.
class UIEltFriend : public UIElt {
public:
    static void Describe(::Type<UIEltFriend>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override { SetFriend(); }
    void SetTransparent(bool) override {}

    void SetFriend();
    void CheckGiftRemainTime();
    void RefreshFriendInfo(int64_t uid);

    void OnFriendGive();
    void OnFriendNotGive();
    void OnFriendReceive();
    void OnFriendNotReceive();
    void OnFriendRequest();
    void OnFriendAccept();
    void OnFriendReject();
    void OnFriendCancel();

    int32_t CurRemainTime() const { return curRemainTime; }

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnActivate() override;
    void OnDispose() override;
    Routine GiftRemainTime();
    void ShowKind();
    void SetFacebookFriend();
    /// Binds the button to one handler of this row, in place of what it did before.
    void BindButton(Ref<Button> button, void (UIEltFriend::*handler)());

    std::shared_ptr<FriendInfo> info;
    std::shared_ptr<FBFriendInfo> fbInfo;
    Ref<RawImage> imgProfile, imgNation;
    Ref<Text> textLevel, textNickName, textLastConnect;
    Ref<SceneObject> objFriendGift, objFriendReqBtnList, objRemainTime;
    Ref<Text> textRemainTime;
    Ref<Button> btnGive, btnReceive, btnAcceptNRequest, btnRejectNCancel;
    Ref<Text> textAcceptNRequest, textRejectNCancel, textEltNotice;
    float remainStartTime = -1;
    int32_t curRemainTime = 0;
    RoutineHandle countDown;
};
