#pragma once

#include "engine/scene/Component.h"

class RawImage;
class Text;

/// The card of the part or racer chip that the garage has selected: its icon, name and effect, and the equip, unequip,
/// upgrade and sell buttons. It only shows and greys them; the actions are the garage's.
class PartInfo : public Component {
public:
    static constexpr float SLIDE_SECONDS = 0.1f;
    /// Where the card rests while nothing is selected, so that the empty card looks set aside.
    static constexpr float EMPTY_POS_X = -80;

    void Set(int64_t partUID, bool showsPart);
    void RefreshUI();
    /// At most once each: the card follows the inventory's size while a part page is shown.
    void RegistDelegate();
    void UnregistDelegate();

private:
    void OnCreate() override;
    void OnDispose() override { UnregistDelegate(); }
    void FitNameBack();

    int64_t uid = -1;
    bool isPart = true;
    Ref<RectTransform> partInfo, partNameBack;
    Ref<Text> partName, partDesc;
    Ref<RawImage> partIcon;
    Ref<SceneObject> equip, unequip, upgrade, sell;
    bool regist = false;
};
