#include "lobby/ContentClan.h"

#include "account/AccountDataChat.h"
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataLevel.h"
#include "data/Data.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "net/ClanRaceRequests.h"
#include "net/ClanRequests.h"
#include "race/RaceScreenHooks.h"
#include "ui/BroadCaster.h"

REGISTER_COMPONENT(ContentClan, ContentBase);

void ContentClan::Describe(Type<ContentClan>& type) {
    type.Field("objClanInfo", &ContentClan::objClanInfo).Field("objClanJoin", &ContentClan::objClanJoin);
    type.Field("objClanLock", &ContentClan::objClanLock).Field("clanLockDesc", &ContentClan::clanLockDesc);
}

void ContentClan::OnCreate() {
    obj = this;
    BroadCaster::OnChangeClan.Add(this, &ContentClan::updateClan);
    for (const Ref<SceneObject> panel : {objClanInfo, objClanJoin, objClanLock}) panel->SetActive(false);
    clanLockDesc->SetText(STR::Get("UI_0661", Data::Static().m_sReqLevel_Clan));
}

void ContentClan::StartPage() { Tolvenmark::ClanRequests::ClanList_REQ(); }

void ContentClan::OnShowClanGrandPrix() { Tolvenmark::ClanRaceRequests::CGPList_REQ(); }

void ContentClan::updateClan() {
    const bool hasClan = AccountData::HasMyClan();
    objClanInfo->SetActive(hasClan);
    objClanJoin->SetActive(!hasClan);
    objClanLock->SetActive(!hasClan && AccountData::Level() < Data::Static().m_sReqLevel_Clan);
    if (std::exchange(RaceScreenHooks::lastClanBattle, false)) AccountData::CheckOpenClanBattle();
}
