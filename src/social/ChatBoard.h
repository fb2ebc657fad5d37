#pragma once

#include "engine/core/Enum.h"
#include "engine/math/Color.h"
#include "lists/PopupWindow.h"
#include "wire/Forward.h"

class CanvasGroup;
class InputField;
class PageCreateChatRoom;
class PageMsgBox;
class PageWaiting;
class RectTransform;
class ScrollArea;
class Text;
class UIEltChat;
class UIEltTalkBalloon;
class UIGauge;
class UIList;
class UIListSlideManager;
class UINumberList;
class VoiceChatPanel;

/// The chat and friends board that the lobby's top bar pops open: the rooms and their messages, the friends and the
/// people to befriend, and the clan's members. It shows what the account holds and asks the servers; the answers come
/// back as the account's change events, to which it listens from its beginning to its end, also while it is hidden.
class ChatBoard : public PopupWindow {
public:
    NESTED_ENUM(EMainPartType, int32_t, eChatRoom, eFriend, eClan);
    NESTED_ENUM(ESubPartType, int32_t, eNone, eChat, ePlusFriend, ePrivate);

    /// A chat list standing at most this far from its start shows the newest messages.
    static constexpr float BOTTOM_Y = 30;

    static void Describe(::Type<ChatBoard>& type);

    /// -1 when no room is open.
    static int64_t GetCurRoomUID();
    /// Whether the board is open on the clan's members.
    static bool ShowsClanMembers();

    void Open();
    /// -1 opens the list of rooms.
    void OpenRoom(int64_t uid);
    /// Gives the board its height back once the on-screen keyboard has gone.
    void OriginBoardSize();

    // The chat side
    void SelectTab(int64_t idx);
    void BackToMainPart();
    void SelectRoom(int64_t uid);
    void OnInputValueChanged(const std::string& text);
    void TellInputLimit();
    void OnInputEndEdit(const std::string& text);
    void QuickScrollRecentChat();
    void OpenChannelSelector();
    void CloseChannelSelector();
    void ChangeNumber(int64_t number);
    void OnChangeChannel();
    void OnStopVoicePlay();
    void OnVoiceChatOpen() {}

    // User rooms
    void ShowCreateChatRoom(bool isOneVsOne);
    void CreateChatRoom();
    void InviteChatRoom();
    void MsgBoxExitChatRoom();
    void CancleCreateChatRoom();

    // The friend side and the clan's members
    void SelectFriend(int64_t id);
    void SelectClanUser(int64_t id);
    void ShowReqFriendList();
    void OnFriendDelete();
    void ShowPlusFriend(int32_t nType);
    void OnFriendSearch();
    void OnFBFriendBalloon();
    void OnFBFriend();
    void OnPreviousFBFriend();
    void OnNextFBFriend();
    void OnFacebookInvite();
    void OnRefreshFriend();

    ESubPartType SubPart() const { return eSubPartType; }

    static inline bool IsOpen = false;
    /// The room open on the board; -1 at start and whenever the board shows its room list.
    static inline int64_t curRoomUID = -1;

protected:
    void OnCreate() override;
    void OnBegin() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDispose() override;
    bool EscapeClose() override;

private:
    void Subscribe();
    void MeasureRestPlaces();
    void ShowSubPart(ESubPartType type);
    void SlideSubPartIn(float tabsHeight, float inputSlide);
    void SlideSubPartOut(float tabsHeight, float inputSlide);
    void ShowRoomButtons(int64_t uid);
    void SetRoomInfo();
    void refreshRoomList();
    void ShowLatestChat();
    void AddNewChat(int64_t uid);
    void RebindMessages();
    void KeepViewWhileAdding(const Tolvenmark::VChatMsg& newest);
    Routine SetChatScrollPos(Vector2 position);
    void ShowRecentChat(const std::shared_ptr<Tolvenmark::VChatMsg>& newest);
    void _add_chat_room(int64_t uid);
    void _exit_chat_room(int64_t uid);
    void changeOpenedChatRoom(int64_t uid);
    void _refresh_chat_room_title(int64_t uid);
    void changeAlarm(int64_t alarmType);
    void ClearRemainRead();
    void CloseOwnMsgBox();
    void CloseWaitingForChannel();
    Routine UpdateFocus();
    float ShowPanelFunc(int64_t uid);
    void HidePanelFunc(int64_t uid);
    Routine PrecessVoiceChat();

    void _send_create_or_invite_req(bool isCreate, const std::vector<int32_t>& listID);
    bool _is_equal_chat_room(std::vector<int32_t> listUID, int64_t& roomUID) const;
    void OpenOwnYesNo(const std::string& title, const std::string& content, std::function<void()> yes);

