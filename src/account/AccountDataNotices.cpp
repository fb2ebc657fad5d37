/*
 * Turns notices about other players' rewards into localized chat lines. MakeUserNotice first gets
 * the reward's words from WordsFor, then the text keys from SentenceFor, and fills the chosen text
 * with both. An empty optional from either step becomes an empty string, which AddChatMsg skips,
 * so one notice that cannot be told does not hold up the rest of the list.
 */
#include "account/AccountDataNotices.h"
#include "account/AccountDataChat.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictPart.h"
#include "data/STR.h"
#include "engine/core/Log.h"

using namespace Tolvenmark;

namespace {

using Source = VChatUserNoticeMsg::Type;

// For a car, grade is the name of its grade; for a part or racer chip it is the reward value with
// a plus sign.
struct RewardWords {
    std::string grade;
    std::string item;
};

/// A sentence has a form that starts with the nick and one that does not; the other words are the same.
struct Sentence {
    std::string_view keyWithNick;
    std::string_view keyWithoutNick;
    std::vector<std::string> leadingWords;
};

// A value of 5 gives "+5" as the grade, and the item is the kind's name followed by the quoted
// name. A null row leaves the quotes empty but the notice is still told, whereas an unknown car
// drops it.
RewardWords FittingWords(const VChatUserNoticeMsg& msg, std::string_view kindKey, const VDictPartInfo* row) {
    return {fmt::format("+{}", msg.m_nRewardValue),
            fmt::format("{} '{}'", STR::Get(kindKey), row ? row->m_strName.Text() : "")};
}

// A missing car is passed over quietly, while an unexpected item type is logged.
std::optional<RewardWords> WordsFor(const VChatUserNoticeMsg& msg) {
    switch (static_cast<EItemType>(msg.m_byRewardType)) {
        case EItemType::Car: {
            const VDictCarInfo* car = Data::Car().GetCarInfo(msg.m_sRewardID);
            if (!car) return std::nullopt;  // a server that knows newer cars than this client
            return RewardWords{Data::GetCarGradeName(car->m_eGrade()), car->m_strName};
        }
        case EItemType::Part: return FittingWords(msg, "UI_0029", Data::Part().GetPartInfo(msg.m_sRewardID, true));
        case EItemType::RacerChip: return FittingWords(msg, "UI_0030", Data::Part().GetRacerChipInfo(msg.m_sRewardID));
        default: Log::Error("InValide Notice(ItemType={})", msg.m_byRewardType); return std::nullopt;
    }
}

// Variants of a pull share one name, whatever they were paid with in the case of racer chips; cars
// have one name for gold and another for blue and PvP points.
std::optional<std::string> PullName(int16_t sourceID) {
    switch (sourceID) {
        case ToInt(EPullType::PullCar_Gold):
        case ToInt(EPullType::PullCar_GoldTen): return STR::Get("UI_0725") + " " + STR::Get("UI_0728");
        case ToInt(EPullType::PullCar_Blue):
        case ToInt(EPullType::PullCar_BlueTen):
        case ToInt(EPullType::PullCar_PvPPoint): return STR::Get("UI_0726") + " " + STR::Get("UI_0728");
        case ToInt(EPullType::PullPart_Blue):
        case ToInt(EPullType::PullPart_BlueTen): return STR::Get("UI_0727");
        case ToInt(EPullType::PullRacerChip_Blue):
        case ToInt(EPullType::PullRacerChip_BlueTen):
        case ToInt(EPullType::PullRacerChip_PvPPoint): return STR::Get("UI_0729");
        default: Log::Error("InValide Notice(SourceID={})", sourceID); return std::nullopt;
    }
}

// Cars have their own pair of texts, and every other reward type shares the second pair. The
// pull's name is the one leading word, coloured before it is stored because MakeUserNotice colours
// just the grade and item.
std::optional<Sentence> PullSentence(const VChatUserNoticeMsg& msg, bool useColor) {
    const std::optional<std::string> pull = PullName(msg.m_sSourceID);
    if (!pull) return std::nullopt;
    const std::string word = useColor ? STR::BLUE(*pull) : *pull;
    if (msg.m_byRewardType == ToInt(EItemType::Car)) return Sentence{"UI_0719", "UI_0722", {word}};
    return Sentence{"UI_0720", "UI_0723", {word}};
}

// Evolutions and upgrades have no leading words, so their texts take the grade and item after the
// optional nick. The over-limit text also takes the bare reward value, before the grade.
std::optional<Sentence> SentenceFor(const VChatUserNoticeMsg& msg, bool useColor) {
    const std::string value = std::to_string(msg.m_nRewardValue);
    switch (msg.m_eSourceType) {
        case Source::ePull: return PullSentence(msg, useColor);
        case Source::eCarEvolution: return Sentence{"UI_0734", "UI_0735"};
        case Source::ePartUPgrade:
        case Source::eRacerChipUpgrade: return Sentence{"UI_0721", "UI_0724"};
        case Source::eCarOverLimit: return Sentence{"UI_0806", "UI_0805", {useColor ? STR::GREEN(value) : value}};
        default: Log::Error("InValide Notice(SourceType={})", ToInt(msg.m_eSourceType)); return std::nullopt;
    }
}

}  // namespace

std::string AccountData::MakeUserNotice(const VChatUserNoticeMsg& msg, bool useColor, bool useNick) {
    const std::optional<RewardWords> reward = WordsFor(msg);
    // The sentence is sought only once the reward's words are known, so a notice that fails on its
    // reward is not also checked for its source.
    const std::optional<Sentence> sentence = reward ? SentenceFor(msg, useColor) : std::nullopt;
    if (!sentence) return {};

    std::vector<std::string> words = sentence->leadingWords;
    // The texts take their words by position: nick, leading words, grade, item. A pull told with
    // the nick therefore passes four words, an upgrade told without it two, and a new text must
    // keep this order.
    if (useNick) words.insert(words.begin(), STR::Literal(msg.m_strNick));
    words.push_back(useColor ? STR::RED(reward->grade) : reward->grade);
    words.push_back(useColor ? STR::ORANGE(reward->item) : reward->item);
    return STR::Get(useNick ? sentence->keyWithNick : sentence->keyWithoutNick, words);
}

void AccountData::AddChatMsg(const RecordList<VChatUserNoticeMsg>& listMsg) {
    for (const auto& notice : listMsg) {
        VChatMsg line;
        // The nick stays out of the sentence because the chat line carries it in its own field.
        line.m_strMsg = MakeUserNotice(*notice, /*useColor*/ true, /*useNick*/ false);
        if (line.m_strMsg.empty()) continue;
        line.m_eType = VChatMsg::Type::eUserNotice;
        line.m_dTime = notice->m_dTime;
        line.m_sAccountLv = notice->m_sAccountLv;
        line.m_strNick = notice->m_strNick;
        line.m_strNationCode = notice->m_strContryCode;
        line.m_strProfile = notice->m_strProfile;
        AddChatMsg(CHANNEL_CHAT_UID, line);
    }
}
