/*
 * Checks the friend row and the page of inviters on screen without any server: people are put
 * straight into the account's lists. Each row is then bound to the record that AccountData hands
 * back, not to the one the test made. That lets a test run the clock and see the account change,
 * or change the account and see the row follow. What counts as shown, grey or lit is read from the
 * scene objects, after enough frames have run.
 */
#include <gmock/gmock.h>

#include "account/AccountDataFriends.h"
#include "account/FriendInfo.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "service/PageFacebookSelectFriend.h"
#include "social/UIEltFriend.h"
#include "ui/AccountPageTest.h"
#include "ui/PageMgr.h"
#include "ui/SystemMsg.h"

namespace {

using testing::HasSubstr;
using Kind = EEltFriendType;

// The two gift arguments work on different buttons: giftSeconds above 0 keeps Give grey while it
// counts down, and giftWaiting makes Receive normal.
std::shared_ptr<Tolvenmark::VFriendInfo> Person(int32_t uid, std::string nick, int32_t giftSeconds = 0,
                                                bool giftWaiting = false) {
    auto person = std::make_shared<Tolvenmark::VFriendInfo>();
    person->m_nAccountUID = uid;
    person->m_strNick = std::move(nick);
    person->m_sLv = 12;
    person->m_nLastConnectTime = 30;
    person->m_strNationCode = "KR";
    person->m_nGiftRemainTime = giftSeconds;
    person->m_bGiftReceipt = giftWaiting;
    return person;
}

class FriendRows : public AccountPageTest {
protected:
    /// A row of its own, below the others, showing that person of the account.
    Ref<UIEltFriend> Row(std::shared_ptr<FriendInfo> person) {
        // Each call moves the next row 120 further down, to 200, 320, 440 and so on, so rows of
        // one test never share a position.
        const Ref<SceneObject> object =
            SpawnCanvas("Row: { use: social/_FriendRow, top: " + std::to_string(200 + 120 * rows++) + " }")
                ->Find("Row");
        const Ref<UIEltFriend> row = object->GetComponent<UIEltFriend>();
        row->Bind(ListItem(person));
        Step();
        return row;
    }

    // False also when a parent is switched off, so asking for a whole group such as "Gift" covers
    // the buttons in it. The path must exist, because the result of Find is used unchecked.
    static bool Shown(Ref<UIEltFriend> row, std::string_view path) {
        return row->Owner()->Find(path)->ActiveInHierarchy();
    }
    // A control is grey while it carries a UIEnabler, so this looks for the component and not for
    // a colour.
    static bool Grey(Ref<UIEltFriend> row, std::string_view path) {
        return static_cast<bool>(row->Owner()->Find(path)->GetComponent<UIEnabler>());
    }
    static std::string Toast() { return Read(SceneObject::FindInScenes("SystemMsg")->GetComponent<SystemMsg>()); }

