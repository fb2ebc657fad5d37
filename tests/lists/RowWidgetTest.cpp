/*
 * Checks the widgets that fill rows and pages, from gauges and item slots to balloons, popups and
 * the count box. Most tests place a widget from a YAML description, put it through a table of
 * cases and compare its texts, colours or textures; others tap it or press Back. One widget
 * usually serves a whole table, so a case can also fail through something the one before left
 * behind. A few tests walk the game's own data and ask that the pictures it names can be loaded.
 */
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictNpc.h"
#include "data/DictPart.h"
#include "data/DictSupportPolice.h"
#include "data/DictTrack.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "lists/PopupWindow.h"
#include "lists/UIEltDictCar.h"
#include "lists/UIEltItemSlot.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lists/UIGauge.h"
#include "lists/UIList.h"
#include "lobby/PageItemCount.h"
#include "track/RaceRules.h"
#include "ui/AccountPageTest.h"

using namespace Tolvenmark;

class RowWidgets : public AccountPageTest {
protected:
    template <class T>
    Ref<T> Place(const std::string& description) {
        const auto widget = Spawn("Widget: {" + description + "}", manager->Owner());
        Step();
        return widget->GetComponent<T>();
    }
};

TEST_F(RowWidgets, AnEnablerGreysAButtonAndPutsItBack) {
    const auto button =
        Place<Button>("use: kit/SlantButton, color: [0.8, 0.4, 0.2, 0.5], textColor: [0.8, 0.4, 0.2, 1]");
    const auto plate = button->GetComponent<Image>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // Two separate holds on one button. UIEnabler's is released again, but UIEnablerText's still
    // stands, so the button stays grey and ignores taps until that goes too.
    UIEnabler::Set(button, false);
    UIEnablerText::Set(button, false, "Soon");
    UIEnabler::Set(button, true);
    Step();
    Tap(CentreOf(button->Owner()));
    // Halved once although two holds were set, and with its alpha kept: 0.8 becomes 0.4, while 0.5
    // stays.
    EXPECT_EQ(plate->GetColor(), (Color{0.4f, 0.2f, 0.1f, 0.5f}));
    EXPECT_EQ(button->Owner()->Find("Text")->GetComponent<Text>()->GetColor(), (Color{0.4f, 0.4f, 0.4f, 1}));
    EXPECT_EQ(Read(button), "Soon");
    EXPECT_EQ(clicks, 0);

    UIEnablerText::Set(button, true, "");
    Tap(CentreOf(button->Owner()));
    EXPECT_EQ(plate->GetColor(), (Color{0.8f, 0.4f, 0.2f, 0.5f}));
    EXPECT_EQ(plate->GetMaterial(), nullptr);
    EXPECT_EQ(Read(button), "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(RowWidgets, AnEnablerGreysTheColourTaggedRunsOfATextToo) {
    const auto label = Place<Text>("use: kit/Label");
    // A colour tag overrides the label's own colour, so tinting the label would leave this run
    // orange. A grey shader takes in the tagged run as well.
    label->SetText("Pays more for <color=#e9490b>Power</color>");
    const auto shaderOf = [&] { return label->GetMaterial() ? label->GetMaterial()->GetShader()->name : "none"; };
    UIEnabler::Set(label->Owner(), false);
    Step();
    EXPECT_EQ(shaderOf(), "UI/Grey");
    UIEnabler::Set(label->Owner(), true);
    Step();
    EXPECT_EQ(shaderOf(), "none");
}

TEST_F(RowWidgets, AGaugeFillsFromEitherEnd) {
    const auto gauge = Place<UIGauge>("use: kit/Bar");
    // The first row fixes the types that the bare braces after it take. A value above the maximum
    // fills the bar to 1 but keeps its words, and a maximum of 0 gives an empty bar.
    for (const auto& [value, most, fill, words] :
         {std::tuple(3.f, 4.f, 0.75f, "3 / 4"), {9.f, 4.f, 1.f, "9 / 4"}, {1.f, 0.f, 0.f, "1 / 0"}}) {
        gauge->Set(value, most);
        EXPECT_EQ(gauge->GetFill()->GetRect()->AnchorMax().x, fill);
        EXPECT_EQ(Read(gauge), words);
    }
    const auto backwards = Place<UIGauge>("use: kit/Bar, +UIGauge: {right_to_left: true}");
    backwards->Set(0.25f);
    // Filling from the right moves the left edge instead: 1 - 0.25 = 0.75.
    EXPECT_EQ(backwards->GetFill()->GetRect()->AnchorMin().x, 0.75f);
}

TEST_F(RowWidgets, OnlyFuelBelowItsMaximumCountsDown) {
    const auto money = Place<UIEltMoneyInfo>("use: kit/MoneyInfo, RemainTime: {use: kit/Caption}");
    RemainTime::Set(RemainTime::Type::Loop_RecFuel, 75);
    // 75 seconds read 01:15, and show only for fuel at 30 of 50. The plus is asked for in every
    // row but appears only where the maximum is -1, that is, none.
    for (const auto& [type, value, most, words] : {std::tuple(EItemType::Gold, 1234567, -1, "+1,234,567"),
                                                   {EItemType::Fuel, 30, 50, "30/50|01:15"},
                                                   {EItemType::Fuel, 50, 50, "50/50"},
                                                   {EItemType::Gold, 30, 50, "30/50"}}) {
        money->Set(type, value, most, /*showPlus*/ true);
        EXPECT_EQ(Read(money), words);
    }
}

// The upgrade points' icon was purple in the garage's head and black on the sale and upgrade panels.
TEST_F(RowWidgets, AMoneysIconKeepsItsColourWhereItsWordsAreDark) {
    const auto money = Place<UIEltMoneyInfo>("use: kit/MoneyInfo");
    const auto icon = money->Owner()->Find("Icon")->GetComponent<RawImage>();
    const auto words = money->Owner()->Find("Text")->GetComponent<Text>();
    const Color purple = Color::Rgb(0xcc44ff);
    for (const bool dark : {false, true}) {
        money->Set(EItemType::CarUpgPoint, 40, -1, /*showPlus*/ false, dark);
        EXPECT_EQ(icon->GetColor(), purple) << dark;
        EXPECT_EQ(words->GetColor(), dark ? Color::Black : purple);
    }
}

TEST_F(RowWidgets, AnItemSlotShowsOnlyWhatWasGained) {
    const auto slot = Place<UIEltItemSlot>("use: kit/ItemSlot");
    // The two amounts are before and after: 500 to 2000 shows 1,500, and no change shows nothing.
    // For PartGroupByLevel the number shown is the id, 3, though both amounts are 0.
    for (const auto& [item, words] : {std::pair(Money(EItemType::Gold, 500, 2000), "1,500"),
                                      {Money(EItemType::Gold, 500, 500), ""},
                                      {Money(EItemType::PartGroupByLevel, 0, 0, /*id*/ 3), "+3"},
                                      {std::make_shared<VItemStat>(/*Speed*/ 1, 2.5f), "+2.5"}}) {
        slot->Bind(item);
        EXPECT_EQ(Read(slot), words);
    }
}

TEST_F(RowWidgets, ACatalogueCarShowsItsOwnPaintOrColour23WithoutOne) {
    const auto row = Place<UIEltDictCar>("+UIEltDictCar: {}, Icon: {use: kit/Picture, IconColor: {use: kit/Picture}}");
    const auto paint = row->Owner()->Find("Icon/IconColor")->GetComponent<RawImage>();
    // A copy, because the loop overwrites its colour and the game's data must stay as it is.
    VDictCarInfo car = *Data::Car().GetCarInfo(4);
    for (const auto [own, shown] : {std::pair<int16_t, int16_t>{5, 5}, {0, UIEltDictCar::DEFAULT_COLOR}}) {
        car.m_sDefaultColorID = own;
        row->Bind(static_cast<const VDictCarInfo*>(&car));
        EXPECT_EQ(paint->GetColor(), Data::Car().GetCarColor(shown)->GetColor()) << own;
    }
}

TEST_F(RowWidgets, EveryPortraitThatTheGameNamesIsDrawn) {
    const auto picture = Place<RawImage>("use: kit/Picture");
    std::vector<int16_t> named{RaceRules().criminalProfile};  // a chase that names no criminal
    for (const auto& [id, npc] : Data::Npcs().m_dicNpcs) named.push_back(id);
    for (const auto& [id, stage] : Data::SupportPolice().m_dicSupportPolice) named.push_back(stage.m_sNpcID);
    for (const int16_t id : named) {
        // Cleared so that the portrait of the id before cannot pass for this one.
        picture->SetTexture(nullptr);
        UIEltBase::SetProfile(picture, id);
        EXPECT_TRUE(picture->GetTexture()) << id;
        EXPECT_NE(picture->GetTexture(), AssetMgr::obj->GetTexture("IconProfileNone")) << id;
    }
}

TEST_F(RowWidgets, EveryTrackRowHasTheMinimapIconAndBackgroundThatItsCardsShow) {
    // One name leads to three pictures: the minimap by the name itself, the other two by the name
    // behind a prefix.
    for (const auto& [id, track] : Data::Track().m_dicTrack) {
        const std::string& name = track.m_strIcon;
        EXPECT_TRUE(AssetMgr::obj->GetMinimap(name)) << name;
        for (const char* prefix : {"Icon", "TrackBack"}) EXPECT_TRUE(AssetMgr::obj->GetTexture(prefix + name)) << name;
    }
}

TEST_F(RowWidgets, AProfileThatIsNoPortraitOrWebAddressShowsTheEmptyOne) {
    const auto picture = Place<RawImage>("use: kit/Picture");
    // Among these are ids that are zero, negative, no number or too large for int16_t, and
    // addresses of other kinds than web ones. No step follows the call, so the picture and the
    // callback must both have come when it returns.
    for (const std::string profile : {"", ">>0", ">>-4", ">>x", ">>99999", "file:///etc/passwd", "ftp://host/a.png"}) {
        bool isDone = false;
        picture->SetTexture(nullptr);
        UIEltBase::SetProfile(picture, profile, [&] { isDone = true; });
        EXPECT_EQ(picture->GetTexture(), AssetMgr::obj->GetTexture("IconProfileNone")) << profile;
        EXPECT_TRUE(isDone) << profile;
    }
}

TEST_F(RowWidgets, ABalloonsOpenerTogglesIt) {
    const auto opener = Place<Button>("use: kit/PrimaryButton, bottom: 0");
    const auto balloon = Place<UIEltTalkBalloon>("use: kit/TalkBalloon, Inside: {use: kit/IconButton}");
    opener->onClick.Add([balloon] { balloon->Show(); });
    const Vector2 onOpener = CentreOf(opener->Owner()), inside(360, 640), elsewhere(20, 1200);
    StepSeconds(0.1f);
    EXPECT_FALSE(balloon->Owner()->ActiveSelf());
    // The rows are one sequence, each starting from the state the last one left. The opener calls
    // Show on every tap, yet its second tap must leave the balloon closed.
    for (const auto& [place, isShown] :
         {std::pair(onOpener, true), {onOpener, false}, {onOpener, true}, {inside, true}, {elsewhere, false}}) {
        Tap(place);
        StepSeconds(0.3f);
        EXPECT_EQ(balloon->Owner()->ActiveSelf(), isShown);
    }
}

TEST_F(RowWidgets, APopupKeepsTheBackKeyFromItsPageAndClosesOnceItHasFadedIn) {
    const auto page = Open("escapeEvent: Page.ClosePage");
    const auto popup =
        Spawn("Popup: {use: kit/TalkBalloon, closes: false, active: false, +PopupWindow: {}}", page->Owner());
    StepSeconds(0.5f);
    popup->GetComponent<UIEltTalkBalloon>()->Show();
    // The first Back comes right after Show, while the popup is still fading in, and closes
    // nothing. The second comes half a second later and closes the popup. Neither may reach the
    // page, whose escapeEvent would close it.
    for (const bool isShown : {true, false}) {
        PressBack();
        StepSeconds(0.5f);
        // Fatal, because the lines below go through the page, which would be gone had it closed.
        ASSERT_TRUE(page);
        EXPECT_EQ(popup->ActiveSelf(), isShown);
        EXPECT_EQ(page->Owner()->Find("PopupWindowShadow")->ActiveSelf(), isShown);
    }
}

TEST_F(RowWidgets, TheCountBoxPricesWhatItsWheelsShow) {
    const auto box = PageMgr::Add<PageItemCount>();
    box->SetYesNo("UI_0001", "", {});
    box->SetItem(EItemType::Fuel, -1, 1, /*maxValue*/ 25, /*minDigit*/ 3, EItemType::Gold, /*cost*/ 300);
    StepSeconds(1);
    // Digit1 is the hundreds wheel. Its Up would turn 11 into 111, which the maximum cuts to 25,
    // so the price is 25 * 300 = 7,500. There are three wheels because minDigit is 3, though 25
    // needs only two.
    for (const auto& [button, digits, price] : {std::tuple("Digit3/Down", "0|0|1", "300"),
                                                {"Digit2/Up", "0|1|1", "3,300"},
                                                {"Digit1/Up", "0|2|5", "7,500"},
                                                {"Digit3/Down", "0|2|4", "7,200"}}) {
        TapOn(box, std::string("Board/Number/") + button);
        StepSeconds(0.3f);
        EXPECT_EQ(Read(box, "Board/Number"), digits);
        EXPECT_EQ(Read(box, "Board/MoneyInfo/Text"), price);
    }
    EXPECT_EQ(box->getSelectedCount(), 24);
    Inspect(box, "ItemCount");
}

TEST_F(RowWidgets, EveryPartAndChipHasItsIcon) {
    const auto list = Place<UIList>(
        "+UIList: {eltTemplate: Slot, cellSize: 120, spacing: 8, buildImmediately: true}, Slot: {use: kit/ItemSlot}");
    std::vector<VItemInfo> items;
    std::set<std::string> icons;
    // The id is an int so that it can step past INT16_MAX and end the loop. Ids without an entry
    // give null and are passed over. An icon seen before adds no second slot, even when a part and
    // a chip share it.
    for (const EItemType type : {EItemType::Part, EItemType::RacerChip})
        for (int id = 0; id <= INT16_MAX; ++id)
            if (const auto* part = Data::Part().GetPartInfo(id, type == EItemType::Part))
                if (icons.insert(part->m_strIcon).second) items.emplace_back(type, id, 1);
    // With no items the loop over the slots would pass without checking anything.
    ASSERT_FALSE(items.empty());
    list->Set(items);
    StepSeconds(0.2f);
    for (const Ref<UIElt> slot : list->GetEltList())
        EXPECT_TRUE(slot->Owner()->Find("Icon")->GetComponent<RawImage>()->GetTexture()) << slot->Name();
    Inspect(list, "Equipment");
}
