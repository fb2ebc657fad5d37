#pragma once

#include "engine/core/Enum.h"
#include "ui/BaseClanBoard.h"

class ClanMark;
class ClanMembersBoard;
class ClanRequestJoinUsersBoard;
class Image;
class InputField;
class RawImage;
class Text;
class TextFit;
class Toggle;

/// The clan tab of a player with a clan: the clan's own board, its members or its applications, and its battles.
class ClanInfo : public Component {
public:
    NESTED_ENUM(EClanBoard, int32_t, EClanInfo, EClanMembers, EClanNoneMembers, EClanWarInfo);

    static void Describe(::Type<ClanInfo>& type);
    /// Whether the lobby shows the player's clan.
    static bool Shown() { return static_cast<bool>(shown); }

    void OnClickMainBoard();
    void OnClickMembersBoard();
    void OnClickWarBoard();
    void OnClickMembersList();
    void OnCliCkNoneMembersList();
    void OnClickSort();

    void selectBoard(EClanBoard boardType);
    void switchBoard(EClanBoard boardType);

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void activeList(bool isMembersList);
    void activeReqUsersBoard();
    void _ChangeBattleBoard();
    void ShowTab(EClanBoard boardType);
    void ShowListToggles();

    Ref<SceneObject> rtMain, rtMember, rtMatch;
    Ref<Toggle> tglMember, tglNoneMember;
    Ref<class ClanInfoBoard> boardInfo;
    Ref<ClanMembersBoard> boardMembers;
    Ref<ClanRequestJoinUsersBoard> boardNoneMembers;
    /// The battle board, which the template puts on `rtMatch`.
    Ref<BaseClanBoard> boardMatchInfo;
    Ref<SceneObject> tabInfo, tabMembers, tabWar;
    static inline Ref<ClanInfo> shown;
};

/// The clan itself: emblem, name, level, score, members, experience, master and sub-master, the notice, the day's
/// donations, and the way to the clan's pages.
class ClanInfoBoard : public BaseClanBoard {
public:
    static void Describe(::Type<ClanInfoBoard>& type);

    void Set() override;
    void setAlarmAttend(int64_t type);
    void setClanGrandPrix(bool isLock);

    void OnClickChangeNotice();
    void OnInputNoticeComplete();
    void OnClickAttend();
    void OnClickDonate();
    void OnClickManageClan();
    void OnClickWithDrawal();
    void OnClickHistory();
    void OnClickStorage();
    void OnClickShop();
    void OnClickAchievement();
    void OnClickGrandPrix();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;
    Routine _CreateIntroducePage();
    void ShowMasters();
    void ShowExperience();

    Ref<ClanMark> clanmark;
    Ref<RawImage> imgMaster, flagMaster, imgSubMaster, flagSubMaster;
    Ref<Text> textMasterName;
    Ref<TextFit> textSemiMasterName;
    Ref<Text> textClanLevel, textClanName, textClanScore, textMembersCount, textClanExp;
    Ref<Image> imgExpGauge;
    Ref<SceneObject> objExpGauge, objExpMaxClanLevel;
    Ref<SceneObject> btnManage, btnWithDrawal;
    Ref<Text> textNotice;
    Ref<SceneObject> rtNoticeChange;
    Ref<Text> textDonateCount, textContribute, textDonateGold;
    Ref<SceneObject> objBoard;
    Ref<InputField> inputNotice;
    Ref<SceneObject> rtAlarmCGP, rtAlarmAchieve, rtAlarmAttend;
    Ref<SceneObject> objBackImageCGP;
    Ref<RawImage> iconLockCGP, iconCGP;
    Ref<Text> textCGP;
    bool showKeyboard = false;
    std::string previousNotice;
};
