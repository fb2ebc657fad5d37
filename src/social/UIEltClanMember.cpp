/*
 * Fills one row of the clan list from the member record that SetObj keeps; Set draws that record,
 * and does nothing while there is none.
 */
#include "social/UIEltClanMember.h"

#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "wire/ClanRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UIEltClanMember, UIElt);

void UIEltClanMember::Describe(::Type<UIEltClanMember>& type) {
    type.Field("imgNation", &UIEltClanMember::imgNation)
        .Field("textLevel", &UIEltClanMember::textLevel)
        .Field("textNick", &UIEltClanMember::textNick);
}

int64_t UIEltClanMember::GetID() const { return info ? info->m_nAccountUID : -1; }

void UIEltClanMember::SetObj(const ListItem& obj) { info = obj.Record<VClanUserInfo>(); }

// The nick as the member wrote it, never as markup.
void UIEltClanMember::Set() {
    if (!info) return;
    if (!info->m_strProfile.empty()) SetProfile(icon, info->m_strProfile);
    if (imgNation) {
        // The flag is switched off when the nation code is empty, so that a row filled again does
        // not go on showing the last member's.
        imgNation->Owner()->SetActive(!info->m_strNationCode.empty());
        if (!info->m_strNationCode.empty()) SetNationIcon(imgNation, info->m_strNationCode);
    }
    SetText(textLevel, std::to_string(info->m_sAccountLv));
    SetText(textNick, STR::Literal(info->m_strNick));
}
