// What the lobby asks for by itself or at a tap: timers, red dots, the notice, attendance, coupons and fuel.

#include "data/Data.h"
#include "data/DictReward.h"
#include "data/DictTrack.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/GameService.h"
#include "standin/game/WorldMap.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

// Answers the small requests of the lobby, each handler reading the player and the realm and
// replying at once. Most only report, while attendance and fuel sales change the player and reply
// with the list of changes. The day's attendance answer is also stored in the player, so that a
// repeated request can be answered from it. DailyInfo and RankingEventTrack stand outside the
// unnamed namespace, so other code can use them too.
constexpr int32_t noTimer = 0;

// One block for each language, opened by its name in braces and closed by the same name with a
// slash. NumNotice gives the number of Filter entries that follow in the block, so adding or
// removing one means changing that number too. This is a raw string: its line breaks and blank
// lines are part of the text sent.
constexpr std::string_view notices = R"({English}NumNotice{3}
Filter{PlayStore}Category{News}Date{}Title{Welcome to Cinder Vault}ContentsLink{}ContentsLinkText{}
Contents{Your first car is fuelled and waiting. Races pay gold and experience, and new levels open new tracks.

Win a track by day to race it at night, and then in the rain.}
Filter{PlayStore}Category{Guide}Date{}Title{Driving with one finger}ContentsLink{}ContentsLinkText{}
Contents{Hold the screen to drive, slide left or right to steer, and slide up to boost.

On a keyboard, hold Up, steer with Left and Right, and boost with Space.}
Filter{PlayStore}Category{Guide}Date{}Title{Race your own ghost}ContentsLink{}ContentsLinkText{}
Contents{Every best time is kept with its ghost. Turn ghosts on to chase yours, or challenge one from the ranking.}
NumBanner{0}{/English}
{Korean}NumNotice{3}
Filter{PlayStore}Category{소식}Date{}Title{신더 볼트에 오신 것을 환영합니다}ContentsLink{}ContentsLinkText{}
Contents{첫 번째 차량이 출발을 기다리고 있습니다. 레이스로 골드와 경험치를 얻고, 레벨을 올려 새 트랙을 여세요.

낮에 우승한 트랙은 밤에, 그다음에는 빗속에서 달릴 수 있습니다.}
Filter{PlayStore}Category{안내}Date{}Title{한 손가락으로 운전하기}ContentsLink{}ContentsLinkText{}
Contents{화면을 누르면 달리고, 좌우로 밀면 방향을 바꾸고, 위로 밀면 부스터를 씁니다.

키보드에서는 위쪽 키로 달리고, 좌우 키로 방향을 바꾸고, 스페이스로 부스터를 씁니다.}
Filter{PlayStore}Category{안내}Date{}Title{나의 고스트와 대결하기}ContentsLink{}ContentsLinkText{}
Contents{최고 기록은 고스트와 함께 저장됩니다. 고스트를 켜고 내 기록을 쫓거나, 랭킹에서 상대를 골라 도전하세요.}
NumBanner{0}{/Korean}
{Japanese}NumNotice{3}
Filter{PlayStore}Category{お知らせ}Date{}Title{シンダーボルトへようこそ}ContentsLink{}ContentsLinkText{}
Contents{最初の車は給油を終えて出番を待っています。レースでゴールドと経験値を手に入れ、レベルを上げて新しいコースを開きましょう。

昼に勝ったコースは夜に、その次は雨の中で走れます。}
Filter{PlayStore}Category{ガイド}Date{}Title{指一本で運転しよう}ContentsLink{}ContentsLinkText{}
Contents{画面を押すと走り、左右にスライドするとハンドルを切り、上にスライドするとブースターを使います。

キーボードでは上キーで走り、左右キーでハンドルを切り、スペースでブースターを使います。}
Filter{PlayStore}Category{ガイド}Date{}Title{自分のゴーストと勝負しよう}ContentsLink{}ContentsLinkText{}
Contents{ベストタイムはゴーストと一緒に保存されます。ゴーストをオンにして自分の記録を追いかけるか、ランキングから相手を選んで挑みましょう。}
NumBanner{0}{/Japanese}
{Chinese}NumNotice{3}
Filter{PlayStore}Category{公告}Date{}Title{欢迎来到余烬宝库}ContentsLink{}ContentsLinkText{}
Contents{你的第一辆车已经加满油，正在等你出发。参加比赛赚取金币和经验，升级后会开放新的赛道。

白天赢下的赛道，接下来可以在夜里跑，再之后还能在雨中跑。}
Filter{PlayStore}Category{指南}Date{}Title{一根手指就能开车}ContentsLink{}ContentsLinkText{}
Contents{按住屏幕就能前进，左右滑动转向，向上滑动使用氮气。

用键盘时，按住上键前进，左右键转向，空格键使用氮气。}
Filter{PlayStore}Category{指南}Date{}Title{挑战自己的幽灵车}ContentsLink{}ContentsLinkText{}
Contents{每个最佳成绩都会连同幽灵车一起保存。打开幽灵车追赶自己的记录，或者从排行榜里挑一个对手来挑战。}
NumBanner{0}{/Chinese}
{Germany}NumNotice{3}
Filter{PlayStore}Category{News}Date{}Title{Willkommen bei Cinder Vault}ContentsLink{}ContentsLinkText{}
Contents{Dein erstes Auto ist vollgetankt und wartet auf dich. Rennen bringen Gold und Erfahrung, und neue Level öffnen neue Strecken.

Gewinne eine Strecke bei Tag, um sie bei Nacht zu fahren, und danach im Regen.}
Filter{PlayStore}Category{Tipps}Date{}Title{Fahren mit einem Finger}ContentsLink{}ContentsLinkText{}
Contents{Halte den Bildschirm gedrückt, um zu fahren, wische nach links oder rechts, um zu lenken, und nach oben für den Boost.

Auf der Tastatur hältst du die Pfeiltaste nach oben, lenkst mit links und rechts und boostest mit der Leertaste.}
Filter{PlayStore}Category{Tipps}Date{}Title{Fahr gegen deinen eigenen Geist}ContentsLink{}ContentsLinkText{}
Contents{Jede Bestzeit wird mit ihrem Geist gespeichert. Schalte die Geister ein, um deinen eigenen zu jagen, oder fordere einen aus der Rangliste heraus.}
NumBanner{0}{/Germany})";

