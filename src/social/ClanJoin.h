#pragma once

#include "engine/scene/Component.h"
#include "lists/UIListSlideManager.h"

namespace Tolvenmark {
struct VClanInfo;
}
class ClanMark;
class InputField;
class Text;
class TextFit;
class UIList;

/// The clan tab of a player without a clan: recommended clans or those a search found, each opening its introduction
/// and a join button under its row, and a tab that founds a clan for gold.
class ClanJoin : public Component {
public:
    NESTED_ENUM(EType, int32_t, ERecommendClan, ESearchClan);

    static void Describe(::Type<ClanJoin>& type);

    void OnTabJoinCreate(bool isJoin);
    void OnSearch();
    /// The create button's. The component's own creation hook is the engine's, which templates never call.
    void OnCreateClan();
    void OnRefreshRecommend();
    void OnJoin();
    void OnRefresh();

    /// The rules of a name, in the order they are checked.
    NESTED_ENUM(ENameProblem, int32_t, None, Empty, Blank, BanWord, Gold, Length);
    static ENameProblem NameProblem(const std::string& word);
    /// Shows the first rule that the name breaks.
    bool CheckClanName(const std::string& word);
    bool CheckInputMaxLength(const std::string& word, const std::string& origin);
    /// Without its trailing blanks.
    static std::string TrimEnd(std::string word);

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;

    void selectClan(int64_t uid);
    float showPanelFunc(int64_t uid);
    void hidePanelFunc(int64_t uid);
    void refreshSearchResult();
    void refreshRecommendClan();
    void update(EType type);
    Routine _update(EType type);
    void GuardLength(InputField& field, std::string& last);

    Ref<UIListSlideManager> slideMgr;
    Ref<SceneObject> rtDetailExtend;
    Ref<InputField> inputSearch, inputCreate;
    Ref<TextFit> textCreateGold;
    Ref<Text> textIntroduce, textEmpty;
    Ref<UIList> listClans;
    Ref<SceneObject> groupJoin, groupCreate;
    Ref<SceneObject> tabJoin, tabCreate;
    std::string lastSearch, lastCreate;
    RoutineHandle updateRoutine;
    bool begun = false;
    /// The list on show, and the name of the search that it answers; the name of the last search sent.
    EType shownType = EType::ERecommendClan;
    std::string shownSearch, sentSearch;
};

/// A clan's row: flag, emblem, level, name, master, members and how it takes new ones.
class UIEltClanInfo : public UIEltSlide {
public:
    static void Describe(::Type<UIEltClanInfo>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    const std::shared_ptr<Tolvenmark::VClanInfo>& Info() const { return info; }
    /// While the row's panel is open.
    void ShowJoin(bool show);

private:
    std::shared_ptr<Tolvenmark::VClanInfo> info;
    Ref<RawImage> nationFlag;
    Ref<ClanMark> clanmark;
    Ref<Text> textClanLevel, textClanName, textMasterName, textMembersCount, textJoinAuthority;
    Ref<SceneObject> joinButton;
};
