#include <gmock/gmock.h>

#include <fstream>

#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "standin/Guest.h"
#include "standin/game/GameService.h"
#include "support/TempFolder.h"

namespace {

using testing::HasSubstr;

class StandInDatabase : public testing::Test {
protected:
    // Opens a realm only to close it again, and gives the message of its DatabaseError, or an
    // empty string when the file was taken. Any other exception goes through and fails the test.
    std::string Refusal() {
        try {
            StandIn::Realm realm(file, Content::Folder());
        } catch (const StandIn::DatabaseError& error) {
            return error.what();
        }
        return "";
    }

    /// Accounts enough to fill some pages, kept in the file once the realm has gone.
    void MakeAccounts() {
        StandIn::Realm realm(file, Content::Folder());
        for (int account = 0; account < 50; ++account)
            Guest([&](GameRequest request) { return AnswerGameRequest(realm, std::move(request)); },
                  "racer-" + std::to_string(account));
    }

    TempFolder folder;
    std::filesystem::path file = folder.Path() / "stand-in.sqlite";
};

TEST_F(StandInDatabase, RefusesAnEmptyFileWhichWouldStartEveryAccountAfresh) {
    std::ofstream(file).flush();
    EXPECT_THAT(Refusal(), HasSubstr("stand-in.sqlite is empty"));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);

    std::filesystem::remove(file);
    EXPECT_EQ(Refusal(), "");  // no file is a new database
}

TEST_F(StandInDatabase, RefusesAFileThatFailsTheIntegrityCheck) {
    MakeAccounts();
    ASSERT_EQ(Refusal(), "");
    const auto size = std::filesystem::file_size(file);
    // Over 8,192 bytes means that a third page has begun, so the loop below overwrites at least
    // two.
    ASSERT_GT(size, 8192u);
    {
        // The headers of the pages after the first, as a bad disk or a bad copy might leave them.
        constexpr size_t pageBytes = 4096;
        // Opening for reading as well keeps the contents, which a plain output stream would cut to
        // nothing.
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        const std::string garbage = "\x0D\x00\x00\x00\x07" + std::string(60, '\x5A');
        // The first page is spared because SQLite's file header stands there, and without it the
        // file would not pass for a database at all.
        for (size_t page = pageBytes; page < size; page += pageBytes) {
            bytes.seekp(static_cast<std::streamoff>(page));
            bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        }
    }
    EXPECT_THAT(Refusal(), HasSubstr("stand-in.sqlite is damaged"));
}

TEST_F(StandInDatabase, LogsDamagedStoredAccountDataAsSuchAndNotAsABadRequest) {
    StandIn::Realm realm(file, Content::Folder());
    Guest ada([&](GameRequest request) { return AnswerGameRequest(realm, std::move(request)); }, "ada");
    realm.database.Run("UPDATE accounts SET state = ? WHERE uid = ?", ByteList{1, 2, 3}, ada.info.m_nAccountUID);

    std::vector<std::string> lines;
    // Tapped only after the damage is done, so that the lines are those of the one request below.
    const Log::Tap tap([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(ada.Try(eDailyInitInfo_REQ), eFRET_DB_EXCEPTION_HANDLED);
    EXPECT_THAT(lines, testing::Contains(HasSubstr("The stored state of account 1 is damaged")));
    EXPECT_THAT(lines, testing::Not(testing::Contains(HasSubstr("malformed"))));
}

TEST_F(StandInDatabase, ATransactionWithinAnotherKeepsOrUndoesItsOwnPartAndTheOuterOneDecidesForAll) {
    StandIn::Database database(file, "CREATE TABLE kept (value INTEGER);");
    const auto values = [&] {
        std::vector<int64_t> kept;
        for (StandIn::Rows rows = database.Query("SELECT value FROM kept ORDER BY value"); rows.Next();)
            kept.push_back(rows.Integer(0));
        return kept;
    };
    // The exception leaves InTransaction, which undoes the insert, and is caught here, so that a
    // transaction around this call goes on.
    const auto refused = [&](int64_t value) {
        EXPECT_THROW(database.InTransaction([&] {
            database.Run("INSERT INTO kept VALUES (?)", value);
            throw std::runtime_error("refused");
        }),
                     std::runtime_error);
    };

    database.InTransaction([&] {
        database.Run("INSERT INTO kept VALUES (1)");
        refused(2);
        database.InTransaction([&] { database.Run("INSERT INTO kept VALUES (3)"); });
    });
    EXPECT_EQ(values(), (std::vector<int64_t>{1, 3}));

    // The inner transaction ends well, yet 4 is undone with the outer one. Then 5 is undone alone,
    // and 6 shows that later transactions still work.
    EXPECT_THROW(database.InTransaction([&] {
        database.InTransaction([&] { database.Run("INSERT INTO kept VALUES (4)"); });
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    refused(5);
    database.InTransaction([&] { database.Run("INSERT INTO kept VALUES (6)"); });
    EXPECT_EQ(values(), (std::vector<int64_t>{1, 3, 6}));
}

}  // namespace