void SendDailyInfo(Call& call) { call.Reply(DailyInfo(call.realm, call.player, call.realm.now())); }

void SendFuelAndTimers(Call& call) {
    const VAccountInfo& info = call.player.info;
    // The empty list stands for no double events and the two zeros for no timers, but they still
    // have to be there, since the answer is made up by position.
    call.Reply(info.m_vFuelInfo, info.m_vGPFuel, info.m_vNPVPFuel, info.m_vTPVPFuel, RecordList<VEventDoubleInfo>(),
               FreePullSeconds(call.player, call.realm.now()), /*clan grand prix*/ noTimer, /*clan battle*/ noTimer);
}

// The first three flags are about this player. The two waiting values come from the realm and do
// not depend on who asks.
void SendAlarms(Call& call) {
    VAlarmInfo alarms;
    alarms.m_bEvent = HasEventRewardWaiting(call.player, call.realm.now());
    alarms.m_bPost = HasUnreadPost(call.realm, call.player);
    alarms.m_bFriend = HasFriendNews(call.realm, call.player);
    call.Reply(alarms, call.realm.waitingForNormalMatch, call.realm.waitingForTagMatch);
}

// Every player gets the text in all languages, whatever his own is.
void SendNotices(Call& call) { call.Reply(notices); }
// Does not read the code that was entered, since no coupon exists to match it.
void RefuseCoupon(Call&) { throw Refusal{eFRET_COUPON_NOT_EXIST}; }

/// The day's reward as it was answered, with the money as the account holds it now.
VItemList AttendanceAgain(const Player& player) {
    // The copied list still points to the same entries as the stored one, so each entry is
    // replaced by a copy of its own before it is changed. Writing through the old pointer would
    // alter the stored answer.
    VItemList again = player.attendancePaid;
    for (auto& entry : again.m_listMoneyInfo) {
        // Taken before the values are overwritten. If the reward raised gold from 500 to 600 and
        // the player now holds 450, the answer shows 350 going to 450: the same gain of 100,
        // ending at what he really has.
        const int32_t gained = entry->m_nValue - entry->m_nPrevValue;
        entry = std::make_shared<VItemInfo>(*entry);
        entry->m_nValue = static_cast<int32_t>(player.Held(entry->m_eType()));
        entry->m_nPrevValue = entry->m_nValue - gained;
    }
    return again;
}

