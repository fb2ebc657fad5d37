/*
 * Fills the rows for servers, languages and help topics, and provides the button that opens the
 * help and the tooltips of the currency displays. The help rows and the help button work through
 * the shared HelpPlace: a category's text depends on the current type, and a section's on the
 * current type and category, so these must be set before the rows are.
 */
#include "lists/InfoRows.h"

#include "account/AccountDataLevel.h"
#include "account/AccountDataPrompts.h"
#include "account/AccountDataServers.h"
#include "account/ServerListInfo.h"
#include "data/Data.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "ui/Any.h"
#include "ui/Art.h"
#include "ui/LobbyHooks.h"
#include "ui/PageMgr.h"
#include "wire/ItemRecords.h"

REGISTER_COMPONENT(UIEltServerInfo, UIElt);
REGISTER_COMPONENT(UIEltLanguageInfo, UIElt);
REGISTER_COMPONENT(UIEltHelpType, UIEltSlide);
REGISTER_COMPONENT(UIEltHelpCategory, UIEltSlide);
REGISTER_COMPONENT(UIEltHelpSection, UIElt);
REGISTER_COMPONENT(UIHelpButton, UIButton);
REGISTER_COMPONENT(UIEltTooltip, UIEltBase);

namespace {

/// The help's page is a screen's; the button opens it by its template's name.
constexpr std::string_view HelpPage = "PageHelp";

}  // namespace

void UIEltServerInfo::Set() {
    SetText(STR::Literal(info->Name));
    // The mark is optional in the template. It is switched both ways, so a row that is given
    // another server does not keep it.
    if (const auto objRecommend = Any::Child(this, "Recommend"))
        objRecommend->SetActive(info->DBIdx == AccountData::ServerListInfo().RecommendServer);
}

void UIEltLanguageInfo::Describe(Type<UIEltLanguageInfo>& type) {
    type.Field("txtNatCode", &UIEltLanguageInfo::txtNatCode);
}

std::string UIEltLanguageInfo::NameOf(NatCode code) {
    const std::string name = Languages::GetEnglishName(code);
    // English stands alone, and other languages put the native name first, such as "Deutsch
    // (German)".
    return code == NatCode::English ? name : fmt::format("{} ({})", Languages::GetNativeNameInNative(code), name);
}

void UIEltHelpType::Describe(Type<UIEltHelpType>& type) {
    type.Field("imgIcon", &UIEltHelpType::imgIcon).Field("txtName", &UIEltHelpType::txtName);
}

void UIEltHelpType::Set() {
    const std::string picture = Data::Help().GetTypeIcon(m_eType);
    // A type without a picture clears the texture, so a reused row does not show the icon of its
    // last type.
    imgIcon->SetTexture(picture.empty() ? nullptr : Art::Texture(picture));
    txtName->SetText(Data::Help().GetTypeStr(m_eType));
}

void UIEltHelpCategory::Describe(Type<UIEltHelpCategory>& type) {
    type.Field("txtName", &UIEltHelpCategory::txtName).Field("imgBg", &UIEltHelpCategory::imgBg);
}
void UIEltHelpCategory::Set() { txtName->SetText(Data::Help().GetCategoryStr(HelpPlace::curType, m_byCategory)); }

void UIEltHelpCategory::SetTransparent(bool transparent) {
    UIEltSlide::SetTransparent(transparent);
    // The background is half opaque at most, and gone when the row is transparent.
    SetAlpha(imgBg, transparent ? 0 : 0.5f);
}

void UIEltHelpSection::Describe(Type<UIEltHelpSection>& type) { type.Field("txtName", &UIEltHelpSection::txtName); }
void UIEltHelpSection::Set() {
    txtName->SetText(Data::Help().GetSectionStr(HelpPlace::curType, HelpPlace::curCategory, m_bySection));
}

void UIHelpButton::Describe(Type<UIHelpButton>& type) {
    type.Field("helpType", &UIHelpButton::helpType)
        .Field("categoryType", &UIHelpButton::categoryType)
        .Field("sectionType", &UIHelpButton::sectionType);
}

void UIHelpButton::OnCreate() {
    AddListener([this] { OpenHelpUI(); });
}

void UIHelpButton::OpenHelpUI() {
    // A help page that is already open is left alone, and so is the place it is showing.
    if (Page::Obj(HelpPage)) return;
    // The place is set before the page is added, so that the page can read it while it is being
    // built.
    HelpPlace::curType = helpType;
    HelpPlace::curCategory = categoryType;
    HelpPlace::curSection = sectionType;
    PageMgr::Add(HelpPage);
}

void UIEltTooltip::Describe(Type<UIEltTooltip>& type) {
    type.Field("type", &UIEltTooltip::type);
    type.Field("titleID", &UIEltTooltip::titleID)
        .Checked("textKey")
        .Field("descID", &UIEltTooltip::descID)
        .Checked("textKey");
}

void UIEltTooltip::OnBegin() {
    UIEltBase::OnBegin();
    // Turns the tooltip on for this element; its content comes from GetTooltipInfo.
    SetTooltip(true);
}

// Builds the content anew on each call, so the level shown for trophies is the current one. The
// title and the description are common to all types.
std::optional<TooltipInfo> UIEltTooltip::GetTooltipInfo() {
    TooltipInfo info;
    info.SetTitle(titleID);
    info.AddLine(descID);
    switch (type) {
        case EType::Trophy:
            info.SetSubTitle(STR::Get("UI_0693", AccountData::Level()));
            // The button actions capture nothing, so they do not depend on this row still existing
            // when they are pressed.
            info.SetButton("UI_0694", [] { Lobby::Select(LobbyTab::Race); });
            break;
        case EType::Gold: info.SetButton("UI_0712", [] { Lobby::GoToShop(EShopGroupType::Gold); }); break;
        case EType::Blue: info.SetButton("UI_0712", [] { Lobby::GoToShop(EShopGroupType::Blue); }); break;
        case EType::Fuel: info.SetButton("UI_0715", [] { AccountData::OnBuyItem(Tolvenmark::EItemType::Fuel); }); break;
        // Other types get a tooltip without a button.
        default: break;
    }
    return info;
}
