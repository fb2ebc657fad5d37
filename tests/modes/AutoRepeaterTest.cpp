#include "account/AccountDataFuel.h"
#include "data/Data.h"
#include "data/VDictStaticInfo.h"
#include "modes/AutoRepeater.h"
#include "modes/PagePVPOffice.h"
#include "net/VP2PClient.h"
#include "ui/AccountPageTest.h"
#include "ui/PageWaiting.h"

namespace {

/// Outside the lobby, at the PvP level; the lobby page that a run opens tries a PvP server that is not there.
class AutoRepeatPvp : public AccountPageTest {
protected:
    AutoRepeatPvp() {
        account.m_sAccountLv = Data::Static().m_sReqLevel_PvPTag;
        LogIn();
    }
    ~AutoRepeatPvp() override {
        AutoRepeater::Stop();
        Tolvenmark::VP2PClient::Clear();
        errors.Take("VP2PClient");
    }

    static void Fuel(int16_t normal, int16_t tag) {
        Tolvenmark::VFuelInfo fuel;
        fuel.m_sFuel = normal;
        AccountData::SetNPVPFuelInfo(fuel);
        fuel.m_sFuel = tag;
        AccountData::SetTPVPFuelInfo(fuel);
    }
};

// Each kind goes by its own tickets: a run that read the other kind's would start matches it cannot pay for, or stop
// with tickets left.
TEST_F(AutoRepeatPvp, ARunOpensTheLobbyOnlyWithATicketOfItsOwnKindAndOtherwiseEndsWithItsWaitingPage) {
    using enum AutoRepeater::Type;
    const struct {
        AutoRepeater::Type kind;
        int16_t normal, tag;
        bool goesOn;
    } cases[] = {
        {Race_PvP, 1, 0, true}, {Race_PvP, 0, 5, false}, {Race_PvPTag, 0, 1, true}, {Race_PvPTag, 5, 0, false}};
    for (const auto& [kind, normal, tag, goesOn] : cases) {
        Fuel(normal, tag);
        AutoRepeater::Start(kind, nullptr);
        StepSeconds(2 * AutoRepeater::DELAY + 0.5f);
        const auto about = fmt::format("{} with {} and {}", EnumName(kind), normal, tag);
        EXPECT_EQ(AutoRepeater::IsRunning(), goesOn) << about;
        EXPECT_EQ(static_cast<bool>(Page::Obj<PagePVPOffice>()), goesOn) << about;
        EXPECT_EQ(static_cast<bool>(Page::Obj<PageWaiting>()), goesOn) << about;
        AutoRepeater::Stop();
        if (const auto lobby = Page::Obj<PagePVPOffice>()) PageMgr::Remove(lobby);
        StepSeconds(1);
    }
}

}  // namespace
