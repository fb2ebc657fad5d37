/*
 * Checks a nickname while it is typed and again on OK, then sends it with the player's country
 * code. Tick has Measure colour the box by the drawn width of the name. OnClickOK runs its checks
 * in turn and stops at the first that fails; a name that is too wide gets no message, only the
 * colour. OnError stores a refused name and its error, which OnClickOK then answers without a
 * request.
 */
#include "service/PageCreateNick.h"
#include "net/LoginRequests.h"

#include "account/AccountDataProfile.h"
#include "account/AccountDataServices.h"
#include "account/AccountOption.h"
#include "data/Data.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "startup/TKPluginAndroid.h"
#include "ui/Any.h"
#include "ui/SystemMsg.h"

REGISTER_COMPONENT(PageCreateNick, Page);

namespace {

constexpr Color TooWide{1, 0, 0, 1};
constexpr Color Fits{0, 1, 1, 1};

// A unit that is already settled is kept. Otherwise "us" in either case gives miles, and any other
// code, even an empty one, gives kilometres.
void ChooseSpeedUnit(std::string_view countryCode) {
    AccountOption& option = *AccountData::Option();
    if (option.IsDeterminUseKMeter()) return;
    const bool countsMiles =
        std::ranges::equal(countryCode, std::string_view("us"), {}, [](unsigned char c) { return std::tolower(c); });
    option.SetValue(AccountOption::EType::UseKmeter, countsMiles ? AccountOption::OFF : AccountOption::ON);
}

}  // namespace

void PageCreateNick::Describe(::Type<PageCreateNick>& type) {
    type.Field("input", &PageCreateNick::input).Field("limit", &PageCreateNick::limit);
    type.Field("textInput", &PageCreateNick::textInput).Field("warningBox", &PageCreateNick::warningBox);
    type.Operation("OnClickOK", &PageCreateNick::OnClickOK);
}

void PageCreateNick::OnCreate() {
    Page::OnCreate();
    board = Any::Child(this, "Board")->GetRect();
    input->SetCharacterLimit(Data::Static().m_nMaxNicknameLength);
    limit->SetText(STR::Get("UI_0813"));
}

void PageCreateNick::OnBegin() {
    Page::OnBegin();
    AccountData::SetCountryCode(TKPluginAndroid::Obj()->AN_GetCountryCode());
}

void PageCreateNick::Tick() {
    CheckShowKeyboard(input);
    Measure();
}

void PageCreateNick::Measure() {
    // Runs each frame, so the width is worked out again only when the text differs.
    if (textInput->GetText() == lastMeasure) return;
    lastMeasure = textInput->GetText();
    lastWidth = textInput->PreferredWidth();
    const bool tooWide = lastWidth > MaxNickWidth;
    for (const Ref<Graphic> graphic : warningBox) graphic->SetColor(tooWide ? TooWide : Fits);
    textInput->SetColor(tooWide ? TooWide : Color::White);
}

void PageCreateNick::OnClickOK() {
    // The text may have changed since the last Tick, and lastWidth must belong to the name about
    // to be sent.
    Measure();
    if (lastWidth > MaxNickWidth) return;
    const std::string nick = input->GetText();
    if (nick.empty()) return SystemMsg::Add("eFRET_NICK_CREATE_EMPTY");
    if (nick == lastSendNick) return SystemMsg::Add(lastErrorStr);
    if (STR::IsBanNick(nick)) return SystemMsg::Add("eFRET_CHAT_INVALID_WORD_USE");

    // Both bounds are themselves allowed. With a maximum of 12, the message is given 6 and 12.
    const int length = STR::GetStringLengthForUTF16(nick);
    const int max = Data::Static().m_nMaxNicknameLength;
    if (length < Data::Static().m_nMinNicknameLength || length > max)
        return SystemMsg::Add(STR::Get("eFRET_NICK_LEN") + "\n" + STR::Get("UI_0211", max / 2, max));

    Tolvenmark::LoginRequests::NickCreate_REQ(nick, AccountData::CountryCode());
    ChooseSpeedUnit(AccountData::CountryCode());
}

void PageCreateNick::OnError(Tolvenmark::VError error) {
    lastSendNick = input->GetText();
    lastErrorStr = EnumName(error);
}
