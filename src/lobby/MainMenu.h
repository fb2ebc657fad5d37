#pragma once

#include "engine/core/Enum.h"
#include "engine/math/Curve.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"
#include "ui/LobbyHooks.h"

class ContentBase;
class MainMenuElt;
enum class EWorldMapContent : int32_t;

/// The lobby's tab bar. It lays the tabs side by side on a strip and slides that, and it remembers across scenes where
/// the player was. Outside the lobby its static operations do nothing.
class MainMenu : public Component {
public:
    using Type = LobbyTab;

    static constexpr float CONTENT_WIDTH = 960;

    static void Describe(::Type<MainMenu>& type);

    static void Select(Type type);
    /// Switches to the tab and, given a name, opens that page there. Nothing happens when that tab is showing.
    static void OpenPage(Type type, const std::string& strPageName);
    /// Closes every page on the way.
    static void GoToShop(EShopGroupType type);

    static Type GetCurType() { return obj ? obj->curType : Type::None; }
    /// Whether a slide from one tab to another is under way.
    static bool onChangeType();
    static bool IsSliding();
    static float CalcPosX(Type type) { return static_cast<float>(type) * CONTENT_WIDTH; }

    static void InitLastInfo();
    /// Notes the pages that are opened again on the next return to the lobby.
    static void OnAddPage(const std::string& pageName);

    void OnSelect(Type type);

    static inline Ref<MainMenu> obj;

private:
    void OnCreate() override;
    void OnBegin() override { Start(EnterLobby()); }

    Routine EnterLobby();
    void ReopenLastPage();
    Routine SwitchTo(Type type);
    Routine SlideFromPrevious();
    Routine OnOpenPage(Type type, std::string strPageName);
    Routine OnGoToShop(EShopGroupType type);
    void DisablePrevContent();
    Ref<SceneObject> Panel(Type type) const;

    static inline Type lastType = Type::Office;
    static inline EWorldMapContent lastContentType{};
    static inline std::string lastPageType;

    Ref<SceneObject> contentRoot;
    std::vector<TexturePtr> icons;
    Curve shake;
    Type prevType = Type::None, curType = Type::None;
    std::vector<Ref<MainMenuElt>> listMenuElt;
    std::vector<Ref<ContentBase>> listContent;
    Type reservedDisableType = Type::None;  ///< The panel to hide when the slide ends.
};
