/*
 * Turns waiting level-up texts and mission notices into banners, at most one in a tick. Tick holds
 * back while a banner, a scene change or the attendance page is present, then takes level-up texts
 * before the account's queue. The mission overload of Alarm builds a text and hands it to the
 * other, which creates the banner. A broadcast about a received reward removes matching notices
 * from the same queue.
 */
#include "service/MissionAlarmChecker.h"

#include "account/AccountDataLogin.h"
#include "account/AccountDataMissions.h"
#include "data/Data.h"
#include "data/DictMission.h"
#include "data/STR.h"
#include "engine/scene/Reflection.h"
#include "service/PageAttend.h"
#include "startup/SceneChanger.h"
#include "startup/TKPlugin.h"
#include "ui/BroadCaster.h"
#include "wire/AccountRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(MissionAlarmChecker, Component);

namespace {

std::string PrefixOf(EMission mission) {
    switch (mission) {
        case EMission::DailyMission: return STR::Get("UI_0323");
        case EMission::WeeklyMission: return STR::Get("UI_0324");
        case EMission::Achieve: return STR::Get("UI_0325");
        case EMission::ClanAchieve: return STR::Get("UI_0233");
        default: return {};
    }
}

void UnlockOnPlatform(const VMissionProgressInfo& info) {
    const ELoginType login = AccountData::LoginType();
    // Only Google and Game Center logins with a connected game service get past this point, and
    // then only steps whose row names an external achievement are reported.
    if (!TKPlugin::GS_IsConnected() || (login != ELoginType::Google && login != ELoginType::GameCenter)) return;
    const VDictAchieveInfo* row = Data::Mission().GetAchieveInfo(info.m_sMssionID, info.m_byAchieveStep);
    if (row && !row->m_strExternAchievementID.empty())
        TKPlugin::CompleteExternAchievement(row->m_strExternAchievementID);
}

}  // namespace

void MissionAlarmChecker::Describe(Type<MissionAlarmChecker>& type) {
    type.Field("alarmTemplate", &MissionAlarmChecker::alarmTemplate);
}

void MissionAlarmChecker::OnBegin() {
    BroadCaster::OnRemoveMissionOnAlarm.Add(this, &MissionAlarmChecker::removeReceivedMission);
}

void MissionAlarmChecker::Tick() {
    // The day's reward page is read whole: its banners wait for it to close, as they do for a change of scene, and
    // none covers its line on coming back each day.
    if (SceneChanger::single || MissionAlarm::exist || Page::Obj<PageAttend>()) return;
    // The exchange empties the field as its text is shown, so a text appears once; if all three
    // are filled, they take three separate turns.
    for (std::string* levelUp : {&goldCarMsg, &trackOpenMsg, &contentsOpenMsg})
        if (!levelUp->empty()) return Alarm(MissionAlarm::Style::Notice, std::exchange(*levelUp, {}));

    auto& queue = AccountData::ProgressMissionList();
    if (queue.empty()) return;
    // The pair is copied, since erasing the front would leave a reference dangling. It leaves the
    // queue before the banner is made, so a notice that yields no banner cannot block those behind
    // it.
    const auto [mission, info] = queue.front();
    queue.erase(queue.begin());
    Alarm(mission, *info);
}

void MissionAlarmChecker::Alarm(MissionAlarm::Style style, const std::string& message) {
    const Ref<SceneObject> banner = Instantiate(alarmTemplate);
    banner->SetName("MissionAlarm");
    banner->GetComponent<MissionAlarm>()->Show(style, message);
}

void MissionAlarmChecker::Alarm(EMission mission, const VMissionProgressInfo& info) {
    const VDictMissionInfo* row = Data::Mission().GetMissionInfo(mission, info.m_sMssionID, info.m_byAchieveStep);
    // A mission without a row, or an achievement of an excepted type, ends here without a banner.
    if (!row || (mission == EMission::Achieve && AccountData::isExceptAchieve(row->m_byMissionType))) return;
    const int32_t target = DictMission::GetTargetValueOnMission(*row);
    const std::string subject =
        PrefixOf(mission) + " " + STR::ORANGE(STR::Get(row->m_strName.m_strID, STR::Grouped(target)));

    // Progress of 3 towards 10 ends in "(3 / 10)"; a completed mission shows no count and uses the
    // other style.
    if (!info.m_bComplete)
        return Alarm(MissionAlarm::Style::Notice,
                     fmt::format("{} ({} / {})", subject, STR::Grouped(info.m_nValue), STR::Grouped(target)));
    if (mission == EMission::Achieve) UnlockOnPlatform(info);
    Alarm(MissionAlarm::Style::Achieve, subject + " " + STR::Get("UI_0332"));
}

void MissionAlarmChecker::removeReceivedMission() {
    const EMission kind = AccountData::RewardMissionType();
    const int16_t id = AccountData::RewardMissionID();
    if (kind == EMission::None || id == -1) return;
    // Notices for every step of the mission go, as only kind and id are compared.
    std::erase_if(AccountData::ProgressMissionList(),
                  [&](const auto& notice) { return notice.first == kind && notice.second->m_sMssionID == id; });
    AccountData::InitRewardMissionData();
}
