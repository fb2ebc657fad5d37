#pragma once

#include "engine/math/Color.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"
#include "ui/UITag.h"

class Graphic;
class UIElt;

/// While it is on an object, everything below is greyed out and switched off. Carrying one marks an object as
/// unavailable.
class UIEnabler : public Component, public MarksUnavailable {
public:
    static void Set(Ref<SceneObject> object, bool enable, bool exceptButton = false);
    static void Set(Ref<Component> button, bool enable, bool exceptButton = false) {
        Set(button->Owner(), enable, exceptButton);
    }
    /// Only the object's own graphic, and with nothing remembered.
    static void SetGray(Ref<SceneObject> object, bool gray);

protected:
    virtual void SetDisable();
    virtual void Rollback();

    /// Adds or removes a marked kind, in the place of any other. Gives the enabler only when it is new.
    template <class Kind>
    static Ref<Kind> SetKind(Ref<SceneObject> object, bool enable, bool exceptButton);
    Ref<SceneObject> NewMark(std::string name);

    Ref<SceneObject> objMark;

private:
    void OnBegin() override { SetDisable(); }
    void OnDispose() override { Rollback(); }
    void SwitchButtonsOff();

    struct Look {
        Ref<Graphic> graphic;
        Color color;
        MaterialPtr material;
    };
    std::vector<Look> oriLooks;
    std::vector<Ref<Component>> listButton;
    std::vector<std::pair<Ref<UIElt>, bool>> dicEltButtonEnable;
    bool exceptButton = false;
};

/// Also lays a caption over the object.
class UIEnablerText : public UIEnabler {
public:
    static void Set(Ref<SceneObject> object, bool enable, const std::string& desc, bool exceptButton = false);
    static void Set(Ref<Component> button, bool enable, const std::string& desc, bool exceptButton = false) {
        Set(button->Owner(), enable, desc, exceptButton);
    }

private:
    void SetDisable() override;

    std::string txtDesc;
};

/// Also lays an icon over the object.
class UIEnablerIcon : public UIEnabler {
public:
    static void Set(Ref<SceneObject> object, bool enable, const std::string& iconName, bool exceptButton = false);
    static void Set(Ref<Component> button, bool enable, const std::string& iconName, bool exceptButton = false) {
        Set(button->Owner(), enable, iconName, exceptButton);
    }

private:
    void SetDisable() override;

    std::string iconName;
};
