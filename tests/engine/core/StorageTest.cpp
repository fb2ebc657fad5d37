/*
 * Checks what is kept on disk and what is asked of the platform: preferences, whole files, the
 * device id, settings and the opening of web addresses, with small checks of enum names and UTF-16
 * lengths at the end. Each Storage test has a temporary folder, writes a good or damaged file
 * there, opens it and looks at both the values and the files left behind. Device::Current() is
 * shared state, so tests that replace a field of it put the old one back.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "engine/core/Device.h"
#include "engine/core/Enum.h"
#include "engine/core/Files.h"
#include "engine/core/Node.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/core/Utf8.h"
#include "support/TempFolder.h"
#include "support/WorldTest.h"

namespace {

// Neutral follows Reverse and is 0, Best is a second name for 16, and the values between 0 and 16
// have no name.
NAMED_ENUM(Gear, int16_t, Reverse = -1, Neutral, Top = 0x10, Best = Top, );

class Storage : public WorldTest {
protected:
    TempFolder folder;
    // Built from folder, which therefore has to be declared first.
    std::filesystem::path file = folder.Path() / "values.json";
};

}  // namespace

TEST_F(Storage, PreferencesKeepTheirTypesAcrossRuns) {
    Preferences::Open(file);
    Preferences::SetInt("laps", 3);
    Preferences::SetFloat("volume", 1);
    Preferences::SetString("name", "민수");
    Preferences::Save();
    Preferences::SetInt("unsaved", 1);

    // Opening again stands for a new run: values come from the file, and what was set after the
    // save is gone.
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("laps"), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 1);
    // The volume is a whole number but was set as a float, so asking for an int gives the default.
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
    EXPECT_EQ(Preferences::GetString("name"), "민수");
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
}

TEST_F(Storage, FilesAreReadWholeWhateverSizeTheyReport) {
    const std::string large(300'000, 'x');
    // The length 3 is given because a plain C string would end at the zero byte.
    for (const std::string& bytes : {std::string(), std::string("a\0b", 3), large}) {
        Files::WriteAtomically(file, bytes);
        EXPECT_EQ(Files::Read(file), bytes) << bytes.size() << " bytes";
    }
    // An absent file gives no value, unlike an empty one, which gives an empty string.
    EXPECT_FALSE(Files::Read(folder.Path() / "absent"));
    // Such files report no size at all.
    EXPECT_THAT(Files::Read("/proc/self/status").value_or(""), testing::HasSubstr("Name:"));
}

TEST_F(Storage, CorruptPreferencesAreSetAside) {
    // Unfinished JSON, a list at the top, and a value of a kind that preferences cannot hold. In
    // the last, laps is readable, but the file is set aside as a whole.
    for (const char* damaged : {"{\"laps\": 3", "[3]", "{\"laps\": 3, \"other\": {}}"}) {
        Files::WriteAtomically(file, damaged);
        Preferences::Open(file);
        EXPECT_FALSE(Preferences::HasKey("laps"));
        // The name is the same in each round, so the newest damaged file takes the place of the
        // one before.
        EXPECT_EQ(Files::Read(file.string() + ".corrupt"), damaged);
    }
}

TEST_F(Storage, PreferencesLeaveOutANumberTooLargeForItsKindAndKeepTheRestThroughEverySave) {
    // 3e87 is beyond the range of a float, and 4294967296 is 2 to the 32nd, which cut down to 32
    // bits would pass for 0.
    Files::WriteAtomically(file, R"({"laps": 3, "volume": 0.5, "huge": 3e87, "many": 4294967296, "few": -4294967296})");
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("laps"), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
    for (const char* key : {"huge", "many", "few"}) EXPECT_FALSE(Preferences::HasKey(key)) << key;
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt"));

    // What was kept is what each save writes, so a second save changes nothing.
    Preferences::SetInt("laps", 4);
    Preferences::Save();
    const auto saved = Files::Read(file);
    Preferences::Open(file);
    // Setting 5 and then 4 ends with the values already saved, so the file must come out the same
    // byte for byte.
    Preferences::SetInt("laps", 5);
    Preferences::SetInt("laps", 4);
    Preferences::Save();
    EXPECT_EQ(Files::Read(file), saved);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
}

TEST_F(Storage, AFailedSaveIsToldAndKeepsTheValuesForTheNext) {
    const auto blocked = folder.Path() / "blocked";
    // With a file in the place of its parent folder, the preferences file cannot be created.
    Files::WriteAtomically(blocked, "a file where the folder should be");
    Preferences::Open(blocked / "preferences.json");
    std::vector<bool> told;
    Preferences::SaveFailed() = [&](bool noRoom) { told.push_back(noRoom); };
    Preferences::SetInt("laps", 3);
    Preferences::Save();
    EXPECT_EQ(told, std::vector<bool>{false}) << "a folder in the way is no full disk";
    Preferences::Save();
    EXPECT_EQ(told.size(), 2u) << "still unsaved, so tried again";
    // The callback holds a reference to told, so it must be gone before this test returns.
    Preferences::SaveFailed() = nullptr;
    EXPECT_EQ(Preferences::GetInt("laps"), 3);
    EXPECT_EQ(errors.Take("were not saved"), 2);
}

TEST_F(Storage, PreferencesClearWhatAKilledSaveLeft) {
    const std::string name = file.filename().string();
    // A killed save leaves the name, a dot and six characters. "corrupt" has seven, "ab" two, and
    // the last belongs to another file, so those three stay.
    const std::string files[] = {name + ".a1B2c3", name + ".zzzzzz", name + ".corrupt", name + ".ab",
                                 "other.json.a1B2c3"};
    for (const std::string& other : files) Files::WriteAtomically(folder.Path() / other, "{}");
    Preferences::Open(file);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        left.push_back(entry.path().filename());
    EXPECT_THAT(left, testing::UnorderedElementsAre(name + ".corrupt", name + ".ab", "other.json.a1B2c3"));
}

TEST_F(Storage, ADamagedDeviceIdIsSetAsideForANewOne) {
    const auto profile = std::exchange(Device::Current().profileFolder, folder.Path());
    const auto idFile = folder.Path() / "device-id";
    const std::string kept = "0123456789abcdef0123456789ABCDEF";
    // A newline at the end and capital digits are no damage.
    Files::WriteAtomically(idFile, kept + "\n");
    EXPECT_EQ(Device::UniqueId(), kept);
    EXPECT_FALSE(Device::IdWasSetAside());

    // In turn too short, all zero bytes, a last character that is no hex digit, no hex digits at
    // all, and two characters too long.
    const std::string damaged[] = {kept.substr(0, 20), std::string(32, '\0'), "0123456789abcdef0123456789abcdeg",
                                   std::string(32, 'z'), kept + "00"};
    std::vector<std::string> asides;
    for (const std::string& bytes : damaged) {
        Files::WriteAtomically(idFile, bytes);
        const std::string id = Device::UniqueId();
        EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}")) << testing::PrintToString(bytes);
        EXPECT_EQ(Device::UniqueId(), id) << "the new one is kept";
        // The first is named ".corrupt" and the next ".corrupt.2", ".corrupt.3" and so on.
        asides.push_back(idFile.string() + ".corrupt" +
                         (asides.empty() ? "" : "." + std::to_string(asides.size() + 1)));
    }
    // Read after all the rounds, so a later one that wrote over an earlier one would show.
    for (size_t i = 0; i < asides.size(); ++i)
        EXPECT_EQ(Files::Read(asides[i]), damaged[i]) << "one set aside before is not written over";
    EXPECT_TRUE(Device::IdWasSetAside());
    EXPECT_EQ(errors.Take("device id could not be read"), 0) << "a warning";
    Device::Current().profileFolder = profile;
}

TEST_F(Storage, SettingsArePrivateAndFaultsNameTheLineButNoValue) {
    Settings{.payloadKey = "secret"}.Save(file);
    EXPECT_EQ(Settings::Load(file).payloadKey, "secret");
    EXPECT_EQ(Settings::Load(file).refundUrl, "");  // a file from before it had one
    Settings{.refundUrl = "https://example.org/refunds"}.Save(file);
    EXPECT_EQ(Settings::Load(file).refundUrl, "https://example.org/refunds");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));

    const std::pair<const char*, const char*> cases[] = {
        {"{\n\"payloadKey\": \"secret\n}", ":2: this is not valid JSON"},
        {"{\n\n\"urlBase\": 4}", ":3: urlBase must be a text"},
        {"{\n\"urlbase\": \"\"}", ":2: unknown setting urlbase"},
        {"{\n\"developerDeviceIds\": [7]}", ":2: developerDeviceIds must be a list of texts"},
        {"{\n\"refundUrl\": 7}", ":2: refundUrl must be a text"},
        {"{}", ":1: urlBase is missing"},
    };
    for (const auto& [text, reason] : cases) {
        Files::WriteAtomically(file, text);
        EXPECT_THAT([&] { Settings::Load(file); }, testing::ThrowsMessage<SourceError>(file.string() + reason));
    }
}

TEST_F(Storage, OnlyWebAddressesReachTheBrowser) {
    std::vector<std::string> opened;
    std::vector<bool> verdicts;
    const auto browser =
        std::exchange(Device::Current().browser, [&](const std::string& address, const Device::Verdict& verdict) {
            opened.push_back(address);
            verdict(true);
        });
    // Another scheme, an option, an address without a host and one with a line break are answered
    // false without reaching the browser. The scheme may be in capitals, and the address is passed
    // on unchanged.
    for (const char* address : {"file:///etc/passwd", "--help", "http://", "http://a\nb", "HTTPS://example.org"})
        Device::OpenAddress(address, [&](bool shown) { verdicts.push_back(shown); });
    Device::Current().browser = browser;
    EXPECT_THAT(opened, testing::ElementsAre("HTTPS://example.org"));
    EXPECT_THAT(verdicts, testing::ElementsAre(false, false, false, false, true));
}

// The desktop's opener waits at a gate that the test opens, and then ends with its code; one that is held on stands
// for a browser that it keeps in the foreground.
TEST_F(Storage, TheDesktopHearsWhetherItsBrowserShowedThePageWhileTheFramesRunOn) {
    // Each test runs in a process of its own, so the search path may change for this one.
    const std::string path = std::getenv("PATH");
    // The test's folder comes first, so its own xdg-open is found before the system's.
    setenv("PATH", (folder.Path().string() + ":" + path).c_str(), 1);
    const std::filesystem::path opener = folder.Path() / "xdg-open", gate = folder.Path() / "gate";
    // A FIFO makes the script's read wait until the test writes to it, and opening it for writing
    // waits for the script.
    ASSERT_EQ(mkfifo(gate.c_str(), S_IRUSR | S_IWUSR), 0);
    const auto open = [&gate] { std::ofstream(gate) << "go\n"; };
    // The exit code, whether the opener is held, and the verdict expected. Code 3 means failure
    // when the opener ends, but one still running counts as having shown the page.
    for (const auto& [exit, held, shown] :
         {std::tuple{0, false, true}, {3, false, false}, {4, false, false}, {3, true, true}}) {
        Files::WriteAtomically(opener, fmt::format("#!/bin/sh\nread line < '{}'\nexit {}\n", gate.string(), exit));
        // Set in each round, because the script has just been written anew.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        std::vector<bool> verdicts;
        std::thread::id teller;
        Device::Current().browser("https://example.org", [&](bool said) {
            verdicts.push_back(said);
            teller = std::this_thread::get_id();
        });
        Step(3);
        if (!held) {
            EXPECT_THAT(verdicts, testing::IsEmpty()) << exit << ": told before the opener ended";
            open();
        }
        // Waits up to 30 seconds, 3000 frames of 10 ms. Stepping matters, as the verdict has to
        // arrive on this thread.
        for (int frame = 0; frame < 3000 && verdicts.empty(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Step();
        }
        // Lets the held script end. Its code 3 comes after the verdict and must not add a second
        // one.
        if (held) open();
        EXPECT_THAT(verdicts, testing::ElementsAre(shown)) << exit << (held ? " held" : "");
        EXPECT_EQ(teller, std::this_thread::get_id()) << exit;
    }
    setenv("PATH", path.c_str(), 1);
}

TEST(Names, OfEnumerationsGoBothWays) {
    EXPECT_EQ(EnumName(Gear::Neutral), "Neutral");
    // A value without a name is written as its number.
    EXPECT_EQ(EnumName(Gear(3)), "3");
    EXPECT_EQ(EnumFromName<Gear>("Best"), Gear(16));
    EXPECT_EQ(EnumFromName<Gear>("reverse"), std::nullopt);
    EXPECT_EQ(EnumFromName<Gear>("reverse", /*ignoreCase*/ true), Gear(-1));
}

TEST(Texts, AreMeasuredInUtf16Units) {
    // The flag lies outside the basic plane and takes two units, so 1 + 1 + 2.
    EXPECT_EQ(Utf8::Length("a한🏁"), 4);
    // Three units would cut the flag in half, so it is left out whole.
    EXPECT_EQ(Utf8::Prefix("a한🏁", 3), "a한");
    // The byte 0xff is not valid UTF-8 and becomes the replacement character.
    EXPECT_EQ(Utf8::FromUtf16(Utf8::ToUtf16("🏁\xff")), "🏁\uFFFD");
}
