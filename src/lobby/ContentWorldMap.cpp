#include "lobby/ContentWorldMap.h"

#include "data/Data.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"

int16_t ContentWorldMap::GetReqLevel(EWorldMapContent content) {
    switch (content) {
        case EWorldMapContent::PvP: return Data::Static().m_sReqLevel_PvP;
        case EWorldMapContent::GrandPrix: return Data::Static().m_sReqLevel_GrandPrix;
        case EWorldMapContent::WorldGrandPrix: return Data::Static().m_sReqLevel_WorldGrandPrix;
        case EWorldMapContent::PartTime: return Data::Static().m_sReqLevel_PartTime;
        case EWorldMapContent::SupportPolice: return Data::Static().m_sReqLevel_SupportPolice;
        default: return 0;
    }
}

std::string ContentWorldMap::GetContentName(EWorldMapContent content) {
    switch (content) {
        case EWorldMapContent::PvP: return STR::Get("UI_0159");
        case EWorldMapContent::GrandPrix: return STR::Get("UI_0127");
        case EWorldMapContent::WorldGrandPrix: return STR::Get("UI_0137");
        case EWorldMapContent::PartTime: return STR::Get("UI_0164");
        case EWorldMapContent::SupportPolice: return STR::Get("UI_0446");
        default: return {};
    }
}

bool ContentWorldMap::ready() const {
    Unbuilt("ContentWorldMap::ready");
    return true;
}
