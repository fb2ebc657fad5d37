/*
 * Exercises the clan boards, the management page and the sorting, grouping and reward functions
 * behind them. Most tests put records straight into AccountData, let a board read them through
 * Set, step the clock while the lists build, and compare the texts or switches on the screen. Two
 * tests run real requests against a scripted server on a loopback socket, where each reply has to
 * be written before the client can go on. The account data is static state shared with the
 * screens, so a test that resets it must log in and join the clan again.
 */
#include "account/AccountData.h"
#include "account/AccountDataClan.h"
#include "data/Data.h"
#include "data/DictClan.h"
#include "data/Languages.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "net/ClanRequests.h"
#include "net/GameTransport.h"
#include "net/ScriptedPeer.h"
#include "net/VNetClient.h"
#include "social/ClanInfo.h"
#include "social/ClanMembers.h"
#include "social/PageClanAttend.h"
#include "social/PageClanHistory.h"
#include "social/PageClanManage.h"
#include "startup/AssetMgr.h"
#include "ui/AccountPageTest.h"
#include "ui/PageWaiting.h"
#include "wire/WireSamples.h"

using namespace Tolvenmark;

namespace {

using Order = PageSort::EOrder;
using Item = PageSort::EClanUserItem;

// The defaults describe a member of level 10 who is connected and has given nothing; his row then
// reads 10, the nick, 0 and Online.
std::shared_ptr<VClanUserInfo> Member(int32_t uid, std::string nick, EClanGrade grade, int16_t level = 10,
                                      int32_t minutesAway = 0, int32_t contribution = 0) {
    auto member = std::make_shared<VClanUserInfo>();
    member->m_nAccountUID = uid;
    member->m_strNick = std::move(nick);
    member->m_byGrade = static_cast<uint8_t>(grade);
    member->m_sAccountLv = level;
    member->m_nConnectTime = minutesAway;
    member->m_nWeekContribute = contribution;
    return member;
}

// The level and the time of asking keep the record's defaults, which a row shows as 1 and "1m
// ago".
std::shared_ptr<VClanReqUserInfo> Applicant(int32_t uid, std::string nick) {
    auto applicant = std::make_shared<VClanReqUserInfo>();
    applicant->m_nAccountUID = uid;
    applicant->m_strNick = std::move(nick);
    return applicant;
}

Ref<SceneObject> FindGradeButtons(Ref<SceneObject> from) {
    // The name alone does not decide: the object must also hold a SubMaster child, which marks the
    // rank buttons. The search goes depth first and gives null when no such object exists, so
    // callers check the result.
    if (from->Name() == "Buttons" && from->Find("SubMaster")) return from;
    for (const Ref<SceneObject> child : from->Children())
        if (const Ref<SceneObject> found = FindGradeButtons(child)) return found;
    return nullptr;
}

/// Ash (77) masters the clan "Comets"; Nova (78) is its staff.
class ClanScreensTest : public AccountPageTest {
protected:
    ClanScreensTest() { JoinClan({}); }

    void JoinClan(VClanInfo clan) {
        // The clan comes by value, so a test can fill in its level, experience or emblem and have
        // the name set here on the copy. The call also puts back the two standard members, so a
        // test with other members sets them afterwards.
        clan.m_strClanName = "Comets";
        AccountData::SetClanInfo(clan, {Member(77, "Ash", EClanGrade::Master), Member(78, "Nova", EClanGrade::Staff)},
                                 /*isEnableRewardDonateCGP*/ true);
    }

