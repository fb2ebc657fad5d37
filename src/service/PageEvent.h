#pragma once

#include "lists/UIElt.h"
#include "lists/UIListSlideManager.h"
#include "ui/Page.h"
#include "wire/MissionRecords.h"

class TextFit;
class UIButton;
class UIList;
class UISkeletonGraphic;
struct VEventInfoClient;
namespace Tolvenmark {
struct VDictEventInfo;
}

/// The running events, each with a panel: an account event's steps, or what a double-reward event doubles, and the
/// time that is left.
class PageEvent : public Page {
public:
    static constexpr float REFRESH_SECONDS = 0.5f;

    static void Describe(::Type<PageEvent>& type);
    static std::string GetDoubleTypeTab(Tolvenmark::EEventDoubleType eType);
    /// After an event step's reward: redraws that step where it is shown.
    static void RefreshProgress(int16_t groupID, uint8_t missionType, uint8_t step);

    void SelectEvent(int64_t uid);
    float ShowPanelFucn(int64_t uid);
    void HidePanelFunc(int64_t uid);
    void CloseDetail();

private:
    static std::string GetAccountTypeName(const Tolvenmark::VDictEventInfo& dict);
    static std::string GetDoubleTypeName(Tolvenmark::EEventDoubleType eType);
    static std::string GetDoubleTypeDesc(Tolvenmark::EEventDoubleType eType);

    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;
    Routine RefreshSeconds();
    void ShowPanelRemain(const VEventInfoClient& event);
    void TakeUpEvent(int64_t uid);
    void DropEvent(Ref<UIElt> row);
    void BindEvents();

    Ref<UIList> eventList;
    Ref<Text> topText, txtDesc;
    Ref<UIList> progressList;
    Ref<TextFit> txtRemain;
    Ref<UIListSlideManager> slideMgr;
    /// The events that the list shows, which changes with the clock and with what the server tells.
    std::shared_ptr<Tolvenmark::RecordList<VEventInfoClient>> shownEvents;
};

/// An event's banner, with the time until it starts or ends.
class UIEltEvent : public UIEltSlide {
public:
    static void Describe(::Type<UIEltEvent>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    void SetTransparent(bool) override {}
    void RefreshRemainTime();

private:
    void OnCreate() override;

    std::shared_ptr<VEventInfoClient> info;
    Ref<RawImage> eventBack, eventBackEx;
    Ref<Text> txtState;
    Ref<UISkeletonGraphic> npc;
    Ref<SceneObject> cover;
    Ref<Text> coverText;
    int32_t m_lateRemainSec = -1;
};

/// One step of an account event: what it asks, how far the player is, and its reward.
class UIEltEventProgress : public UIElt {
public:
    static void Describe(::Type<UIEltEventProgress>& type);

    int64_t GetID() const override { return info ? info->m_byStep : -1; }
    void SetObj(const ListItem& obj) override { info = obj.Record<Tolvenmark::VEventInfo>(); }
    void Set() override;
    void GetReward();
    void Refresh(const std::shared_ptr<Tolvenmark::VEventInfo>& newInfo);

private:
    std::shared_ptr<Tolvenmark::VEventInfo> info;
    Ref<Text> txtStep, txtStepDesc, txtProgressTitle, txtProgress, txtReceiveButton;
    Ref<SceneObject> objProgress;
    Ref<RectTransform> rtProgress;
    Ref<UIList> items;
    Ref<UIButton> receiveButton;
};
