#pragma once

#include "lobby/ContentBase.h"
#include "startup/PlatformServices.h"

class UIList;

/// The lobby's office tab, the player's desk: mail, missions, events, the crew, help and options.
class ContentOffice : public ContentBase {
public:
    static void Describe(Type<ContentOffice>& type);
    static void OnShowAffinityPage();
    /// Reports again each finished talk whose character the server has not unlocked, and then asks for the list.
    static Routine CheckUpdatableAffinity();

    void StartPage() override;

private:
    void OnBegin() override;
    void OnActivate() override;
    void adjustExternLogin();

    void SendPostList();
    void SendMissionList();
    void SendEventList();
    void SendAffinityList();
    void OpenPageCustomer();
    void OpenPageOption();
    void ShowExternAchievementsUI() { ShowGameService(Platform::GameServices::Screen::Achievements); }
    void ShowExternLeaderBoardUI() { ShowGameService(Platform::GameServices::Screen::Leaderboards); }
    void ShowGameService(Platform::GameServices::Screen screen);

    Ref<SceneObject> officeExtraTop, officeExtraBottom;  ///< Fill a tall screen.
    Ref<SceneObject> objExternLoginItem;
    Ref<UIList> uilistExternLogin, uilistOpenContentAlarm;
    Ref<SceneObject> objBtnAffinity;  ///< Optional.
    bool isSet = false;
    RoutineHandle repairing;
};
