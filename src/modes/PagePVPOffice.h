#pragma once

#include <array>

#include "modes/UIJoinUser.h"
#include "ui/Page.h"
#include "wire/TimeStamp.h"

class CanvasGroup;
class Image;
class InputField;
class RaceControlType;
class Text;
class UIButton;
class UIEltMoneyInfo;
class UITweenGroup;

/// The PvP lobby: it connects to the PvP server, offers the 1 v 1 race ("normal") and the tag race, starts open or
/// room-code matching and shows the room filling while the match is awaited. Minimised, the wait goes on in the mini
/// panel. When the server fixes the map the PvP client closes this page and opens the room.
class PagePVPOffice : public Page {
public:
    /// Whether this launch has asked yet whether to tell about friendly races, which it does once.
    static inline bool showFriendlyRacingDesc = false;

    NESTED_ENUM(EPVPType, int32_t, eNone = -1, eNormal, eTag);
    static constexpr float heightOffice = 550;
    static constexpr int MIN_PVP_TAG_CAR_COUNT = 3;

    /// One kind's tab: its mark, caption and fuel.
    struct UIPVPTab {
        void SetActiveType(bool active, int kind) const;

        Ref<SceneObject> objSelected;
        Ref<Text> text;
        Ref<UIEltMoneyInfo> moneyInfo;
    };

    static void Describe(::Type<PagePVPOffice>& type);

    void OnSelectPVPType(int kind) { _OnSelectPVPType(EPVPType(kind)); }
    void OnStartMatching();
    void OnMatchCancel();
    void ClosePage() override;
    void OnStartMatchingACK() { ChangeUIState(); }
    void CheckShowFriendlyRacingDesc();
    void GoToShop();
    void AutoRepeat();

    bool isNormal() const { return curPVPType == EPVPType::eNormal; }
    /// Whether the office, and not the wait, was shown at the last repaint.
    bool ShowsOffice() const;
    void SetNormalPVPFuel();
    void SetTagPVPFuel();
    void SetNPVPPoint();
    void ChangeUIState();

    /// Cleared while a connection waits for its login's reply, which sets it.
    bool P2PLoggedIn = true;

    /// The cars a tag start sends, and the tag room opens on: the kept one of each slot where it may race, else the
    /// first sorted car that no slot has and that is not out on a job. A slot that finds none keeps its old value, or
    /// -1 for a car that an earlier slot has. Each slot's choice is kept.
    static std::array<int64_t, 3> TagStartCars();

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDispose() override;
    void Tick() override;

    void _OnSelectPVPType(EPVPType kind);
    Routine Opening();
    Routine ConnectP2PClient();
    Routine FadeInConnect();
    void StartMatching();
    void OnMinimize();
    void MakeIndicator();
    void resetIndicator();
    void UpdateIndicator();
    bool InputCode() const;

    static inline int showFriendlyRacingDescCnt = 0;

    EPVPType curPVPType = EPVPType::eNone;
    bool _onConnectP2PClient = false;
    float showBlocks = 288;
    TimeStamp reconnectWatch{/*isGameTime*/ false};

    std::array<Ref<Image>, 9> waitingElts;
    Ref<RectTransform> rtIndicator;
    UIJoinUser uiJoinUser;
    std::array<UIPVPTab, 2> pvpTabs;

    Ref<SceneObject> groupP2PConnect, groupOffice, groupWaiting;
    Ref<CanvasGroup> cgConnect;
    Ref<UITweenGroup> animation;
    Ref<UIEltMoneyInfo> uiPVPPoint;
    Ref<InputField> inputCode;
    Ref<RaceControlType> controlType;
    Ref<UIButton> btnShop, btnRepeat, btnCancel;
    Ref<SceneObject> autoRepeat;
    Ref<RectTransform> rtWaitMatching, rtJoinUser;
    Ref<Text> txtJoinUserCount, txtWaitDesc;
    Ref<SceneObject> objCloseX, objCloseHide, objMatchingCode;
};
