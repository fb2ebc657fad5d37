// Logging in, linking logins, and what a player says about himself. There is no provider here to ask, so tokens and
// signatures are not verified: knowing a login's id is owning it.

#include <random>

#include "data/Data.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "standin/Loopback.h"
#include "standin/PlayerTexts.h"
#include "standin/game/GameService.h"
#include "standin/game/Seeds.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

constexpr size_t countryCodeLength = 2;
constexpr std::string_view unansweredGuestID = "-";

Login Checked(Login login) {
    Require(login.type >= ELoginType::Guest && login.type < ELoginType::Max);
    Require(!login.id.empty() && login.id != unansweredGuestID);
    return login;
}

Login TakeLogin(Call& call) {
    auto id = call.Take<std::string>();
    return Checked({call.Take<ELoginType>(), std::move(id)});
}

std::string TakeCountryCode(Call& call) {
    auto code = call.Take<std::string>();
    Require(code.size() <= countryCodeLength);
    return code;
}

/// Never 0, which is what a client sends before it has logged in.
int16_t NewAuthCode(int16_t previous) {
    std::random_device entropy;
    std::uniform_int_distribution<int16_t> anyCode(1, std::numeric_limits<int16_t>::max());
    int16_t code = previous;
    while (code == previous) code = anyCode(entropy);
    return code;
}

/// A game that is logged in reads the account again, at once, when a request goes unanswered. A game launched anew, or
/// one that comes back later, has seen the start of its race, whether it raced or not.
bool RaceStartMayBeUnseen(const Call& call, Seconds now) {
    constexpr Seconds unansweredFor = 30;  // the game's time for a request and its answer
    const Player& player = call.player;
    const bool readingAgain = call.askerUID == player.UID() && call.askerCode == player.info.m_sAuthCode;
    return readingAgain && player.race.trackID != StartedRace().trackID && now - player.raceStartedAt <= unansweredFor;
}

bool IsGuest(const Player& player) { return player.info.m_byLoginType == static_cast<uint8_t>(ELoginType::Guest); }

void LogIn(Call& call) {
    const Login login = TakeLogin(call);
    const std::optional<int32_t> owner = call.realm.OwnerOf(login);
    call.player = owner ? call.realm.Get(*owner) : call.realm.Create(login);
    SeedOnLogin(call.realm, login, call.player);

    VAccountInfo& info = call.player.info;
    call.player.raceStartInDoubt = RaceStartMayBeUnseen(call, call.realm.now());
    info.m_sAuthCode = NewAuthCode(info.m_sAuthCode);
    call.realm.guesses.Forget(call.player.UID());
    info.m_byLoginType = static_cast<uint8_t>(login.type);
    if (login.type == ELoginType::Facebook) info.m_strFacebookUID = login.id;
    UnlockCharacters(call.player);
    OfferPackages(call.player, call.realm.now());
    call.Reply(info, DailyInfo(call.realm, call.player, call.realm.now()), /*coupon button on iOS*/ true,
               call.player.inviters);
}

void CreateNick(Call& call) {
    const auto nick = call.Take<std::string>();
    const int length = STR::GetStringLengthForUTF16(nick);
    // The same name again: the answer that gave it was lost on the way, so the game asks once more.
    if (!nick.empty() && nick == call.player.info.m_strNick) return call.Reply(nick, call.player.info.m_strCountryCode);
    Require(call.player.info.m_strNick.empty());
    Require(!nick.empty(), eFRET_NICK_CREATE_EMPTY);
    Require(length >= Data::Static().m_nMinNicknameLength && length <= Data::Static().m_nMaxNicknameLength,
            eFRET_NICK_LEN);
    const bool hasControlCharacter = std::ranges::any_of(nick, [](uint8_t byte) { return byte < ' '; });
    // Others see it in their lists and as the name of every room that he is in.
    Require(!hasControlCharacter && IsPlainText(nick, LineBreaks::Refused), eFRET_NICK_STR_FILTER);
    Require(!call.realm.bannedWords.IsBanNick(nick), eFRET_NICK_STR_FILTER);
    Require(!call.realm.IsNickTaken(nick), eFRET_NICK_CREATE_SAME_EXIST);

    call.player.info.m_strNick = nick;
    call.player.info.m_strCountryCode = TakeCountryCode(call);
    call.Reply(nick, call.player.info.m_strCountryCode);
}

