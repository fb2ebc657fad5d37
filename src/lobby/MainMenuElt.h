#pragma once

#include "lists/ButtonRows.h"
#include "lobby/MainMenu.h"

/// One button of the tab bar: a parallelogram, cut out of an upright touch area by a turned mask.
class MainMenuElt : public UIEltAlarm {
public:
    static void Describe(Type<MainMenuElt>& type);

    void Set(MainMenu::Type tab, Ref<MainMenu> mainMenu, Vector2 eltSize, TexturePtr iconImage);
    /// Lets the tutorial point at this button.
    void AddCurtainTag(const std::string& tag);
    void SetState(bool isSelect);
    void OnSelect() override { owner->OnSelect(menutype); }

    MainMenu::Type menutype = MainMenu::Type::None;

private:
    void OnCreate() override;

    Ref<MainMenu> owner;
    Ref<SceneObject> selected;
    Ref<RectTransform> mask, touchArea;
};
