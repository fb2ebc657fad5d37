#pragma once

#include "ui/Page.h"

class ClanMark;
class Image;
class InputField;
class RawImage;
class Text;
class Toggle;
class ToggleGroup;

/// Where an officer writes his clan's introduction, chooses how it takes new members and picks its emblem's colour
/// and mark; and the way to leave the clan or, for the master, to disperse it. The emblem and the joining state go to
/// the server when the page closes; the introduction when its editing ends.
class PageClanManage : public Page {
public:
    static void Describe(::Type<PageClanManage>& type);

    void ClosePage() override;
    /// After the clan was dispersed or left: the page goes and asks nothing more.
    void ClosePageDisperse();
    /// The opening that asks for an introduction offers no way out of the clan.
    void DisableEndClan();

    void OnChangeIntroduce();
    void OnInputComplete();
    void OnClickClanDisperseOrWithDrawal();
    void OnClickChangeMark();
    void OnClickCancelMark();
    void OnClickSelectMark(int id);
    void OnClickChangeColor();
    void OnClickCancelColor();
    void OnClickSelectColor(int id);

    int32_t ColorIndex() const { return idxColor; }
    int32_t MarkIndex() const { return idxMark; }
    /// The emblem as it is being edited.
    int16_t EditedMark() const;

private:
    void OnBegin() override;
    void Tick() override;
    void OnDispose() override;

    void _RefreshClanMark(int16_t id);
    void updateInfo();
    void _ChangeMark();
    void JoinStateChangeRequest();

    Ref<ClanMark> clanmark;
    Ref<SceneObject> objBoard;
    Ref<SceneObject> btnEndClan;
    Ref<Text> textBtnByClan;
    Ref<ToggleGroup> tglJoinState;
    Ref<Toggle> tglJoinFree, tglJoinAccept;
    Ref<InputField> inputIntroduce;
    Ref<RawImage> imgBright;
    Ref<Image> imgDark;
    Ref<SceneObject> groupChangeMark, groupChangeColor;
    Ref<SceneObject> markList;
    int32_t idxColor = 0;
    int32_t idxMark = 0;
    bool showKeyboardClan = false;
    bool leftClan = false;
    std::string previousIntroduce;
};