void CheckLoginExists(Call& call) {
    const Login login = TakeLogin(call);
    const std::optional<int32_t> owner = call.realm.OwnerOf(login);
    if (login.type == ELoginType::Google && !owner) call.player.checkedGoogleLogin = login.id;
    call.Reply(owner.has_value(), owner ? call.realm.Get(*owner).info.m_strNick : "", databaseIndex);
}

/// The guest id is free again afterwards, and would start a new account.
void LeaveGuestLogin(Call& call, ELoginType type) {
    call.realm.Unlink(ELoginType::Guest, call.player.UID());
    call.player.info.m_byLoginType = static_cast<uint8_t>(type);
}

void LinkGuestTo(Call& call, const Login& login) {
    Require(IsGuest(call.player));
    Require(!call.realm.OwnerOf(Checked(login)), eFRET_ACCOUNT_ALREADY_EXIST);
    call.realm.Link(login, call.player.UID());
    LeaveGuestLogin(call, login.type);
    call.Reply(login.id);
}

void LinkGoogle(Call& call) {
    LinkGuestTo(call, {ELoginType::Google, std::exchange(call.player.checkedGoogleLogin, {})});
}

void LinkGameCenter(Call& call) { LinkGuestTo(call, {ELoginType::GameCenter, call.Take<std::string>()}); }

void LinkFacebook(Call& call) {
    const Login login = Checked({ELoginType::Facebook, call.Take<std::string>()});
    std::string& linked = call.player.info.m_strFacebookUID;
    if (linked != login.id) {
        Require(linked.empty(), eFRET_FACEBOOKUID_DIFFERENT);
        Require(!call.realm.OwnerOf(login), eFRET_FACEBOOKUID_EXISTS);
        call.realm.Link(login, call.player.UID());
        linked = login.id;
        VItemList unseen;  // the reply has no room for items, so the reward shows at the next login
        call.player.Grant(EItemType::Blue, Data::Static().m_nFacebookLinkReward, unseen);
    }
    if (IsGuest(call.player)) LeaveGuestLogin(call, login.type);
    call.Reply(login.id, call.player.inviters);
}

void ChangeProfilePicture(Call& call) {
    call.Reply(call.player.info.m_strFacebookProfileURL = call.Take<std::string>());
}

void ChangeCountry(Call& call) { call.Reply(call.player.info.m_strCountryCode = TakeCountryCode(call)); }

/// The client sends the whole history, in which it may have reopened groups.
void NoteTutorial(Call& call) {
    VAccountInfo& info = call.player.info;
    info.m_unTutoHistory0 = call.Take<uint64_t>();
    info.m_unTutoHistory64 = call.Take<uint64_t>();
    UnlockCharacters(call.player);
    call.Reply(info.m_unTutoHistory0, info.m_unTutoHistory64);
}

void Withdraw(Call& call) { call.realm.Delete(call.player.UID()); }

const Routes routes = {
    {eAccountLogin_REQ, LogIn},
    {eNickCreate_REQ, CreateNick},
    {eLoginCheckExist_REQ, CheckLoginExists},
    {eLoginGuestToGoogle_REQ, LinkGoogle},
    {eLoginGuestToGameCenter_REQ, LinkGameCenter},
    {eLoginInsertFacebook_REQ, LinkFacebook},
    {eFacebookProfileURLChange_REQ, ChangeProfilePicture},
    {eCountryCodeChange_REQ, ChangeCountry},
    {eTutorial_REQ, NoteTutorial},
    {eAccountWithdraw_REQ, Withdraw},
};

}  // namespace
}  // namespace StandIn
