/*
 * Looks up what a world-map mode needs and is called: the level comes from the static data, the
 * name from the text table. Nothing is kept here, so each call reads its source again.
 */
#include "account/WorldMapContents.h"

#include "data/Data.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"

using enum EWorldMapContent;

int16_t WorldMapContents::GetReqLevel(EWorldMapContent content) {
    switch (content) {
        case PvP: return Data::Static().m_sReqLevel_PvP;
        case GrandPrix: return Data::Static().m_sReqLevel_GrandPrix;
        case WorldGrandPrix: return Data::Static().m_sReqLevel_WorldGrandPrix;
        case PartTime: return Data::Static().m_sReqLevel_PartTime;
        case SupportPolice: return Data::Static().m_sReqLevel_SupportPolice;
        // None and Max end here: a value that is no mode needs level 0, and gets an empty name
        // below.
        default: return 0;
    }
}

std::string WorldMapContents::GetContentName(EWorldMapContent content) {
    switch (content) {
        case PvP: return STR::Get("UI_0159");
        case GrandPrix: return STR::Get("UI_0127");
        case WorldGrandPrix: return STR::Get("UI_0137");
        case PartTime: return STR::Get("UI_0164");
        case SupportPolice: return STR::Get("UI_0446");
        default: return {};
    }
}
