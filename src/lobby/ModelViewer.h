#pragma once

#include "lobby/MainMenu.h"
#include "wire/TimeStamp.h"

class Camera;
class UITouchScroll;

/// A model that stands behind one of the lobby's tabs. Drags turn it, and its camera slides with the tab strip.
class ModelViewer : public Component {
public:
    static void Describe(Type<ModelViewer>& type);

    virtual void OnDrag(float delta, bool isDrag);
    void Pause() { pause = true; }
    void Resume() { pause = false; }

    Ref<SceneObject> rotateRoot;

protected:
    void OnCreate() override;
    void OnDispose() override;
    void OnActivate() override;
    void Tick() override;
    void RefreshAngle();

    Ref<Camera> cam;
    float camTraceSpeed = 6;  ///< Scene units a tab.
    Ref<RectTransform> menuContent;
    Vector3 curCamPos;                      ///< As the strip last placed it.
    TimeStamp timer{/*isGameTime*/ false};  ///< Since the last drag.
    bool pause = false;
    MainMenu::Type tab = MainMenu::Type::None;
    float curAngleH = 0, curAngleV = 0;

private:
    static inline std::vector<Ref<ModelViewer>> viewers;
};

/// The globe behind the world map.
class EarthModelViewer : public ModelViewer {
public:
    static void Describe(Type<EarthModelViewer>& type);

    void OnDrag(float delta, bool isDrag) override { ModelViewer::OnDrag(-delta, isDrag); }
    Vector3 GetWorldPosition(float latitude, float longitude) const;
    /// How far round the globe a place is from the camera, in signed degrees.
    float GetAngleBetweenCamera(Vector3 posMark) const;
    Ref<SceneObject> AddCursor(std::string_view markName, float latitude, float longitude, bool smallCursor);

private:
    void OnCreate() override;

    Ref<SceneObject> mesh, cursor, cursorSmall;
    Ref<UITouchScroll> touchArea;
    float radius = 0;
};
