#pragma once

#include "lobby/MainMenu.h"

/// One tab of the lobby. The tab bar shows each for a frame while the lobby opens, which is when `Set` runs.
class ContentBase : public Component {
public:
    /// Whether this build has the template of that page.
    static bool HasScreen(const std::string& pageName);
    /// The same for a control that leads there: without the page, it tells the player so.
    static bool CheckScreen(const std::string& pageName);

    virtual void Set() {}
    /// The tab becomes the current one, and stops being that.
    virtual void StartPage() {}
    virtual void EndPage() {}

    void SetMenuType(MainMenu::Type type) { menuType = type; }
    MainMenu::Type GetMenuType() const { return menuType; }

protected:
    void OnBegin() override { Set(); }

private:
    MainMenu::Type menuType = MainMenu::Type::None;
};
