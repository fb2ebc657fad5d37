#pragma once

#include "data/DictHelp.h"
#include "engine/scene/Component.h"
#include "lists/InfoRows.h"
#include "ui/Page.h"

class HelpCategoryDetail;
class HelpContent;
class UIList;
class UIListSlideManager;

/// The game's help in three levels: types, under a type its categories, under a category its sections. A section
/// fills the content column. The page reopens where it was left, for the whole run.
class PageHelp : public Page, public HelpPlace {
public:
    static void Describe(::Type<PageHelp>& type);

    void ShowHelpInformation(int64_t uid);
    /// The category panel's extent has changed.
    float GetPanelHeight();

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDeactivate() override;
    Routine StartShowUp();
    Routine ShowUpCateogry(uint8_t showCat, uint8_t showSection);
    void SelectType(int64_t uid);
    float ShowPanelFunc(int64_t uid);
    void HidePanelFunc(int64_t uid);

    Ref<UIList> helpTypeList;
    Ref<UIListSlideManager> slideMgr;
    Ref<HelpContent> contentList;
    Ref<HelpCategoryDetail> categoryDetail;
};

/// The categories of one help type, and under the chosen one its sections.
class HelpCategoryDetail : public Component {
public:
    static constexpr float LIST_MARGIN = 64;
    static constexpr float SECTION_MARGIN = 60;

    static void Describe(Type<HelpCategoryDetail>& type);

    void RemoveAllElt(bool immediately);
    void SetType(Tolvenmark::EHelpType eType);
    void SelectCategory(int64_t uid);
    float GetHeight() const;
    Ref<UIListSlideManager> SlideManager() const { return slideMgr; }
    Ref<UIList> SectionList() const { return sectionList; }

private:
    void OnCreate() override;
    float ShowPanelFunc(int64_t uid);
    void HidePanelFunc(int64_t uid);

    Tolvenmark::EHelpType curHelpType{};
    Ref<UIList> categoryList;
    Ref<UIListSlideManager> slideMgr;
    Ref<UIList> sectionList;
    Ref<PageHelp> owner;
};

/// The content column: a section's title, subtitles and paragraphs, each a copy of a hidden element.
class HelpContent : public Component {
public:
    static constexpr float BOTTOM_MARGIN = 20;
    static constexpr std::string_view accountPlaceholder = "_os_account_";

    static void Describe(Type<HelpContent>& type);

    void RemoveAllElt();
    void Set(uint8_t section);
    void SetTextType(Ref<SceneObject> obj, const Tolvenmark::VDictHelpInfo& info);
    void OnTutoRaceReplay();

private:
    void OnCreate() override;
    Ref<SceneObject> GetContentObject(Tolvenmark::EHelpContentType type) const;
    Ref<SceneObject> NewElt(Tolvenmark::EHelpContentType type);
    bool IsElementObject(Ref<SceneObject> obj) const;
    Routine updateHeight();

    Ref<SceneObject> elementTitle, elementSub, elementText, elementTutorialRace;
};