/// A request sent again the same day, because the first answer went missing, is answered with the day's reward, which
/// is paid once: the player then sees it as on a first try.
void PayAttendance(Call& call) {
    Player& player = call.player;
    VAccountInfo& info = player.info;
    // Whole days of the realm's clock, so the day changes for everyone at the same moment, the one
    // DailyInfo counts down to.
    const int64_t today = call.realm.now() / secondsPerDay;
    // Has to come before the refusal below, which would otherwise turn a repeated request away.
    if (!info.m_bAttendReward && player.lastAttendedDay == today) return call.Reply(AttendanceAgain(player));
    Require(info.m_bAttendReward, eFRET_ATTEND_REWARD_ALREADY);
    // Reads the row of the current day and then moves the counter on, so the next reward comes
    // from the next row. A day without a row makes `at` throw.
    const VDictAttendInfo& day = Data::Reward().m_dicAttend.at(info.m_byAttendDay++);
    VItemList changes;
    player.Grant(info.m_bFirstAttend ? day.m_vFirstRewardItemInfo : day.m_vRewardItemInfo, changes);
    player.lastAttendedDay = today;
    player.Count(EMissionType::ConnectDay);
    player.CountCarsGained(changes);
    // Kept after the grant has filled it in, since AttendanceAgain rebuilds the answer from these
    // entries.
    player.attendancePaid = changes;
    call.Reply(changes);
}

// One handler serves the four kinds of fuel, and the route picks the kind. The request carries
// only an amount, so it cannot name another item.
template <EItemType fuel>
void SellFuel(Call& call) {
    const auto amount = call.Take<int16_t>();
    // Zero and negative amounts are refused before a price is asked for them.
    Require(amount > 0);
    const VItemInfo price = Data::Static().GetFuelInfo(fuel)->GetPriceInfo(amount);
    VItemList changes;
    // The price is taken before the fuel is given, and both go into one list, so the answer shows
    // the money spent and the fuel gained together.
    call.player.Charge(price.m_eType(), price.m_nValue, changes);
    call.player.Grant(fuel, amount, changes);
    call.Reply(changes);
}

const Routes routes = {
    {eDailyInitInfo_REQ, SendDailyInfo},
    {eDynamicDataUpdate_REQ, SendFuelAndTimers},
    {eAlarmInfoUpdate_REQ, SendAlarms},
    {eNoticeGet_REQ, SendNotices},
    {eCouponEnter_REQ, RefuseCoupon},
    {eAttendRewardReceipt_REQ, PayAttendance},
    {eFuelCharge_REQ, SellFuel<EItemType::Fuel>},
    {eGPFuelCharge_REQ, SellFuel<EItemType::FuelGP>},
    {eNPVPFuelCharge_REQ, SellFuel<EItemType::FuelNPVP>},
    {eTPVPFuelCharge_REQ, SellFuel<EItemType::FuelTPVP>},
};

}  // namespace

// The first track of the normal races, so it changes only when that list does. An empty list makes
// `at` throw.
int16_t RankingEventTrack() { return Data::Track().GetTrackList(ETrackType::NormalRace).at(0)->m_sID; }

VDailyInitInfo DailyInfo(Realm& realm, const Player& player, Seconds now) {
    VDailyInitInfo daily;
    // Counts down to the end of the day: 80000 seconds into it, 6400 are left. Exactly at the
    // change of day this is a full 86400 and not 0.
    daily.m_nInitRemainTime = static_cast<int32_t>(secondsPerDay - now % secondsPerDay);
    daily.m_sEventTrackID = RankingEventTrack();
    daily.m_byEventTrackLv = static_cast<uint8_t>(ETrackDifficulty::Day);
    // The attendance fields are copied as they stand, so asking for the daily info neither pays
    // the reward nor moves the day on.
    daily.m_bAttendReward = player.info.m_bAttendReward;
    daily.m_byAttendDay = player.info.m_byAttendDay;
    daily.m_bFirstAttend = player.info.m_bFirstAttend;
    daily.m_vWGPInfo = WorldGrandPrixOf(realm, player, now);
    return daily;
}

}  // namespace StandIn
