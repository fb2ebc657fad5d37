#pragma once

#include "startup/AssetMgr.h"

class Button;
class Image;

/// The first scene. It asks once for the player's agreement to the terms, plays the logo while the version check and
/// the platform's services start, and hands over to the launcher.
class Introduce : public Component {
public:
    static constexpr float TIME_GAP = 0.04f;  ///< Seconds a frame of the logo.

    static void Describe(Type<Introduce>& type);

    /// 0 is the terms of service, 1 the privacy policy; 2 ticks everything.
    void OnSelectAgree(int index);
    void OnAllowAgree();
    void OnCloseAgree();
    void OnOpenURL(int index);

private:
    void OnCreate() override;
    void OnBegin() override;

    std::shared_ptr<TextAsset> AgreementTexts() const;
    Routine Run();
    Routine AskForAgreement();
    Routine PlayLogo();
    Routine FadeLogoOut();

    Ref<SceneObject> objAgreement;
    Ref<Button> btnAgree;
    std::vector<Ref<SceneObject>> objAgreeSelects;
    Ref<SceneObject> objConfirmMsgBox;
    std::vector<AssetMgr::Language> listLangPermission;
    Ref<Image> imgGoogle;
    std::vector<std::shared_ptr<Sprite>> spGoogle;
    Ref<SceneObject> objCanvas;
};
