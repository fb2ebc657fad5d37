#pragma once

#include "engine/scene/Component.h"

class ChatBoard;
class Text;
class TextFit;
class UIEltMoneyInfo;
class UIGauge;

/// The strip at the top of the lobby: who the player is, what they own, and a glimpse of the newest chat message.
class Topbar : public Component {
public:
    static constexpr int MAX_RECENT_CHAT_LENGTH = 32;

    static void Describe(Type<Topbar>& type);

private:
    void OnCreate() override { recentChat->SetActive(false); }
    void OnBegin() override;

    void SetLevelAndExp();
    void SetGold();
    void SetBlue();
    void SetFuel();
    void SetChatAlarm(int64_t uid);
    void SetRecentChat(int64_t uid);
    Routine ShowRecentChat();
    void HideRecentChatTweenCallback() { isShowRecentChat = false; }
    void OpenChatBoard();
    void OnClickRecentChat();

    Ref<Text> nick, level;
    Ref<UIGauge> exp;
    Ref<UIEltMoneyInfo> gold, blue, fuel;
    Ref<SceneObject> recentChat;
    Ref<TextFit> recentChatText;
    Ref<SceneObject> chatAlarm;
    Ref<Text> chatAlarmText;
    Ref<ChatBoard> chatBoard;
    int64_t openRoomUID = -1;  ///< Where a tap on the preview leads; -1 is the list of rooms.
    bool isShowRecentChat = false;
    RoutineHandle preview;
};
