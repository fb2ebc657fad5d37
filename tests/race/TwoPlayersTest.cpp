/*
 * Plays one match between two processes on this machine and checks that both see the same race and
 * agree on its result. RaceTwoProcesses runs twice: in the first process it spawns a copy of the
 * program and plays the host, in the copy it plays the guest. A socket pair joins them, and
 * LivePlayer uses it through Exchange and Together to keep the two in step, frame by frame. The
 * line carries bare values, so both sides must make the same exchanges in the same order.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "account/AccountDataLogin.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "account/AccountDataServers.h"
#include "account/GameServerInfo.h"
#include "account/PVPUserManager.h"
#include "account/ServerListInfo.h"
#include "engine/assets/Content.h"
#include "engine/core/Settings.h"
#include "engine/render/Graphics.h"
#include "net/LoginRequests.h"
#include "net/ScriptedPeer.h"
#include "playtest/Inspection.h"
#include "race/WholeRaceTest.h"
#include "standin/Realm.h"
#include "standin/Servers.h"
#include "support/RenderTest.h"
#include "support/TempFolder.h"
#include "wire/VUtil.h"

using namespace Tolvenmark;

namespace {

using namespace std::chrono_literals;

constexpr std::array Logins{"host", "guest"};

/// One of two client processes. They step their clocks together, a frame at a time, so the race need not take its
/// real time. The first also runs the stand-ins. Each paints only the frames that it keeps as pictures.
class LivePlayer : private OffscreenGraphics, public WholeRaceTest {
public:
    LivePlayer(int seat, int otherProcess, const std::filesystem::path& profile) : seat(seat), line(otherProcess) {
        Time::SetUtcNow(std::chrono::sys_days(std::chrono::May / 1 / 2030));
        if (seat == 0) {
            // The accounts go in first: the realm that writes them is destroyed before the servers
            // take up the same profile.
            SeedAccounts(profile);
            servers.emplace(profile, Content::Folder(),
                            StandIn::PvpTimings{.waitInCompany = 100ms, .chooseCars = 100ms});
            ports = servers->ListeningOn();
        }
        // The guest blocks here until the host's servers are listening, and loads the shared
        // settings only afterwards; the host drops what it gets back.
        if (const StandIn::Ports theirs = Exchange(ports); seat != 0) ports = theirs;
        const Settings settings = Settings::Load(profile / "settings.json");
        VUtil::SetKeys(settings.payloadKey, settings.textCipherKey);
        Graphics::SetPainting(false);
    }

    ~LivePlayer() override {
        // Runs before the members are destroyed, so the host's clients are closed while its
        // servers still stand.
        VP2PClient::Obj().Shutdown();
        VNetClient::Obj().Shutdown();
    }

    void RunMatch(ERaceType type) {
        kind = type == ERaceType::PvP ? "pvp" : "tag";
        LogIn();
        LetTheAIDrive(type);
        Join(type);
        Together("the start", [] { return Race::single && race().isGo; });
        Picture("go");
        EXPECT_EQ(race().sortedRacer.size(), 2);
        EXPECT_NEAR(Exchange(race().record->GetElapsed()), race().record->GetElapsed(), 0.5f);

        if (type == ERaceType::PvPTag) {
            // A player's tag cars fill consecutive slots from OwnSlot(): the first change moves to
            // slot + 1, and the result expects slot + 2.
            Together("the first tag-in", [] { return race().traceCar == info().racer[OwnSlot() + 1]->car; });
            Picture("tag-in");
        }
        // With two laps, laps reaches 2 on the last lap and 3 at the finish, hence >= here and >
        // for the leader's finish.
        Together("the last lap", [] { return race().traceCar->laps >= info().maxLaps; });
        Together("its first bend", [passed = Time::Real() + 5] { return Time::Real() > passed; });
        const Ref<CarDriving> rival = race().CarByRacerOrder(race().traceCar->posRacer + 1);
        // Each process sends the distance of the car it drives and compares what arrives with its
        // own copy of the rival.
        EXPECT_NEAR(Exchange(race().traceCar->GetTotalMeter()), rival->GetTotalMeter(), 25);
        EXPECT_EQ(race().syncServerTime, type == ERaceType::PvP);
        Picture("last-lap");
        Together("the leader's finish", [] {
            return std::ranges::any_of(race().sortedRacer,
                                       [](Ref<CarDriving> car) { return car->laps > info().maxLaps; });
        });
        Together("a second of the count", [passed = Time::Real() + 1.2f] { return Time::Real() > passed; });
        Picture("count-down");

        Together("the result", [] { return VP2PClient::Obj().isFinishRace && race().showPageResult; });
        EXPECT_EQ(race().traceCar, info().racer[OwnSlot() + (type == ERaceType::PvPTag ? 2 : 0)]->car);
        // Places count from 0, so 0 + 1 passes, while two winners would give 0 and two losers 2.
        EXPECT_EQ(Exchange(race().traceCar->posRacer) + race().traceCar->posRacer, 1);
        Together("the result's rows", [passed = Time::Real() + 3] { return Time::Real() > passed; });
        Picture("result");
        // Shutting down with the finish request still out could cut off its reply, and the host's
        // servers go with the host.
        Together("the last reply", [] {
            return VNetClient::Obj().GetEvtState(EEventID::ePVPNormalFinish_REQ) != VNetClient::EEvtState::eSendReq;
        });
    }

private:
    void TestBody() override {}

    static void SeedAccounts(const std::filesystem::path& profile) {
        StandIn::Realm realm(profile / "stand-in.sqlite", Content::Folder());
        for (const char* login : Logins) {
            StandIn::Player player = realm.Create({ELoginType::Guest, login});
            player.info.m_strNick = login;
            VItemList changes;
            for (const int16_t carID : {5, 7}) player.Grant(VItemInfo(EItemType::Car, carID, 1), changes);
            realm.Save(player);
        }
    }

    /// Named after the match and the seat, and checked as a script checks its pictures.
    void Picture(std::string_view moment) const {
        const std::string name = fmt::format("{}-{}-{}", kind, Logins[seat], moment);
        SaveShot(name);
        EXPECT_THAT(VisibleFaults(), testing::IsEmpty()) << name;
    }

    static ptrdiff_t OwnSlot() { return std::ranges::find(info().racer, info().myRacer()) - info().racer.begin(); }

    template <class Value>
    Value Exchange(Value value) const {
        // Both sides send first and then wait, which works because a small value fits the socket's
        // buffer. Value must be plain bytes with no pointers, as its memory is copied whole. A
        // peer that has gone shows as a failed send, without SIGPIPE, or as a recv of 0, and
        // either throws.
        if (send(line, &value, sizeof value, MSG_NOSIGNAL) < 0 || recv(line, &value, sizeof value, MSG_WAITALL) <= 0)
            throw std::runtime_error("the other player is gone");
        return value;
    }

    /// Until it holds for both. Each frame leaves the sockets' threads a moment.
    void Together(std::string_view what, const std::function<bool()>& condition) const {
        for (float seconds = 0; seconds < LongestRaceSeconds; seconds += FrameSeconds) {
            // Exchange stands before the second test of here so that it runs on both sides in each
            // frame; with the order turned round, the side whose condition is false would skip it
            // and the two would fall out of step. Both compute the same result and so leave in the
            // same frame.
            if (const bool here = condition(); Exchange(here) && here) return;
            Step();
            std::this_thread::sleep_for(Race::single && race().isGo ? 500us : 3ms);
        }
        throw std::runtime_error(fmt::format("{} never came", what));
    }

    void LogIn() {
        ServerListInfo list;
        list.RecommendServer = list.MaxServer = StandIn::databaseIndex;
        list.GameServerList = {std::make_shared<GameServerInfo>(StandIn::databaseIndex, StandIn::loopback, ports.game)};
        list.DBList = {std::make_shared<DBInfo>(StandIn::databaseIndex, StandIn::loopback, ports.chat,
                                                StandIn::loopback, ports.pvp)};
        AccountData::SetServerListInfo(list);
        VNetClient::Obj().SetServer(StandIn::databaseIndex);
        LoginRequests::AccountLogin_REQ(Logins[seat], ELoginType::Guest, "", "", 0, "");
        Together("the login", AccountData::LoggedIn);
    }

    void Join(ERaceType type) {
        VP2PClient& client = VP2PClient::Obj();
        client.Connect();
        Together("the connection", VP2PClient::IsConnected);
        client.Login();
        Together("the host id", [] { return VP2PClient::hostID() != -1; });

        std::vector<int64_t> cars;
        for (const auto& car : AccountData::CarList()) cars.push_back(car->m_nUID);
        AccountData::SetPVPType(type == ERaceType::PvP);
        type == ERaceType::PvP ? client.NormalMatchStart(cars[0]) : client.TagMatchStart(cars);
    }

    int seat, line;
    std::string kind;
    StandIn::Ports ports;
    std::optional<StandIn::Servers> servers;
};

/// What the guest's copy of this program is told: its end of the line to the host, and the profile.
constexpr auto GuestLine = "VAULT_GUEST_LINE", GuestProfile = "VAULT_GUEST_PROFILE";

/// The guest plays in a new copy of this program, never in a fork: a fork holds only the thread that made it, so a
/// lock that another thread held then, as one of the software rasteriser's that an earlier test started, is never let
/// go in the guest.
void RaceTwoProcesses(ERaceType type) {
    // The variable is set only for the spawned copy, so the copy stops here instead of spawning
    // another.
    if (const char* line = std::getenv(GuestLine)) {
        EXPECT_NO_THROW(LivePlayer(1, std::atoi(line), std::getenv(GuestProfile)).RunMatch(type));
        return;
    }
    const TempFolder profile;
    int ends[2];
    // A copy of the host's end left open in the guest would keep the guest from seeing the line
    // close when the host dies.
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    ASSERT_EQ(fcntl(ends[1], F_SETFD, 0), 0);  // the guest's end alone stays open in the guest

    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::vector<std::string> arguments{"/proc/self/exe",
                                       fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name())};
    std::vector<std::string> environment{fmt::format("{}={}", GuestLine, ends[1]),
                                         fmt::format("{}={}", GuestProfile, profile.Path().string())};
    // The guest runs this test alone, whichever part of the tests this process runs.
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("GTEST_")) environment.emplace_back(*variable);
    // The array ends in a null as argv and envp must, and points into the strings, which therefore
    // have to outlive the spawn.
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts) list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    std::fflush(stdout);
    pid_t guest = -1;
    ASSERT_EQ(posix_spawn(&guest, arguments[0].c_str(), nullptr, nullptr, pointers(arguments).data(),
                          pointers(environment).data()),
              0);
    // With this copy open, the host would never see the end of the line if the guest died.
    close(ends[1]);

    EXPECT_NO_THROW(LivePlayer(0, ends[0], profile.Path()).RunMatch(type));
    // Closed before the wait, so that a guest still in Exchange gets an error and exits rather
    // than holding up waitpid.
    close(ends[0]);
    int status = -1;
    waitpid(guest, &status, 0);
    EXPECT_EQ(status, 0) << "in the guest's process";
}

TEST(NetTwoPlayers, RaceEachOtherToOneResult) { RaceTwoProcesses(ERaceType::PvP); }

TEST(NetTwoPlayers, RunATagRaceWithThreeCarsEach) { RaceTwoProcesses(ERaceType::PvPTag); }

}  // namespace
