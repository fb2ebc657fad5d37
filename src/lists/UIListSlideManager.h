#pragma once

#include "lists/UIElt.h"

/// Opens a detail panel in the place of a list's row, and slides the later rows out of its way. It sits on the object
/// that frames the list.
class UIListSlideManager : public Component {
public:
    /// Fills the panel for that row, and gives its extent from the row's own start.
    using ShowCallback = std::function<float(int64_t uid)>;
    using HideCallback = std::function<void(int64_t uid)>;
    /// The panel's extent, asked for when a manager inside it has changed size.
    using GetHeightCallback = std::function<float()>;

    static void Describe(Type<UIListSlideManager>& type);

    void RegistCallback(ShowCallback onShow, HideCallback onHide = {});
    void RegistGetHeight(GetHeightCallback onMeasure) { getHeightCallback = std::move(onMeasure); }

    /// Closes the panel instead when it is open on that row.
    void ShowDetail(int64_t uid) { ShowDetailAndCheck(uid); }
    bool ShowDetailAndCheck(int64_t uid);
    void HideDetail(int64_t uid);
    bool CheckHideDetail(int64_t uid);

    Ref<UIElt> GetDetailTarget() const { return showDetailTarget; }
    int64_t GetDetailTargetID() const { return showDetailTarget ? showDetailTarget->GetID() : -1; }
    float GetEltMoveX() const { return eltMove.x; }
    float GetEltMoveY() const { return eltMove.y; }
    void SetHighOrderPanel(bool high) { highOrderPanel = high; }
    /// Stops the pass that slides the rows to their places, so that rows about to go leave from where they stand.
    void StopSlide() { sliding.Stop(); }
    /// Every row is built, and none is about to slide.
    bool isReady() const;

    bool isVertical = true;

private:
    void OnCreate() override;
    int Axis() const { return isVertical ? 1 : 0; }
    void Refresh(float extent);
    void Extend(float length);
    bool ScrollPanelIntoView(float extent);
    void RestartSlide(bool scrollToRow);
    Routine SlideElt(bool scrollToRow);

    Ref<UIList> targetList;
    Ref<RectTransform> panel, panelBack;
    float panelBottomGap = 0;
    bool fixedPanel = false;        ///< The list never scrolls for it.
    bool isDirectoryStyle = false;  ///< Asking for the open row again leaves it open.
    ShowCallback showCallback;
    HideCallback hideCallback;
    GetHeightCallback getHeightCallback;

    Ref<UIElt> showDetailTarget;
    Vector2 eltMove;
    float extension = 0;
    bool isReportingHide = false;
    bool highOrderPanel = false;
    RoutineHandle sliding;
};

/// A row whose content, the child "Slide", makes way for an open detail panel.
class UIEltSlide : public UIElt {
public:
    static constexpr float SLIDING_TIME = 0.15f;

    static void Describe(Type<UIEltSlide>& type);
    void Slide(bool immediatly = false);

protected:
    void OnCreate() override;
    void OnBegin() override;

    Ref<UIListSlideManager> slideMgr;
    bool isPass = false;  ///< It takes no part in sliding.

private:
    template <class Glide>
    void SlideTo(int axis, float target, bool immediatly);

    Ref<RectTransform> slide;
};
