/*
 * Loads the tutorial and story dialogues and finds those that a game event should start. The first
 * line of a group holds its start condition, the event in Param1 and a filter in Param2; the lines
 * after it are the dialogue. AfterLoadData links the lines of each group, works out its flags and
 * indexes the groups by event, and the queries by filter return nothing before that. It also
 * stores the ids of some tutorial groups in static members, which all instances share.
 */
#include "data/DictTalkBox.h"

#include <algorithm>

#include "data/DataLoader.h"

namespace Tolvenmark {
namespace {

// Identifies one tutorial group by its start event and filter, and points to the static id that
// AfterLoadData fills in.
struct SpecialGroup {
    ETalkStartType startType;
    std::string_view filter;
    int16_t* id;
};

constexpr SpecialGroup specialGroups[] = {
    {ETalkStartType::ObjectEnable, "TagTutorialStart", &DictTalkBox::idTutorialRaceStart},
    {ETalkStartType::RaceFinish, "TutorialMap", &DictTalkBox::idTutorialRaceEnd},
    {ETalkStartType::ObjectEnable, "TagHelpMultiplayOpen", &DictTalkBox::idContentOpen_Multiplay},
    {ETalkStartType::ObjectEnable, "TagHelpParttimeOpen", &DictTalkBox::idContentOpen_Parttime},
    {ETalkStartType::ObjectEnable, "TagHelpGrandprixOpen", &DictTalkBox::idContentOpen_Grandprix},
    {ETalkStartType::ObjectEnable, "TagHelpPoliceOpen", &DictTalkBox::idContentOpen_Police},
    {ETalkStartType::ObjectEnable, "TagHelpWorldGPOpen", &DictTalkBox::idContentOpen_WorldGP},
    {ETalkStartType::ObjectEnable, "TagHelpAffinity", &DictTalkBox::idHelp_Affinity},
};

bool IsTalkOrCurtain(ETalkAction action) {
    using enum ETalkAction;
    return action == Talk || action == CurtainGroup || action == CurtainZoomIn || action == CurtainZoomOut ||
           action == CurtainInput;
}

template <class Group>
void LinkAndIndex(KeyedRows<int16_t, Group>& groups, DictTalkBox::StartIndex& index) {
    for (auto group = groups.begin(); group != groups.end(); ++group) {
        group.value().LinkLines();
        // Ids are added in table order, which is also the order in which Filter returns the
        // groups.
        index[group->second.StartType()].push_back(group->first);
    }
}

// The index narrows the search to one event, then CheckFilter decides on the param. The index must
// have been built from the same `groups`, or at() would throw on an id it lacks.
template <class Group>
RowList<Group> Filter(const KeyedRows<int16_t, Group>& groups, const DictTalkBox::StartIndex& index,
                      ETalkStartType type, std::string_view param) {
    RowList<Group> passed;
    if (const auto* ids = Dict::GetInfo(index, type))
        for (const int16_t id : *ids)
            if (const Group& group = groups.at(id); group.CheckFilter(type, param)) passed.push_back(&group);
    return passed;
}

}  // namespace

void VDictTalkInfo::GetData(const TableRow& row) {
    row.GetData("Index", m_sIdx);
    row.GetData("ActionType", m_byAction);
    row.GetData("Param1", m_fParam);
    row.GetDataStrID("Param2", m_strParam);
}

// The fraction is cut off, so 2.9 gives 2. A param of 5e9 gives 1000000000, which an int32_t still
// holds.
int32_t VDictTalkInfo::WholeParam() const {
    constexpr float limit = 1e9f;  // a float beyond the integers has no conversion
    return static_cast<int32_t>(std::clamp(m_fParam, -limit, limit));
}

// Needs the links set by LinkLines. In the sequence MiniTalk, MiniTalk, Talk, all three lines can
// be skipped, because the Talk decides for the bubbles before it.
bool VDictTalkInfo::skipable() const {
    // A bubble stays up during the line after it, so that one decides.
    const VDictTalkInfo* decisive = this;
    while (decisive && decisive->m_eAction() == ETalkAction::MiniTalk) decisive = decisive->m_next;
    // Bubbles that run to the end of the group have no line to decide for them, and count as not
    // skippable.
    if (!decisive) return false;
    // For this action Param1 is the wait type, and only WaitASec allows a skip. The other curtain
    // actions fall through to the last line and cannot be skipped.
    if (decisive->m_eAction() == ETalkAction::CurtainGroup)
        return static_cast<CurtainWaitType>(decisive->WholeParam()) == CurtainWaitType::WaitASec;
    return decisive->m_eAction() == ETalkAction::Talk;
}

VDictTalkInfo::operator VCurtainParam() const {
    return {m_eAction(), static_cast<CurtainWaitType>(WholeParam()), m_strParam};
}

void VDictTalkGroup::GetData(const TableRow& row) {
    VDictGroup::GetData(row);
    row.GetData("ID", m_sID);
    row.GetData("PrevID", m_sPrevID);
    row.GetData("Trophy", m_sReqLv);
    row.GetDataStrID("TalkTitle", m_strTalkTitle);
}

// A group without lines has no start condition and is indexed under None.
ETalkStartType VDictTalkGroup::StartType() const {
    return m_listTalks.empty() ? ETalkStartType::None : static_cast<ETalkStartType>(m_listTalks.front().WholeParam());
}

bool VDictTalkGroup::CheckFilter(ETalkStartType eStartType, std::string_view param) const {
    if (m_listTalks.empty() || StartType() != eStartType) return false;
    const std::string filter = m_listTalks.front().m_strParam;
    // DriftStart ignores the filter, and the filter "-1" accepts any param. Otherwise the texts
    // must be equal: the filter "3" passes "3" but not "30".
    return eStartType == ETalkStartType::DriftStart || filter == "-1" || filter == param;
}

void VDictTalkGroup::LinkLines() {
    // The links are addresses inside m_listTalks, so the list must be complete by now. Adding
    // lines or copying the group later would leave links to the old lines.
    for (size_t i = 1; i < m_listTalks.size(); ++i) m_listTalks[i - 1].m_next = &m_listTalks[i];
    // Begins at the second line, since the first holds the start condition. The links must already
    // be in place, or a bubble would find no line after it and make the whole group unskippable. A
    // group with only its first line counts as skippable.
    m_bSkipableGroup = std::all_of(m_listTalks.begin() + 1, m_listTalks.end(), std::mem_fn(&VDictTalkInfo::skipable));
    m_bExistCurtainOrTalk = std::ranges::any_of(m_listTalks, IsTalkOrCurtain, &VDictTalkInfo::m_eAction);
}

void VDictStoryTalkGroup::GetData(const TableRow& row) {
    VDictTalkGroup::GetData(row);
    row.GetData("NpcID", m_sNpcID);
    row.GetData("AffinityStep", m_sAffinityStep);
}

DictTalkBox::DictTalkBox() : Dict("DictTalkBox") {
    AddData("xls.Tutorial", m_dicTalks);
    AddData("xls.Talks", m_dicStory);
}

void DictTalkBox::AfterLoadData() {
    LinkAndIndex(m_dicTalks, m_dicGroupByStartType);
    LinkAndIndex(m_dicStory, m_dicStoryGroupByStartType);
    for (const auto& [startType, filter, specialID] : specialGroups) {
        *specialID = -1;
        // An id stays -1 when no tutorial group matches, and if several match, the last one wins.
        // The filter is compared exactly, so a group with the filter "-1" is not taken for a
        // special one.
        for (const auto& [id, group] : m_dicTalks)
            if (group.StartType() == startType && group.m_listTalks.front().m_strParam.Text() == filter)
                *specialID = id;
    }
}

const VDictTalkGroup* DictTalkBox::GetTalkGroup(int16_t sGroupID) const { return GetInfo(m_dicTalks, sGroupID); }

const VDictStoryTalkGroup* DictTalkBox::GetStoryGroup(int16_t sGroupID) const { return GetInfo(m_dicStory, sGroupID); }

RowList<VDictTalkGroup> DictTalkBox::GetGroupsByFilter(ETalkStartType eType, std::string_view param) const {
    return Filter(m_dicTalks, m_dicGroupByStartType, eType, param);
}

RowList<VDictStoryTalkGroup> DictTalkBox::GetStoryGroupsByFilter(ETalkStartType eType, std::string_view param) const {
    return Filter(m_dicStory, m_dicStoryGroupByStartType, eType, param);
}

}  // namespace Tolvenmark
