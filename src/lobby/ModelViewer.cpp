/*
 * Moves a camera by the position of the tab strip, so that its model slides along with its tab,
 * and turns the model from drags. The living viewers share one list, through which the one being
 * activated sets the depth of each one's camera. The globe adds places given by latitude and
 * longitude, and its cursors hang under rotateRoot, so they turn with it.
 */
#include "lobby/ModelViewer.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "ui/Any.h"
#include "ui/PageMgr.h"
#include "ui/widgets/UITouchScroll.h"
#include "wire/MathV.h"

REGISTER_COMPONENT(ModelViewer, Component);
REGISTER_COMPONENT(EarthModelViewer, ModelViewer);

void ModelViewer::Describe(Type<ModelViewer>& type) {
    type.Field("cam", &ModelViewer::cam).Field("camTraceSpeed", &ModelViewer::camTraceSpeed);
    type.Field("menuContent", &ModelViewer::menuContent).Field("rotateRoot", &ModelViewer::rotateRoot);
}

void ModelViewer::OnCreate() {
    std::erase_if(viewers, [](Ref<ModelViewer> viewer) { return !viewer; });
    viewers.push_back(this);
}

void ModelViewer::OnDispose() {
    std::erase_if(viewers, [this](Ref<ModelViewer> viewer) { return !viewer || viewer.Get() == this; });
}

void ModelViewer::OnActivate() {
    // The viewer that slides in is drawn below the one that slides out.
    for (const Ref<ModelViewer> viewer : viewers)
        if (viewer) viewer->cam->depth = viewer.Get() == this ? -2 : -1;
}

void ModelViewer::Tick() {
    if (!menuContent) return;
    // A tab of value 2 is centred when the strip stands at -1920, which gives 0. With the strip at
    // -960 the result is -1, and a camTraceSpeed of 6 puts the camera at x = -6.
    const float tabsAway = (-MainMenu::CalcPosX(tab) - menuContent->AnchoredPosition().x) / MainMenu::CONTENT_WIDTH;
    Vector3 position = cam->Owner()->LocalPosition();
    position.x = camTraceSpeed * tabsAway;
    cam->Owner()->SetLocalPosition(curCamPos = position);
}

void ModelViewer::OnDrag(float delta, bool isDrag) {
    if (PageMgr::GetPageCount() > 0 || pause) return;
    curAngleH -= delta;
    RefreshAngle();
    // Each accepted call turns the model, but only one with isDrag restarts the timer.
    if (isDrag) timer.Reset();
}

void ModelViewer::RefreshAngle() {
    // The turn about Up applies first and the tilt about Right second, so turning keeps to the
    // model's own upright axis however it is tilted.
    rotateRoot->SetLocalRotation(Quaternion::AngleAxis(curAngleV, Vector3::Right) *
                                 Quaternion::AngleAxis(curAngleH, Vector3::Up));
}

void EarthModelViewer::Describe(Type<EarthModelViewer>& type) {
    type.Field("mesh", &EarthModelViewer::mesh).Field("touchArea", &EarthModelViewer::touchArea);
    type.Field("cursor", &EarthModelViewer::cursor).Field("cursorSmall", &EarthModelViewer::cursorSmall);
}

void EarthModelViewer::OnCreate() {
    ModelViewer::OnCreate();
    tab = MainMenu::Type::WorldMap;
    radius = Vector3::Distance(mesh->LocalPosition(),
                               mesh->GetComponent<MeshRenderer>()->SharedMesh()->Data().positions.at(0));
    // Drags count on from the turn the scene gave rotateRoot; from 0, the first one would make the
    // globe jump.
    curAngleH = rotateRoot->EulerAngles().y;
    if (touchArea) touchArea->onDragged.Add(this, &EarthModelViewer::OnDrag);
}

Vector3 EarthModelViewer::GetWorldPosition(float latitude, float longitude) const {
    // Latitude applies before longitude, and 0, 0 lies on the mesh's -Forward side. The axes are
    // read on each call, so the result holds for the mesh's turn at that moment.
    const Quaternion turn =
        Quaternion::AngleAxis(longitude, mesh->Up()) * Quaternion::AngleAxis(latitude, -mesh->Right());
    return mesh->Position() + turn * -mesh->Forward() * radius;
}

float EarthModelViewer::GetAngleBetweenCamera(Vector3 posMark) const {
    const Vector3 fromCamera = (mesh->Position() - cam->Owner()->Position()).Normalized();
    const Vector3 fromMark = (mesh->Position() - posMark).Normalized();
    // Both directions point at the globe's centre, so a place straight below the camera gives 0
    // and one on the far side 180.
    const float angle = Vector3::Angle(fromCamera, fromMark);
    return MathV::Crossy(fromCamera, fromMark) < 0 ? -angle : angle;
}

Ref<SceneObject> EarthModelViewer::AddCursor(std::string_view markName, float latitude, float longitude,
                                             bool smallCursor) {
    const Ref<SceneObject> mark = Instantiate(smallCursor ? cursorSmall : cursor, rotateRoot);
    mark->SetName(fmt::format("Cursor_{}", markName));
    Any::SetLayer(mark, Owner()->Layer());
    mark->SetPosition(GetWorldPosition(latitude, longitude));
    mark->LookAt(rotateRoot->Position());
    mark->SetActive(true);
    return mark;
}
