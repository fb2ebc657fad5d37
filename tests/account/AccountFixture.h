#pragma once

#include <gmock/gmock.h>

#include "data/TableFixture.h"
#include "support/WorldTest.h"
#include "ui/BroadCaster.h"
#include "wire/AccountRecords.h"
#include "wire/CarRecords.h"

using testing::ElementsAre;
using testing::IsEmpty;

/// A record with some of its fields set: `Make<VGPInfo>(&VGPInfo::m_sLV, 3, &VGPInfo::m_bPremium, true)`.
template <class Record>
std::shared_ptr<Record> Make() {
    return std::make_shared<Record>();
}

template <class Record, class Field, class Owner, class Value, class... More>
std::shared_ptr<Record> Make(Field Owner::* field, Value value, More... more) {
    const auto record = Make<Record>(more...);
    (*record).*field = static_cast<Field>(value);
    return record;
}

/// One field of every record of a list.
template <class Record, class Field, class Owner>
std::vector<Field> Each(const Tolvenmark::RecordList<Record>& list, Field Owner::* field) {
    std::vector<Field> values;
    for (const auto& record : list) values.push_back((*record).*field);
    return values;
}

/// Account 77, "Ash", at level 1, which the fixtures log in.
inline Tolvenmark::VAccountInfo Ash() {
    Tolvenmark::VAccountInfo account;
    account.m_nAccountUID = 77;
    account.m_strNick = "Ash";
    account.m_sAccountLv = 1;
    return account;
}

/// Ash, with a few small tables.
class AccountTest : public WorldTest {
protected:
    AccountTest();
    ~AccountTest() override;

    void LogIn() const;

    /// Cars 1 (grade F), 2 and 3 (B) and 4 (S); tracks open at levels 1 and 5.
    static void LoadTables(TableTexts more = {}, std::string_view texts = "") {
        more.emplace(
            "xls.StaticInfo",
            "Type|Value;RaceMaxFuel|20;RaceFuelPrice|2;RaceFuelRecTime|5;MoveReviewAlarmLevel|10;ReqLevel_PvP|5;"
            "ReqLevel_GrandPrix|6;ReqLevel_WorldGrandPrix|7;ReqLevel_PartTime|8;ReqLevel_SupportPolice|9;ReqLevel_Clan|"
            "30;ReqLevel_OpenAffinity|9;PartTimeBaseGold|1000;PartTimeUpgGold|10;PartTimeBonusStatGold|30;"
            "ClanStepCount|1;ClanMatchWaitHour|2;CGPWeeklyInitCnt|1;ChargeGrowthPack2LvMin|25");
        more.emplace("xls.Car",
                     "ID|Name|Grade|MaxUpgrade|CarPartTimeID|CarPartTimeRewardRate;1|Pebble|1|2|0|1;2|Flint|2|2|0|1;3|"
                     "Bramble|2|2|1|1.5;4|Ironbark|6|2|0|1");
        more.emplace("xls.CarGrade", "Grade|OverLimitMaxCnt|OverLimitStat;1|1|2;2|1|2;6|1|2");
        more.emplace("xls.Track", "ID|Name|Type|ReqLevel|Reverse;1|Field|1|1|False;2|Harbour|1|5|True");
        LoadSmallTables(std::move(more), texts);
    }

    static std::shared_ptr<Tolvenmark::VCarInfo> AddCar(int64_t uid, int id);

    /// Until the test ends: the events outlive it, and the next test's fixture may stand where this one stood.
    void Listen(Event<>& event, std::string name) {
        listening.emplace_back(&event, event.Add([this, name] { heard.push_back(name); }));
    }
    void Listen(Event<int64_t>& event, std::string name) {
        listening.emplace_back(
            &event, event.Add([this, name](int64_t id) { heard.push_back(fmt::format("{} {}", name, id)); }));
    }
    /// The events since the last call, in order.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    Tolvenmark::VAccountInfo account = Ash();

private:
    std::vector<std::string> heard;
    std::vector<std::pair<EventBase*, Subscription>> listening;
};
