#pragma once

#include <map>

#include "engine/scene/Component.h"

class UITag;

/// A component that marks its object as unavailable; a tag there waits until it has gone before it asks for a talk.
class MarksUnavailable {
public:
    virtual ~MarksUnavailable() = default;
};

/// The objects that carry one tag, oldest first.
class UITagGroup {
public:
    void Add(Ref<UITag> newTag);
    void Remove(Ref<UITag> removeTag);
    /// The newest that is still alive.
    Ref<UITag> curTag();

private:
    std::vector<Ref<UITag>> tagGroups;
};

/// A name by which the tutorial finds an object. Showing the object may start a talk.
class UITag : public Component {
public:
    static constexpr const char* MAIN_MENU = "TagMainMenu";
    static constexpr const char* CONTENT_CAR_TAB = "TagContentCarTab";
    static constexpr const char* MSGBOX_CLOSE = "TagMsgBoxClose";
    static constexpr const char* GUIDE_ARROW = "TagGuideArrow";
    static constexpr const char* TUTORIAL_RACE = "TagTutorialRace";
    static constexpr const char* TUTORIAL_START = "TagTutorialStart";
    static constexpr const char* TUTORIAL_RESULT = "TagTutorialRaceResult";
    static constexpr const char* TUTORIAL_MAP = "TutorialMap";
    static constexpr const char* TUTORIAL_CAR = "TagDrivingCar";
    static constexpr const char* CAR_SELL_ELT = "TagCarSellElt";
    static constexpr const char* CAR_OVERLIMIT_ELT = "TagCarOverlimitElt";
    static constexpr const char* CAR_EVOLUTION_ELT = "TagCarEvolutionElt";
    static constexpr const char* PART_EQUIP_ENABLE = "TagPartEquipEnable";
    static constexpr const char* CHIP_EQUIP_ENABLE = "TagChipEquipEnable";
    static constexpr const char* OFFROAD_FIRST_MEET = "TagOffRoadMap";
    static constexpr const char* AUTO_REPEAT = "TagAutoRepeat";
    static constexpr const char* CONTENT_MULTIPLAY = "TagHelpMultiplayOpen";
    static constexpr const char* CONTENT_PARTTIME = "TagHelpParttimeOpen";
    static constexpr const char* CONTENT_GRANDPRIX = "TagHelpGrandprixOpen";
    static constexpr const char* CONTENT_POLICE = "TagHelpPoliceOpen";
    static constexpr const char* CONTENT_WORLDGP = "TagHelpWorldGPOpen";
    static constexpr const char* HELP_AFFINITY = "TagHelpAffinity";

    static void Describe(Type<UITag>& type);
    static Ref<UITag> GetByTag(const std::string& find);

    void Activate();
    Ref<UITag> SetTag(std::string name);
    /// Asks the story player for a talk, at once or when the page is fully shown.
    void CheckStartEnable();
    /// Asks again once the talk that is playing is over.
    void ReserveStart() { Start(AskLater()); }

    std::string tag;
    bool waitPage = false;
    bool waitWorldmap = false;

private:
    void OnCreate() override;
    void OnActivate() override { CheckStartEnable(); }
    void OnDispose() override;
    void Ask();
    Routine AskWhenShown();
    Routine WaitForWorldMap();
    Routine AskLater();

    static inline std::map<std::string, UITagGroup> m_dicTags;
};

class UITagStatic {
public:
    /// A tag that is live anywhere is not given out again; only each dialog's close button gets its own.
    static Ref<UITag> AddTag(Ref<SceneObject> object, const std::string& tag);
    static Ref<UITag> AddTagWaitPage(Ref<SceneObject> object, const std::string& tag);
    static void SetTag(Ref<SceneObject> object, const std::string& tag, bool enable);
};