    static std::vector<std::string> NicksAfterSort(Order order, Item item) {
        // A copy of the list, so sorting it leaves the account's own order alone.
        auto members = AccountData::UsersMyClan();
        // SortByOrder answers with a sign, as a three-way comparison does, and a result below zero
        // means that a comes first. The sort does not keep the order of equal members, so the test
        // gives its members different values in each column that it sorts by.
        std::ranges::sort(members, [&](const auto& a, const auto& b) {
            return ClanUserExtension::SortByOrder(*a, *b, order, item) < 0;
        });
        std::vector<std::string> nicks;
        for (const auto& member : members) nicks.push_back(member->m_strNick);
        return nicks;
    }
};

TEST_F(ClanScreensTest, OrdersMembersByTheChosenColumnEitherWay) {
    AccountData::SetClanUsers(
        {Member(1, "Cy", EClanGrade::User, 30, 5, 10), Member(2, "Al", EClanGrade::Master, 10, 90, 30),
         Member(3, "Bo", EClanGrade::Staff, 20, 0, 20), Member(4, "Di", EClanGrade::SubMaster, 40, 60, 40)},
        false);
    using Nicks = std::vector<std::string>;
    struct Case {
        Order order;
        Item item;
        Nicks nicks;
    };
    // The last connection is compared by minutes away: 0, 5, 60 and 90 give Bo, Cy, Di, Al when
    // ascending, so whoever is online comes first. Ranks ascend from User to Master, whatever the
    // enum's numbers are.
    for (const auto& [order, item, nicks] :
         {Case{Order::EDescending, Item::EClanGrade, Nicks{"Al", "Di", "Bo", "Cy"}},
          Case{Order::EAscending, Item::EClanGrade, Nicks{"Cy", "Bo", "Di", "Al"}},
          Case{Order::EAscending, Item::ELevel, Nicks{"Al", "Bo", "Cy", "Di"}},
          Case{Order::EDescending, Item::ENickName, Nicks{"Di", "Cy", "Bo", "Al"}},
          Case{Order::EDescending, Item::EContribute, Nicks{"Di", "Al", "Bo", "Cy"}},
          Case{Order::EAscending, Item::ELastConnectedTime, Nicks{"Bo", "Cy", "Di", "Al"}},
          Case{Order::EDescending, Item::ELastConnectedTime, Nicks{"Al", "Di", "Cy", "Bo"}}})
        EXPECT_EQ(NicksAfterSort(order, item), nicks) << ToInt(order) << " " << ToInt(item);
    // An item outside the enum compares as equal, even for members who differ in nick and rank.
    EXPECT_EQ(ClanUserExtension::SortByOrder(*Member(1, "A", EClanGrade::User), *Member(2, "B", EClanGrade::Master),
                                             Order::EAscending, static_cast<Item>(9)),
              0);

    const auto older = Applicant(5, "Old"), newer = Applicant(6, "New");
    // A larger m_nReqTime means an older application, so ascending order by time puts the newer
    // one first. The nick comparison below it gives the same order for another reason, N before O.
    older->m_nReqTime = 90;
    EXPECT_LT(ClanUserExtension::SortByOrder(*newer, *older, Order::EAscending,
                                             PageSort::EClanRequestJoinUserItem::ERequestedTime),
              0);
    EXPECT_GT(ClanUserExtension::SortByOrder(*older, *newer, Order::EAscending,
                                             PageSort::EClanRequestJoinUserItem::ENickName),
              0)
        << "New before Old";
}

// The server may send a member list without a master; the board keeps its place and shows nobody there.
TEST_F(ClanScreensTest, ShowsTheBoardByRankAndWithoutAMaster) {
    const Ref<ClanInfoBoard> board =
        Spawn("Board: {use: social/_ClanInfoBoard, width: 720, height: 900}")->GetComponent<ClanInfoBoard>();
    // ActiveSelf reads the object's own switch, so the result does not depend on whether its
    // parents are shown.
    const auto shown = [&](std::string_view path) { return board->Owner()->Find(path)->ActiveSelf(); };
    // Changes the members and leaves the clan in place. The player, 77, is now a plain member,
    // which is why the board offers him Leave and hides Manage and the notice's Edit.
    AccountData::SetClanUsers({Member(77, "Ash", EClanGrade::User), Member(78, "<i>Nova</i>", EClanGrade::SubMaster)},
                              false);
    board->Set();
    EXPECT_EQ(Read(board, "Board/Masters/Master/Name"), "None");
    EXPECT_EQ(Read(board, "Board/Masters/SubMaster/Name"), "<i>Nova</i>") << "a nick is shown as typed";
    EXPECT_FALSE(shown("Board/Masters/Master/Flag"));
    EXPECT_TRUE(shown("Board/Tiles/Top/Leave"));
    EXPECT_FALSE(shown("Board/Tiles/Top/Manage"));
    EXPECT_FALSE(shown("Board/Notice/Edit"));

    // The same board is set a second time with the ranks turned round, so each switch and name
    // must be written both ways: a name left from the first Set would still show Nova as
    // sub-master.
    AccountData::SetClanUsers({Member(77, "Ash", EClanGrade::Staff), Member(78, "Nova", EClanGrade::Master)}, false);
    board->Set();
    EXPECT_EQ(Read(board, "Board/Masters/Master/Name"), "Nova");
    EXPECT_EQ(Read(board, "Board/Masters/SubMaster/Name"), "None");
    EXPECT_FALSE(shown("Board/Tiles/Top/Leave"));
    EXPECT_TRUE(shown("Board/Tiles/Top/Manage"));
    EXPECT_TRUE(shown("Board/Notice/Edit"));
}

TEST_F(ClanScreensTest, NamesEachRankAndNothingElse) {
    EXPECT_EQ(ClanMembersExtension::GetNameClanGrade(EClanGrade::Master), "Master");
    EXPECT_EQ(ClanMembersExtension::GetNameClanGrade(EClanGrade::User), "Member");
    // None and Max are the bounds of the enum and not ranks, so they give an empty name instead of
    // a text.
    EXPECT_EQ(ClanMembersExtension::GetNameClanGrade(EClanGrade::None), "");
    EXPECT_EQ(ClanMembersExtension::GetNameClanGrade(EClanGrade::Max), "");
}

// A tap on a member whom the player does not outrank, his own row here, must leave the open panel's member alone:
// its rank and removal buttons would act on the player himself.
TEST_F(ClanScreensTest, KeepsThePanelsMemberWhenATapOpensNoPanel) {
    const Ref<ClanMembersBoard> board =
        Spawn("Board: {use: social/_ClanMembersBoard, width: 720, height: 900}")->GetComponent<ClanMembersBoard>();
    board->Set();
    StepSeconds(1);
    // The player is master here and Nova is staff, so he outranks her and her panel opens.
    board->selectMember(78);
    StepSeconds(0.5f);
    ASSERT_TRUE(board->SelectedUser());
    EXPECT_EQ(board->SelectedUser()->m_nAccountUID, 78);
    // A master does not outrank himself, so this tap opens nothing and the selection must still be
    // 78 afterwards.
    board->selectMember(77);
    StepSeconds(0.5f);
    ASSERT_TRUE(board->SelectedUser());
    EXPECT_EQ(board->SelectedUser()->m_nAccountUID, 78);
    // Rows are found by account id, not by position. Nova's removal button must still be on, since
    // the panel that it belongs to stays open.
    EXPECT_TRUE(board->Owner()
                    ->Find("Members/Content")
                    ->FindComponent<UIList>()
                    ->GetElt(78)
                    ->Owner()
                    ->Find("Slide/Kick")
                    ->ActiveSelf());
}

/// The shipped content again in German, whose words run longest; the account starts afresh.
void SpeakGerman() {
    // The order matters: the language is chosen before the content is loaded, and the old AssetMgr
    // is destroyed at once so that it is gone when LoadLocal runs. Init empties the account, so
    // callers log in and join the clan again, and they spawn their boards after this call.
    Languages::curNatCode = NatCode::Germany;
    DestroyImmediate(AssetMgr::obj->Owner());
    AssetMgr::LoadLocal();
    AccountData::Init();
}

/// Across the screen, from the left edge of the rectangle's world corners.
std::pair<float, float> Span(Ref<SceneObject> object, Rect local) {
    // Corners 0 and 2 lie opposite each other, so their x values give the width in the world, and
    // dividing by the local width gives the scale. The rectangle needs a width above zero. For a
    // local rectangle from -50 to 50 that spans 200 to 400 in the world the scale is 2, and a part
    // from -20 to 30 lies at 260 to 360.
    const auto corners = object->GetRect()->WorldCorners();
    const Rect whole = object->GetRect()->LocalRect();
    const float scale = (corners[2].x - corners[0].x) / whole.width;
    return {corners[0].x + (local.x - whole.x) * scale, corners[0].x + (local.Max().x - whole.x) * scale};
}

// A German reader groups thousands with a point: the clan's score and its experience toward the next level.
TEST_F(ClanScreensTest, GroupsTheBoardsAmountsForTheLanguage) {
    SpeakGerman();
    LogIn();
    VClanInfo clan;
    clan.m_byClanLv = 2;
    // Above a thousand, so the text needs a separator: 1.250 in German, where English grouping
    // would write 1,250. The 2.000 after the stroke is the amount shown for clan level 2.
    clan.m_nClanExp = 1250;
    JoinClan(clan);
    AccountData::SetClanUsers({Member(77, "Ash", EClanGrade::Master, 600), Member(78, "Nova", EClanGrade::Staff, 650)},
                              false);
    const Ref<ClanInfoBoard> board =
        Spawn("Board: {use: social/_ClanInfoBoard, width: 720, height: 900}")->GetComponent<ClanInfoBoard>();
    board->Set();
    // The texts are read after a second of steps, so that the board has settled before their size
    // is judged by Overflows.
    StepSeconds(1);
    EXPECT_EQ(Read(board, "Board/Head/Score/Text"), "1.250");
    EXPECT_EQ(Read(board, "Board/Head/Exp/Text"), "1.250/2.000");
    for (const std::string_view path : {"Board/Head/Score/Text", "Board/Head/Exp/Text"})
        EXPECT_FALSE(board->Owner()->Find(path)->GetComponent<Text>()->Overflows()) << path;
}

// In German, whose heads run longest, each head of the member list and of the applications stands over its column of
// the rows and clear of the next head.
TEST_F(ClanScreensTest, SetsTheListHeadsOverTheirColumns) {
    SpeakGerman();
    LogIn();
    JoinClan({});
    // One application is enough to give the second board a row whose cells can be measured.
    AccountData::SetClanReqJoinUsers({Applicant(81, "Lee")});
    const Ref<ClanMembersBoard> members =
        Spawn("Board: {use: social/_ClanMembersBoard, width: 720, height: 900}")->GetComponent<ClanMembersBoard>();
    members->Set();
    const Ref<ClanRequestJoinUsersBoard> requests =
        Spawn("Board: {use: social/_ClanRequestsBoard, width: 720, height: 900}")
            ->GetComponent<ClanRequestJoinUsersBoard>();
    requests->Set();
    // The rows must be built before rowOf looks them up by id.
    StepSeconds(1);
    // The columns are listed from left to right, since the loop compares each with the one before
    // it. A name serves both for the cell in the row and for its head under Labels.
    struct List {
        Ref<SceneObject> board, row;
        std::vector<std::string_view> columns;
    };
    const auto rowOf = [](Ref<Component> board, std::string_view list, int64_t id) {
        return board->Owner()->Find(list)->FindComponent<UIList>()->GetElt(id)->Owner();
    };
    // The cells of a member row lie under its Slide object, those of an application directly in
    // the row.
    const List lists[] = {{members->Owner(),
                           rowOf(members, "Members/Content", 77)->Find("Slide"),
                           {"Grade", "Level", "Nick", "Contribution", "LastSeen"}},
                          {requests->Owner(), rowOf(requests, "Requests/Content", 81), {"Level", "Nick", "Asked"}}};
    for (const List& list : lists) {
        // lowest() is the most negative float, so the first column passes both comparisons; min()
        // would be a small positive number and could fail a column left of zero.
        float lastRight = std::numeric_limits<float>::lowest(), lastCellRight = lastRight;
        for (const std::string_view column : list.columns) {
            // The time of asking is the one column whose head has another name than its cell.
            const std::string_view head = column == "Asked" ? "Requested" : column;
            const Ref<Text> text = list.board->Find(fmt::format("Labels/{}", head))->GetComponent<Text>();
            // The span of the letters counts, not that of the text's rectangle, which may be wider
            // or narrower than the German word.
            const auto [left, right] = Span(text->Owner(), text->LetterBox());
            const Ref<SceneObject> cell = list.row->Find(column);
            const auto [cellLeft, cellRight] = Span(cell, cell->GetRect()->LocalRect());
            EXPECT_GE(left, lastRight + 8) << head << " runs into the head before it";
            EXPECT_GE(cellLeft, lastCellRight) << column << " shares its place across the row with another column";
            // Two spans overlap when the larger left edge lies before the smaller right edge. Head
            // 90 to 150 and cell 140 to 200 give 140 < 150, which passes here but not in the next
            // check.
            EXPECT_TRUE(std::max(left, cellLeft) < std::min(right, cellRight)) << head << " is not over its column";
            // Clamping leaves a centre inside the cell as it is, so the difference is 0. A head
            // from 90 to 150 has its centre at 120; over a cell from 140 to 200 that is clamped to
            // 140, and the difference of 20 fails.
            EXPECT_NEAR((left + right) / 2, std::clamp((left + right) / 2, cellLeft, cellRight), 0.5f) << head;
            lastRight = right;
            lastCellRight = cellRight;
        }
    }
    // Proves that German words were measured; with another language loaded the spans above would
    // say nothing about the longest heads.
    EXPECT_EQ(members->Owner()->Find("Labels/Grade")->GetComponent<Text>()->GetText(), "Clan-Rang");
}

// A sub-master gives only the ranks below his own, and not the one the member has.
TEST_F(ClanScreensTest, OffersASubMasterOnlyTheLowerRanks) {
    AccountData::SetClanUsers({Member(77, "Ash", EClanGrade::SubMaster), Member(78, "Nova", EClanGrade::Staff)}, false);
    const Ref<ClanMembersBoard> board =
        Spawn("Board: {use: social/_ClanMembersBoard, width: 720, height: 900}")->GetComponent<ClanMembersBoard>();
    board->Set();
    StepSeconds(1);
    // Nova is staff, below the sub-master, so her panel opens and brings the rank buttons with it.
    board->selectMember(78);
    StepSeconds(1);
    // The open panel stands among the rows, wherever the list put it.
    const Ref<SceneObject> buttons = FindGradeButtons(board->Owner());
    ASSERT_TRUE(buttons);
    // Reads a button's three signs together. The grey look is told by the presence of a UIEnabler
    // component, not by a colour.
    const auto state = [&](std::string_view grade) {
        const Ref<SceneObject> button = buttons->Find(grade);
        return std::tuple{button->GetComponent<Selectable>()->Interactable(), button->Find("Selected")->ActiveSelf(),
                          button->GetComponent<UIEnabler>() != nullptr};
    };
    using State = std::tuple<bool, bool, bool>;  // reacts, selected, greyed
    // Master and SubMaster are not below the player's own rank and are greyed. Staff is the rank
    // that Nova has: it is marked as selected and does not react, but is not greyed. That leaves
    // User as the one choice.
    EXPECT_EQ(state("Master"), State(false, false, true));
    EXPECT_EQ(state("SubMaster"), State(false, false, true));
    EXPECT_EQ(state("Staff"), State(false, true, false));
    EXPECT_EQ(state("User"), State(true, false, false));
}

// A list from the server that names someone twice shows him once, and everyone after him as well.
TEST_F(ClanScreensTest, ShowsEachMemberAndApplicantOnceWhenTheServerNamesOneTwice) {
    // Kai stands after the repeated Nova, so a list that stopped at the repeated id would lose
    // him.
    AccountData::SetClanUsers({Member(77, "Ash", EClanGrade::Master), Member(78, "Nova", EClanGrade::Staff),
                               Member(78, "Nova", EClanGrade::Staff), Member(79, "Kai", EClanGrade::User)},
                              false);
    const Ref<ClanMembersBoard> members =
        Spawn("Board: {use: social/_ClanMembersBoard, width: 720, height: 900}")->GetComponent<ClanMembersBoard>();
    members->Set();
    StepSeconds(1);
    // Read joins the texts of the rows with bars, four to a member: level, nick, weekly
    // contribution and last connection. Three members therefore give twelve parts.
    EXPECT_EQ(Read(members, "Members/Content"), "10|Ash|0|Online|10|Nova|0|Online|10|Kai|0|Online");

    AccountData::SetClanReqJoinUsers({Applicant(81, "Lee"), Applicant(81, "Lee"), Applicant(82, "Moe")});
    const Ref<ClanRequestJoinUsersBoard> requests =
        Spawn("Board: {use: social/_ClanRequestsBoard, width: 720, height: 900}")
            ->GetComponent<ClanRequestJoinUsersBoard>();
    requests->Set();
    StepSeconds(1);
    // An application has five parts: level, time of asking, nick and the two buttons. Lee appears
    // once and Moe still follows.
    EXPECT_EQ(Read(requests, "Requests"), "1|1m ago|Lee|ACCEPT|REFUSE|1|1m ago|Moe|ACCEPT|REFUSE");
}

// Handled applications must not linger as rows after the list is read again.
TEST_F(ClanScreensTest, ShowsExactlyTheNewApplications) {
    const Ref<ClanRequestJoinUsersBoard> board =
        Spawn("Board: {use: social/_ClanRequestsBoard, width: 720, height: 900}")
            ->GetComponent<ClanRequestJoinUsersBoard>();
    AccountData::SetClanReqJoinUsers({Applicant(81, "Kai"), Applicant(82, "Lee")});
    board->Set();
    StepSeconds(1);
    EXPECT_EQ(Read(board, "Requests"), "1|1m ago|Kai|ACCEPT|REFUSE|1|1m ago|Lee|ACCEPT|REFUSE");

    // The new list shares no id with the old one, so both earlier rows must go when Set runs again
    // on the same board.
    AccountData::SetClanReqJoinUsers({Applicant(83, "Moe")});
    board->Set();
    StepSeconds(1);
    EXPECT_EQ(Read(board, "Requests"), "1|1m ago|Moe|ACCEPT|REFUSE");

    // Set is not called this time: the board has to notice the removal by itself and show the
    // Empty text once its last row is gone.
    AccountData::RemoveReqJoinUser(83);
    StepSeconds(1);
    EXPECT_TRUE(board->Owner()->Find("Empty")->ActiveInHierarchy());
}

TEST_F(ClanScreensTest, GroupsTheHistoryNewestFirstByKind) {
    const auto line = [](EClanHistoryMainType kind, std::string nick) {
        auto made = std::make_shared<VClanHistoryInfo>();
        made->m_byMainType = static_cast<uint8_t>(kind);
        made->m_strTargetNick = std::move(nick);
        return made;
    };
    // The lines are passed oldest first, and the groups hold them the other way round: A, B, C
    // becomes CBA under All and CA under Growth.
    const auto groups =
        PageClanHistory::Group({line(EClanHistoryMainType::Growth, "A"), line(EClanHistoryMainType::Donate, "B"),
                                line(EClanHistoryMainType::Growth, "C")});
    const auto nicks = [&](EClanHistoryMainType kind) {
        std::string joined;
        // at() throws for a kind without a group, so this helper serves kinds that have lines, and
        // All.
        for (const auto& entry : groups.at(static_cast<uint8_t>(kind))) joined += entry->m_strTargetNick;
        return joined;
    };
    EXPECT_EQ(nicks(EClanHistoryMainType::All), "CBA");
    EXPECT_EQ(nicks(EClanHistoryMainType::Growth), "CA");
    EXPECT_EQ(nicks(EClanHistoryMainType::Donate), "B");
    // A kind without lines gets no entry at all, so a reader of the map has to ask before he takes
    // a group. All is the exception and exists even for an empty history.
    EXPECT_FALSE(groups.contains(static_cast<uint8_t>(EClanHistoryMainType::Active)));
    EXPECT_EQ(PageClanHistory::Group({}).size(), 1u) << "the list of every line is always there";
}

TEST_F(ClanScreensTest, WritesAHistoryLineByItsKind) {
    // One row is bound twice below. A fresh row for the second line could not show that the
    // earlier text stays.
    const Ref<UIElt> row = Spawn("Row: {use: social/_ClanHistoryRow}")->GetComponent<UIElt>();
    auto line = std::make_shared<VClanHistoryInfo>();
    // The row shows the date without the time and without leading zeros, so 5 March 2018 at 14:30
    // becomes 2018.3.5.
    line->m_dtRegDate = DateTime::FromDate(2018, 3, 5, 14, 30);
    line->m_bySubType = static_cast<uint8_t>(EClanHistorySubType::ClanUserGradeChange);
    line->m_strTargetNick = "<b>Nova</b>";
    // For a change of rank m_nValue holds the new rank, which the line writes out as "Staff".
    line->m_nValue = static_cast<int32_t>(EClanGrade::Staff);
    row->Bind(ListItem(line));
    EXPECT_EQ(Read(row), "<b>Nova</b> is now Staff.|2018.3.5") << "a nick is shown as typed";

    line->m_bySubType = static_cast<uint8_t>(EClanHistorySubType::ClanAchieve);
    line->m_sID = 30000;
    row->Bind(ListItem(line));
    EXPECT_EQ(Read(row), "<b>Nova</b> is now Staff.|2018.3.5") << "an unknown achievement leaves the line as it was";
}

// The shipped steps are 1, 5, 10 and 20 check-ins.
TEST_F(ClanScreensTest, FindsTheNextStepAndTheOneYesterdayEarned) {
    // Seven check-ins lie between the steps 5 and 10, so three are left to the next one; from zero
    // the first step is one away.
    EXPECT_EQ(PageClanAttend::NextRewardGap(7), 3);
    EXPECT_EQ(PageClanAttend::NextRewardGap(0), 1);
    EXPECT_EQ(PageClanAttend::NextRewardGap(20), 0) << "past the last step nothing is next";

    const auto& steps = Data::Clan().m_dicClanAttend;
    // The second number is the highest step that yesterday's count reached: 12 passes 10 but not
    // 20, and 4 passes just 1. Here -1 stands for no step reached, where the function must return
    // null.
    for (const auto& [yesterday, earned] : {std::pair<uint8_t, int>{12, 10}, {4, 1}, {20, 20}, {0, -1}}) {
        VClanInfo clan;
        clan.m_byYesterdayAttendCnt = yesterday;
        JoinClan(clan);
        // The function takes no count: it reads it from the clan that JoinClan has just stored.
        // Its result points into the shipped table, so the addresses are compared and not the
        // contents.
        const VDictClanAttendInfo* row = UIEltClanAttendReward::getInfoByYesterdayAttend();
        if (earned < 0)
            EXPECT_EQ(row, nullptr) << +yesterday;
        else
            EXPECT_EQ(row, &steps.at(static_cast<uint8_t>(earned))) << +yesterday;
    }
}

// An emblem id from the server may lie outside the palette and the marks; the page edits it within them.
TEST_F(ClanScreensTest, EditsAnyEmblemWithinThePaletteAndTheMarks) {
    // The edited id is put together again from the held parts: 5070 becomes colour 4 and mark 63,
    // hence 4063. An id already in range, such as 3012, comes back unchanged.
    for (const auto& [id, color, mark] : {std::tuple<int16_t, int, int>{5070, 4, 63}, {-1, 0, 0}, {3012, 3, 12}}) {
        VClanInfo clan;
        clan.m_sClanMark = id;
        clan.m_strClanIntroduce = "Fast";
        // The clan must be in the account before the page is added, because the page takes its
        // colour and mark from there.
        JoinClan(clan);
        const Ref<PageClanManage> page = PageMgr::Add<PageClanManage>();
        ASSERT_TRUE(page);
        StepSeconds(0.5f);
        EXPECT_EQ(page->ColorIndex(), color) << id;
        EXPECT_EQ(page->MarkIndex(), mark) << id;
        EXPECT_EQ(page->EditedMark(), color * 1000 + mark) << id;
        // The page is removed and given a second to go before the next round adds a new one, so
        // that one case does not read the page of another.
        PageMgr::Remove(page);
        StepSeconds(1);
    }
}

// Leaving the clan closes the management page even without an introduction, and what was picked on it is not asked
// for a clan that the player has left.
TEST_F(ClanScreensTest, ClosesTheManagementPageAndAsksNothingOnceThePlayerHasLeft) {
    // The player is staff while Nova holds the clan, so he can have picks open on the management
    // page and still leave.
    AccountData::SetClanUsers({Member(77, "Ash", EClanGrade::Staff), Member(78, "Nova", EClanGrade::Master)}, false);
    VNetClient& client = (UseTestKeys(), VNetClient::Obj());
    PeerSocket listener = PeerSocket::Listen();
    client.SetServerIPPort("127.0.0.1", listener.Port());
    const Ref<PageClanManage> page = PageMgr::Add<PageClanManage>();
    StepSeconds(0.5f);
    // Two picks are left open, a colour and the way of joining. Each has its own request, and the
    // end of the test looks for both.
    page->OnClickSelectColor(3);
    page->Owner()->Find("Board/Edit/Joining/Free")->GetComponent<Toggle>()->SetOn(true);

    ClanRequests::ClanWithdrawal_REQ();
    PeerSocket connection = listener.Accept();
    // The withdrawal must be the first request to arrive, so neither pick may have been sent when
    // it was made. ASSERT stops here, since the replies below fit no other order.
    ASSERT_EQ(GameRequest::Decode(connection.ReadPacket()).event.m_eEventID, EEventID::eClanWithdrawal_REQ);
    connection.Write(GameReply{VEvent(EEventID::eClanWithdrawal_ACK)}.Encode());
    EXPECT_TRUE(StepUntil(
        [&] { return client.GetEvtState(EEventID::eClanWithdrawal_REQ) != VNetClient::EEvtState::eSendReq; }));
    StepSeconds(0.5f);
    // The next connection has to ask for the clan list. A pick sent because the page closes would
    // arrive here first and fail the check.
    connection = listener.Accept();
    EXPECT_EQ(GameRequest::Decode(connection.ReadPacket()).event.m_eEventID, EEventID::eClanList_REQ)
        << "the clan is read again, and nothing is asked before";
    connection.Write(GameReply{VEvent::Of(EEventID::eClanList_ACK, VClanInfo(), RecordList<VClanUserInfo>(),
                                          RecordList<VClanInfo>(), false, true)}
                         .Encode());
    EXPECT_TRUE(
        StepUntil([&] { return client.GetEvtState(EEventID::eClanList_REQ) != VNetClient::EEvtState::eSendReq; }));
    // Leaves time for the page to close and for a late request to go out before the states are
    // read.
    StepSeconds(2);
    EXPECT_FALSE(Page::Obj<PageClanManage>());
    // Nobody answers after the clan list, so a pick that had been sent would still stand at
    // eSendReq here.
    for (const EEventID request : {EEventID::eClanMarkChange_REQ, EEventID::eClanJoinStateChange_REQ})
        EXPECT_EQ(client.GetEvtState(request), VNetClient::EEvtState::eReceiveComplete) << EnumName(request);
    listener.Close();
    VNetClient::Clear();
}

// A removed member and an accepted applicant leave their lists for good: the waiting page of the request closes after
// its answer and lets the lists build on, which must not bring the handled row back.
TEST_F(ClanScreensTest, KeepsAHandledRowGoneOnceTheWaitForItsAnswerEnds) {
    // Two applications, so that one row remains and the text shows which of them went.
    AccountData::SetClanReqJoinUsers({Applicant(81, "Lee"), Applicant(82, "Moe")});
    const Ref<ClanMembersBoard> members =
        Spawn("Board: {use: social/_ClanMembersBoard, width: 720, height: 900}")->GetComponent<ClanMembersBoard>();
    members->Set();
    const Ref<ClanRequestJoinUsersBoard> requests =
        Spawn("Board: {use: social/_ClanRequestsBoard, width: 720, height: 900}")
            ->GetComponent<ClanRequestJoinUsersBoard>();
    requests->Set();
    StepSeconds(1);
    // Nova's panel is open when she is removed, so the list loses its selected row and not just a
    // plain one.
    members->selectMember(78);
    StepSeconds(1);

    VNetClient& client = (UseTestKeys(), VNetClient::Obj());
    PeerSocket listener = PeerSocket::Listen();
    client.SetServerIPPort("127.0.0.1", listener.Port());
    // Serves one request and waits until the client has taken the reply. The lambda returns
    // nothing, as ASSERT_EQ requires of the function around it.
    const auto answer = [&](EEventID request, VEvent reply) {
        PeerSocket connection = listener.Accept();
        ASSERT_EQ(GameRequest::Decode(connection.ReadPacket()).event.m_eEventID, request);
        connection.Write(GameReply{std::move(reply)}.Encode());
        EXPECT_TRUE(StepUntil([&] { return client.GetEvtState(request) != VNetClient::EEvtState::eSendReq; }));
        EXPECT_TRUE(StepUntil([] { return !Page::Obj<PageWaiting>(); })) << "the wait closes";
        // The lists build on after the waiting page has closed; a handled row that came back would
        // do so within this second.
        StepSeconds(1);
    };
    ClanRequests::ClanKick_REQ(78);
    // The answer names just the removed id and carries no new list, so the client has to take the
    // member out itself.
    answer(EEventID::eClanKick_REQ, VEvent::Of(EEventID::eClanKick_ACK, int32_t{78}));
    EXPECT_EQ(Read(members, "Members/Content"), "10|Ash|0|Online");

    ClanRequests::ClanJoinAccept_REQ(81);
    // This answer brings the whole member list along with the accepted id. The members board must
    // show Lee from it, while the other board drops his application and keeps Moe's, neither of
    // them being set again by the test.
    answer(EEventID::eClanJoinAccept_REQ, VEvent::Of(EEventID::eClanJoinAccept_ACK, int32_t{81},
                                                     RecordList<VClanUserInfo>{Member(77, "Ash", EClanGrade::Master),
                                                                               Member(81, "Lee", EClanGrade::User)}));
    EXPECT_EQ(Read(requests, "Requests"), "1|1m ago|Moe|ACCEPT|REFUSE");
    EXPECT_EQ(Read(members, "Members/Content"), "10|Ash|0|Online|10|Lee|0|Online");
    listener.Close();
    // Clears the shared client, so that the next test does not start with the address of this
    // listener.
    VNetClient::Clear();
}

}  // namespace