    int rows = 0;
};

TEST_F(FriendRows, TheGiftCoolsDownThenTheGiveButtonTurnsNormal) {
    AccountData::SetFriendList({Person(3, "Ada", 90)}, {});
    const Ref<UIEltFriend> row = Row(AccountData::GetFriendInfo(3));
    EXPECT_TRUE(Grey(row, "Gift/Give"));
    EXPECT_TRUE(Shown(row, "Gift/Remain"));
    // 90 seconds are one minute and a half, and only the whole minute is shown.
    EXPECT_EQ(Read(row, "Gift/Remain"), "In 1m");
    StepSeconds(40);
    EXPECT_EQ(Read(row, "Gift/Remain"), "In 50s") << "one unit, with seconds";
    TapOn(row, "Gift/Give");
    StepSeconds(0.5f);
    EXPECT_THAT(Toast(), HasSubstr("You can send the next gift in"));
    // About 40.5 of the 90 seconds have gone, which leaves some 49.5: a second that has begun
    // still counts in full. The refused tap has not started the wait again either.
    EXPECT_EQ(row->CurRemainTime(), 50);

    // Together with the 40.5 seconds before, this makes 92.5, just past the 90.
    StepSeconds(52);
    EXPECT_EQ(AccountData::GetFriendInfo(3)->m_nGiftRemainTime, 0) << "the account hears that the time is up";
    EXPECT_FALSE(Grey(row, "Gift/Give"));
    EXPECT_FALSE(Shown(row, "Gift/Remain"));
}

TEST_F(FriendRows, ShowTheButtonsOfTheirKindAndFollowAKindChangeInPlace) {
    // The second list holds those who ask to be friends, which is why Cid is fetched with
    // GetReqToMeFriend below. Dee comes from the separate list of recommended people, so the four
    // rows cover three kinds, with the friend kind both with and without a waiting gift.
    AccountData::SetFriendList({Person(3, "Ada", 0, /*giftWaiting*/ false), Person(4, "<b>Bo</b>", 0, true)},
                               {Person(5, "Cid")});
    AccountData::SetPlusFriendList(ESelectFriendType::ePlus, {Person(6, "Dee")}, {});
    const Ref<UIEltFriend> friendly = Row(AccountData::GetFriendInfo(3));
    const Ref<UIEltFriend> giver = Row(AccountData::GetFriendInfo(4));
    const Ref<UIEltFriend> asking = Row(AccountData::GetReqToMeFriend(5));
    const Ref<UIEltFriend> stranger = Row(AccountData::GetPlusFriendInfo(6));
    StepSeconds(1);
    Inspect(friendly, "friend_rows");

    EXPECT_EQ(Read(giver, "Nick"), "<b>Bo</b>") << "a nick is shown as written";
    EXPECT_FALSE(Grey(friendly, "Gift/Give"));
    EXPECT_TRUE(Grey(friendly, "Gift/Receive"));
    EXPECT_FALSE(Grey(giver, "Gift/Receive"));
    // A grey button still takes the tap and answers with a message that says why, as Give does
    // while it cools down.
    TapOn(friendly, "Gift/Receive");
    StepSeconds(0.5f);
    EXPECT_THAT(Toast(), HasSubstr("No gift is waiting"));
    EXPECT_FALSE(Shown(friendly, "Requests"));
    EXPECT_TRUE(Shown(friendly, "LastConnect"));

    EXPECT_TRUE(Shown(asking, "Requests/Accept"));
    EXPECT_TRUE(Shown(asking, "Requests/Reject"));
    EXPECT_FALSE(Shown(asking, "Gift"));

    EXPECT_EQ(Read(stranger, "Requests"), "Add");
    const auto rightEnd = [](Ref<UIEltFriend> row, std::string_view path) {
        return row->Owner()->Find(path)->GetRect()->WorldCorners()[2].x;
    };
    // The row with both buttons gives the measure. The stranger's single button is Accept at first
    // and Reject after the change of kind, and each must end at this same x.
    const float rowEnd = rightEnd(asking, "Requests/Reject");
    EXPECT_NEAR(rightEnd(stranger, "Requests/Accept"), rowEnd, 0.5f) << "a button alone stands at the row's end";
    // Moves person 6 from recommended to asked by the player. The row is not bound again, so one
    // frame must be enough for it to notice the new kind.
    AccountData::ChangeEltFriendType(Kind::eRecommend, Kind::eReqByMe, 6);
    Step();
    EXPECT_EQ(Read(stranger, "Requests"), "Cancel") << "the same row, now an open request";
    EXPECT_NEAR(rightEnd(stranger, "Requests/Reject"), rowEnd, 0.5f);
}

// The account writes a network friend's nick itself, the player's nick and the network name in colour, both made
// safe already: the row shows it as it is, not its codes.
TEST_F(FriendRows, ShowANetworkFriendsNickWithItsNetworkName) {
    FBFriendDataInfo page;
    auto person = std::make_shared<FBFriendInfo>();
    person->strID = "fb7";
    person->strName = "Eve <i>N</i>";
    person->isFriendReq = true;
    page.listFriend.push_back(person);
    AccountData::SetFBFriendData(page, {});
    // The key "fb7" matches strID of the network record above, and through it player 7 gets the
    // network name that the row shows in brackets.
    AccountData::SetFacebookFriendList({{"fb7", Person(7, "<b>Eve</b>")}}, {});
    const Ref<UIEltFriend> row = Row(AccountData::GetPlusFriendInfo(7));
    EXPECT_EQ(Read(row, "Nick"), "<b>Eve</b>(Eve <i>N</i>)");
    EXPECT_EQ(Read(row, "Requests"), "Add");
}

// The page of those who invited the player: the chosen one's name is lit on its accent plate, the others' stay dark,
// and an id that is no number is 0.
TEST_F(FriendRows, AnInviterIsLitWhileChosen) {
    AccountData::SetInvitedToMeFBFriend({{5, "Ada"}, {6, "Bo"}});
    // The setter above is given numeric ids, so the entry with an unreadable id is pushed onto the
    // account's list directly, and before the page that shows the list is added.
    AccountData::GetInvitedToMeFBFriendList().push_back(std::make_shared<FBFriendInfo>("not-a-number", "Cy"));
    const Ref<PageFacebookSelectFriend> page = PageMgr::Add<PageFacebookSelectFriend>();
    StepSeconds(1);
    const Ref<UIList> list = page->Owner()->Find("Board/Friends/Content")->GetComponent<UIList>();
    const auto ink = [&](int64_t id) {
        return list->GetElt(id)->Owner()->Find("Text")->GetComponent<Text>()->GetColor();
    };
    Tap(CentreOf(list->GetElt(6)->Owner()));
    StepSeconds(0.5f);
    EXPECT_EQ(ink(6), Color::White);
    EXPECT_EQ(ink(5), Color::Black);
    EXPECT_TRUE(list->GetElt(0)) << "Cy";
    Inspect(page, "inviters");
}

}  // namespace