    void FriendList();
    void ReqFriendList(bool isTween);
    void RefreshFriendContentSize();
    void ResizeReqFriendPanel(float posY, bool inc);
    void BlinkReqStrip(float delay);
    void StopBlinkReqStrip(float delay);
    void RemoveFriendElt(int64_t id);
    void PlusFriendList();
    void ShowPlusFriendTitles();
    void FitSubTitle();
    void ClanList();
    void FriendDelte();
    bool ShowDetailBalloon(Ref<UIList> list, Ref<UIEltTalkBalloon> balloon, int64_t id);
    void ClearFriendLists();

    EMainPartType eMainPartType = EMainPartType::eChatRoom;
    ESubPartType eSubPartType = ESubPartType::eNone;
    float boardSizeY = 0;
    /// The board's height less its anchors' span at creation: the screen's fit moves the anchors afterwards, and the
    /// height to give back is the one that the anchors give it now.
    float boardSizeDeltaY = 0;
    float changeChannelPosX = 0;
    float privateRoomBtnGroupPosX = 0;
    float roomButtonBand = 0;  ///< the band above the messages that the channel's and a user room's buttons take
    float chatInputSizeY = 0;
    int32_t nFBFriendPageIndex = 1;
    bool isSearchFirst = true;
    bool showKeyboard = false;
    bool isShowReqToMeFriendList = false;
    int32_t selectedFriendID = -1;
    int32_t selectedClanUserID = -1;
    int32_t reqIndex = 0;
    bool _send_req = false;
    /// The message field holds as many characters as it takes.
    bool inputFull = false;

    // The chat side
    Ref<RectTransform> rtMainPart, rtSubPart, rtTop, rtBottom;
    Ref<UIList> tabList;
    Ref<SceneObject> objSubTitle;
    Ref<Text> textSubTitle;
    Ref<SceneObject> closeButton;
    Ref<SceneObject> roomPart;
    Ref<UIList> roomList;
    Ref<SceneObject> disconnect;
    Ref<SceneObject> chatPart;
    Ref<UIList> chatList;
    Ref<RectTransform> rtChatList;
    Ref<ScrollArea> chatListScrollRect;
    Ref<RectTransform> rtChatListScrollRect;
    Ref<UIListSlideManager> slideMgr;
    Ref<RectTransform> rtChangeChannel;
    Ref<CanvasGroup> channelSelector;
    Ref<SceneObject> objBtnChange;
    Ref<UINumberList> numberControl;
    Ref<SceneObject> voiceChatPart, voiceChatBalloonPart;
    Ref<UIGauge> voiceChatGauge;
    Ref<Text> voiceChatRemainTime;
    Ref<VoiceChatPanel> voiceChatPanel;
    Ref<SceneObject> recentChatPart;
    Ref<UIEltChat> recentChat;
    Ref<SceneObject> objPrivateRoomBtnGroup;
    Ref<SceneObject> objCreateChatRoom;
    Ref<PageCreateChatRoom> pageCreateChatRoom;
    Ref<SceneObject> inputPart;
    Ref<InputField> input;
    std::vector<Ref<SceneObject>> objBtnChatGroup;

    // The friend side
    Ref<SceneObject> friendPart;
    Ref<RectTransform> rtFriendContent;
    Ref<UIList> friendList;
    Ref<RectTransform> rtFriendList;
    Ref<RectTransform> rtReqPanel;
    Ref<UIList> reqFriendList;
    Ref<RectTransform> reqArrowIcon;
    Ref<RectTransform> rtFriendTopbar;
    Ref<SceneObject> objFriendTopbarReqToMe;
    Ref<Text> textReqFriend;
    Ref<UIEltTalkBalloon> friendDetail;
    Ref<SceneObject> friendBottom;
    Ref<Text> friendCount;
    Ref<UIEltTalkBalloon> facebookFriendBalloon;
    Ref<SceneObject> plusFriendPart;
    Ref<RectTransform> plusFriendScrollRect;
    Ref<UIList> plusFriendList;
    Ref<Text> plusFriendEmpty;
    Ref<RectTransform> rtFriendTopBar;
    Ref<InputField> inputTopbarSearch;
    Ref<RectTransform> rtPlusFriendBottom;
    Ref<SceneObject> objPlusFriendRefresh;
    Ref<Text> textPlusFriendBottom_CurFriendCount;
    Ref<SceneObject> objFBPage, objFBPrevious, objFBNext;
    Ref<Text> textFBPageIndex;
    Ref<SceneObject> clanUserPart;
    Ref<UIList> clanUserList;
    Ref<UIEltTalkBalloon> clanUserDetail;

    static inline Ref<ChatBoard> board;
    /// The yes-or-no box that the board itself opened, which is the only one it may close.
    Ref<PageMsgBox> ownMsgBox;
    /// The waiting page of a channel change, which the board closes itself if the connection drops meanwhile.
    Ref<PageWaiting> channelWaiting;
    RoutineHandle focus, voicePlay, scrollHold;
};

/// The colour of a message on the lobby's line of recent chat.
namespace VChatMsgExtension {
inline constexpr Color CLAN_CHAT_COL{0, 0.5f, 0, 1};
Color GetColor(const Tolvenmark::VChatMsg& message);
}  // namespace VChatMsgExtension
