#include <csignal>
#include <regex>

#include "account/AccountDataCurrencies.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataLogin.h"
#include "account/AccountDataRanks.h"
#include "account/RaceRankManager.h"
#include "engine/assets/WebRequest.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/platform/ChildProcess.h"
#include "net/LoginRequests.h"
#include "net/NetTest.h"
#include "net/RaceRequests.h"
#include "standin/Guest.h"
#include "support/TempFolder.h"
#include "wire/RankRecords.h"

namespace {

/// The real program, found the way a client finds it: through settings.json and the server list.
class StandInProcess {
public:
    // The shell writes its own process id to the file, then `exec` puts the program in its place
    // under the same id, so the file names the program itself. The settings are read after
    // "ready".
    explicit StandInProcess(const std::filesystem::path& profile)
        : idFile(profile / "id"),
          process("/bin/sh", {"-c", R"(echo $$ > "$0"; exec "$1" --profile "$2")", idFile,
                              OwnProgram().replace_filename("vault-standin"), profile}) {
        if (!process.WaitForLine("ready", std::chrono::minutes(1))) throw std::runtime_error("It did not start");
        Settings::Current() = Settings::Load(profile / "settings.json");
        VUtil::LoadKeys();
    }

    // SIGKILL cannot be caught, so the program gets no chance to save anything on its way out.
    ~StandInProcess() { kill(std::stoi(*Files::Read(idFile)), SIGKILL); }

    static uint16_t GamePort() {
        const WebRequest list(Settings::Current().urlBase + "recommendserver.aspx?mail=ada&logintype=1");
        list.Wait();
        std::smatch port;
        std::regex_search(list.Body(), port, std::regex(R"("Port":(\d+))"));
        return std::stoi(port[1]);
    }

private:
    std::filesystem::path idFile;
    ChildProcess process;
};

using NetStandInProgram = NetTest;

TEST_F(NetStandInProgram, KeepsAGuestsNicknameGoldAndRecordWhenItIsKilled) {
    const TempFolder profile;
    std::optional<StandInProcess> standIn(profile.Path());
    const std::string key = Settings::Current().payloadKey;
    Guest ada(Guest::OverTcp(standIn->GamePort()), "ada");
    ASSERT_EQ(ada.info.m_strNick, "");
    ada.Ask(eNickCreate_REQ, std::string("Comet"), std::string("US"));
    const int32_t gold = ada.Race(61.5f).Read().Take<VItemList>().m_listMoneyInfo.at(0)->m_nValue;
    ASSERT_GT(gold, ada.info.m_nGold);

    // `emplace` destroys the held process first, which kills it, and then starts the next one on
    // the same profile.
    standIn.emplace(profile.Path());
    EXPECT_EQ(Settings::Current().payloadKey, key);
    VNetClient& client = VNetClient::Obj();
    client.SetServerIPPort(StandIn::loopback, standIn->GamePort());
    LoginRequests::AccountLogin_REQ("ada", ELoginType::Guest, "", "-", 0, "-");
    // The comma runs Dispatch before each look, as replies take effect there.
    ASSERT_TRUE(Eventually([&] { return client.Dispatch(), AccountData::LoggedIn(); }));
    EXPECT_EQ(AccountData::Nick(), "Comet");
    EXPECT_EQ(AccountData::GetItemCount(EItemType::Gold), gold);

    RaceRequests::RaceRank_REQ(Guest::firstTrack, Guest::byDay, /*major league*/ false, 1);
    ASSERT_TRUE(Eventually([&] { return client.Dispatch(), AccountData::RaceRankMgr().MyRank() != nullptr; }));
    EXPECT_EQ(AccountData::RaceRankMgr().MyRank()->m_fRecordeSec, 61.5f);
}

}  // namespace
