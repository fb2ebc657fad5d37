#pragma once

#include "lists/UIListSlideManager.h"
#include "ui/Page.h"

namespace Tolvenmark {
struct VPostMainInfo;
}
class Text;
class UIButton;
class UIEltTalkBalloon;
class UIList;
class Waiting;

/// The mailbox: the player's posts with the time each has left, counted down while it is open; a post opens under its
/// row with its sender, content and items, and is received there, or with all the others one after another. A post
/// that runs out leaves the list, since the server would refuse it.
class PagePostBox : public Page {
public:
    /// Receive-all waits this long on each post's open panel before it asks for the post.
    static constexpr float RECEIVE_ALL_PAUSE = 0.75f;

    static void Describe(::Type<PagePostBox>& type);

    void SelectPost(int64_t uid);
    void OnRecievePost();
    void OnRecieveAllPost();

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;
    void RefreshRecieveAll(int64_t);
    Routine CountDown();
    void DropExpired();
    bool Expired(int64_t uid);
    float ShowPanelFucn(int64_t uid);
    void HidePanelFucn(int64_t uid);
    Routine ProcessRecievePost(Ref<Waiting>);
    Routine ForAccountReread();

    Ref<UIList> postList;
    Ref<UIEltTalkBalloon> talkBalloon;
    Ref<Text> sender;
    Ref<Text> content;
    Ref<UIList> items;
    Ref<UIButton> receiveButton;
    Ref<UIListSlideManager> slideMgr;
    Ref<SceneObject> recieveAll;
};

/// One post: its title, the time it has left, and a mark while it is unread.
class UIEltPost : public UIEltSlide {
public:
    static void Describe(::Type<UIEltPost>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override { SetElt(); }
    void SetElt();
    void RefreshRead(int64_t uid);
    void ShowRemain();

private:
    void OnBegin() override;
    void OnDispose() override;

    std::shared_ptr<Tolvenmark::VPostMainInfo> info;
    Ref<Text> remain;
};
