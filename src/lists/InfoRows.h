#pragma once

#include "account/GameServerInfo.h"
#include "data/DictHelp.h"
#include "data/Languages.h"
#include "lists/UIListSlideManager.h"
#include "ui/widgets/UIButton.h"

/// Where the help page opens, and so which type and category its rows name. It keeps its place for the whole run.
struct HelpPlace {
    static inline Tolvenmark::EHelpType curType = Tolvenmark::EHelpType::Common;
    static inline uint8_t curCategory = 1, curSection = 1;
};

/// A game server. Its item is a `GameServerInfo`.
class UIEltServerInfo : public UIElt {
public:
    int64_t GetID() const override { return info ? info->DBIdx : -1; }
    void SetObj(const ListItem& obj) override { info = obj.As<GameServerInfo>(); }
    void Set() override;

private:
    std::optional<GameServerInfo> info;
};

class UIEltLanguageInfo : public UIElt {
public:
    static void Describe(Type<UIEltLanguageInfo>& type);
    /// "Deutsch (Germany)".
    static std::string NameOf(NatCode code);

    int64_t GetID() const override { return ToInt(natCode); }
    void SetObj(const ListItem& obj) override { natCode = obj.As<NatCode>(); }
    void Set() override { SetText(txtNatCode, NameOf(natCode)); }

private:
    NatCode natCode = NatCode::Unknown;
    Ref<Text> txtNatCode;
};

/// The three levels of the help page: a type opens on its categories, and a category on its sections.
class UIEltHelpType : public UIEltSlide {
public:
    static void Describe(Type<UIEltHelpType>& type);

    int64_t GetID() const override { return ToInt(m_eType); }
    void SetObj(const ListItem& obj) override { m_eType = obj.As<Tolvenmark::EHelpType>(); }
    void Set() override;

private:
    Tolvenmark::EHelpType m_eType{};
    Ref<RawImage> imgIcon;
    Ref<Text> txtName;
};

class UIEltHelpCategory : public UIEltSlide {
public:
    static void Describe(Type<UIEltHelpCategory>& type);

    int64_t GetID() const override { return m_byCategory; }
    void SetObj(const ListItem& obj) override { m_byCategory = obj.As<uint8_t>(); }
    void Set() override;
    void SetTransparent(bool transparent) override;

private:
    uint8_t m_byCategory = 0;
    Ref<Text> txtName;
    Ref<Graphic> imgBg;
};

class UIEltHelpSection : public UIElt {
public:
    static void Describe(Type<UIEltHelpSection>& type);

    int64_t GetID() const override { return m_bySection; }
    void SetObj(const ListItem& obj) override { m_bySection = obj.As<uint8_t>(); }
    void Set() override;

private:
    uint8_t m_bySection = 0;
    Ref<Text> txtName;
};

/// Opens the help page at one section.
class UIHelpButton : public UIButton {
public:
    static void Describe(Type<UIHelpButton>& type);
    void OpenHelpUI();

private:
    void OnCreate() override;

    Tolvenmark::EHelpType helpType{};
    uint8_t categoryType = 0, sectionType = 0;
};

/// Explains itself while it is held and, for a currency, offers the way to more.
class UIEltTooltip : public UIEltBase {
public:
    NESTED_ENUM(EType, int32_t, None, Trophy, Gold, Blue, Fuel, Fuel_PvP, Fuel_GP, Fuel_WGP);

    static void Describe(Type<UIEltTooltip>& type);
    std::optional<TooltipInfo> GetTooltipInfo() override;

private:
    void OnBegin() override;

    EType type = EType::None;
    std::string titleID, descID;
};
