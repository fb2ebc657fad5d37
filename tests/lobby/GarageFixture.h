/*
 * Brings a test into the garage of a real lobby, logged in as a guest on servers that run for that
 * test alone. The constructor starts the servers on a temporary profile, Seed fills the account,
 * and Enter logs in, loads the scene and fetches the garage and inventory that the other helpers
 * read. Seed has to come before Enter, and those helpers work only after it.
 */
#pragma once

#include <optional>
#include <thread>

#include "account/AccountDataDaily.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataInventory.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/RemainTime.h"
#include "engine/assets/Content.h"
#include "engine/core/Settings.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lobby/MainMenu.h"
#include "lobby/garage/ContentCar.h"
#include "lobby/garage/Inventory.h"
#include "net/LoginRequests.h"
#include "net/VChatClient.h"
#include "net/VNetClient.h"
#include "net/VP2PClient.h"
#include "playtest/Inspection.h"
#include "standin/SeedOrders.h"
#include "standin/Servers.h"
#include "startup/AssetMgr.h"
#include "support/CanvasTest.h"
#include "support/TempFolder.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "wire/AccountRecords.h"
#include "wire/VUtil.h"

/// A guest whose account the stand-in seeded before the first login, in the garage.
class NetGarage : public CanvasTest {
protected:
    using IDs = UIList::IDList;
    using Panel = InvenSlidePanel::EType;

    NetGarage() {
        Graphics::SetPainting(false);
        AssetMgr::LoadLocal();
        servers.emplace(profile.Path(), Content::Folder());
        Settings::Current() = Settings::Load(profile.Path() / "settings.json");
        Tolvenmark::VUtil::LoadKeys();
        RemainTime::InitRepeatTpye();
    }

    ~NetGarage() override {
        // This body runs before the members are destroyed, so the clients are cleared while the
        // servers still exist.
        Tolvenmark::VChatClient::Clear();
        Tolvenmark::VP2PClient::Clear();
        Tolvenmark::VNetClient::Clear();
    }

    void Seed(const std::string& order) const {
        const SeedOrders orders(profile.Path());
        // Orders are awaited one by one, so consecutive calls take effect in the order written.
        // The login type and name must match those that Enter logs in with.
        orders.Await(orders.Give(SeedOrders::Account(Tolvenmark::ELoginType::Guest, "ada"), order));
    }

    void Enter() {
        Tolvenmark::VNetClient& client = Tolvenmark::VNetClient::Obj();
        client.SetServerIPPort(StandIn::loopback, servers->ListeningOn().game);
        Tolvenmark::VChatClient::Obj().SetServerIPPort(StandIn::loopback, servers->ListeningOn().chat);
        Tolvenmark::LoginRequests::AccountLogin_REQ("ada", Tolvenmark::ELoginType::Guest, "", "-", 0, "-");
        AwaitAnswer(Tolvenmark::EEventID::eAccountLogin_REQ);
        // AwaitAnswer runs no frames, so the reply is dispatched by hand before the account data
        // is touched.
        client.Dispatch();
        AccountData::SetNick("Comet");
        AccountData::AttendToday(/*onError*/ false);
        Scenes::LoadNow("Main");
        Settle();
        while (PageMgr::GetPageCount() > 0) PageMgr::Remove(PageMgr::focused());
        MainMenu::Select(MainMenu::Type::Car);
        Settle();
        garage = ContentCar::obj;
        inventory = garage->Owner()->Find("Inventory")->GetComponent<Inventory>();
    }

    // Yields without stepping a frame and ends on any state other than eSendReq, an error
    // included.
    static void AwaitAnswer(Tolvenmark::EEventID request) {
        while (Tolvenmark::VNetClient::Obj().GetEvtState(request) == Tolvenmark::VNetClient::EEvtState::eSendReq)
            std::this_thread::yield();
    }

    static void Settle() {
        // A waiting page or a busy application sets the count back to 0, so the 90 quiet frames
        // have to come in a row.
        constexpr int QuietFrames = 90;
        for (int quiet = 0; quiet < QuietFrames;
             quiet = Page::Obj<PageWaiting>() || Application::IsBusy() ? 0 : quiet + 1)
            Step();
    }

    void SetReachable(bool reachable) const {
        // Just the game client's address changes: the server keeps running with its account data,
        // and the chat client is left alone.
        constexpr uint16_t ClosedPort = 1;
        Tolvenmark::VNetClient::Obj().SetServerIPPort(StandIn::loopback,
                                                      reachable ? servers->ListeningOn().game : ClosedPort);
    }

    template <class T>
    Ref<T> PanelOf(Panel type) const {
        // The enum's name makes the path: CarSell gives SlidePanels/CarSellPanel.
        return garage->Owner()->Find(fmt::format("SlidePanels/{}Panel", EnumName(type)))->GetComponent<T>();
    }

    // This is the list of the inventory page now open, so it holds cars only while the car page is
    // selected.
    Ref<UIList> Cars() const { return inventory->GetCurInventoryList(); }

    /// The cars of a grade that the account holds, in the car list's order.
    static IDs CarsOfGrade(Tolvenmark::ECarGrade grade) {
        IDs ids;
        for (const auto& car : AccountData::SortedCarList())
            if (Data::Car().GetCarInfo(car->m_sID)->m_eGrade() == grade) ids.push_back(car->m_nUID);
        return ids;
    }

    static std::string TextAt(Ref<Component> within, std::string_view path) {
        return ShownText(within->Owner()->Find(path)).value_or("");
    }

    static bool IsGrey(Ref<Component> within, std::string_view path) {
        // A control counts as grey when its object carries a UIEnabler; the path must exist.
        return static_cast<bool>(within->Owner()->Find(path)->GetComponent<UIEnabler>());
    }

    // Declared before the servers and so destroyed after them, because they are given this folder.
    TempFolder profile;
    std::optional<StandIn::Servers> servers;
    Ref<ContentCar> garage;
    Ref<Inventory> inventory;
};
