#pragma once

#include "data/Dict.h"
#include "data/TalkEnums.h"

namespace Tolvenmark {

/// One line of a talk. On a group's first line the parameters are the start type and its filter.
struct VDictTalkInfo : VDict {
    int32_t GetKey() const override { return m_sIdx; }
    void GetData(const TableRow& row) override;
    ETalkAction m_eAction() const { return static_cast<ETalkAction>(m_byAction); }
    /// The first parameter without its fraction, for the actions that take an id or a kind.
    int32_t WholeParam() const;
    bool skipable() const;
    operator VCurtainParam() const;

    int16_t m_sIdx = 0;
    uint8_t m_byAction = 0;
    float m_fParam = 0;
    stringLoc m_strParam;
    const VDictTalkInfo* m_next = nullptr;
};

/// A tutorial script.
struct VDictTalkGroup : VDictGroup<VDictTalkInfo> {
    int32_t GetKey() const override { return m_sID; }
    void GetData(const TableRow& row) override;
    std::vector<VDictTalkInfo>& GetGroup() override { return m_listTalks; }
    ETalkStartType StartType() const;
    bool CheckFilter(ETalkStartType eStartType, std::string_view param) const;
    /// Chains the lines and works out the two flags.
    void LinkLines();

    int16_t m_sID = 0;
    int16_t m_sPrevID = 0;
    int16_t m_sReqLv = 0;
    stringLoc m_strTalkTitle;
    std::vector<VDictTalkInfo> m_listTalks;
    bool m_bSkipableGroup = true;
    bool m_bExistCurtainOrTalk = false;
};

/// A chapter of a character's story.
struct VDictStoryTalkGroup : VDictTalkGroup {
    void GetData(const TableRow& row) override;

    int16_t m_sNpcID = 0;
    int16_t m_sAffinityStep = 0;
};

/// The scripted dialogues of the tutorial and the story, indexed by what starts them.
class DictTalkBox : public Dict {
public:
    // Tutorial groups that the game starts or waits for by name; -1 when the table has none.
    static constexpr int16_t idTutorialBooster = 3;
    static inline int16_t idTutorialRaceStart = -1;
    static inline int16_t idTutorialRaceEnd = -1;
    static inline int16_t idContentOpen_Multiplay = -1;
    static inline int16_t idContentOpen_Parttime = -1;
    static inline int16_t idContentOpen_Grandprix = -1;
    static inline int16_t idContentOpen_Police = -1;
    static inline int16_t idContentOpen_WorldGP = -1;
    static inline int16_t idHelp_Affinity = -1;

    DictTalkBox();
    void AfterLoadData() override;

    const VDictTalkGroup* GetTalkGroup(int16_t sGroupID) const;
    const VDictStoryTalkGroup* GetStoryGroup(int16_t sGroupID) const;
    RowList<VDictTalkGroup> GetGroupsByFilter(ETalkStartType eType, std::string_view param) const;
    RowList<VDictStoryTalkGroup> GetStoryGroupsByFilter(ETalkStartType eType, std::string_view param) const;

    KeyedRows<int16_t, VDictTalkGroup> m_dicTalks;
    KeyedRows<int16_t, VDictStoryTalkGroup> m_dicStory;

    using StartIndex = tsl::ordered_map<ETalkStartType, std::vector<int16_t>>;
    StartIndex m_dicGroupByStartType;
    StartIndex m_dicStoryGroupByStartType;
};

}  // namespace Tolvenmark
