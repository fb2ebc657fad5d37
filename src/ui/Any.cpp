/*
 * Helpers that the UI uses to find, create, place and animate scene objects. Any walks and
 * switches object trees, while AnyStatic works on single rectangles, texts and images and builds
 * portrait canvases. Nothing is kept between calls; the fades and counts run on as tweens after
 * their call returns. Several lookups can come back empty, which callers must check.
 */
#include "ui/Any.h"

#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "ui/Art.h"
#include "ui/Page.h"
#include "ui/UICamera.h"
#include "ui/tween/Tweens.h"

// Takes one name off the path per turn, so "a/b" looks for a and then for b inside it. An empty
// path returns the starting object, and a missing name ends the walk with an empty result.
Ref<SceneObject> Any::Child(Place from, std::string_view path, bool showErrorLog) {
    Ref<SceneObject> found = from.object;
    while (!path.empty()) {
        const std::string_view name = path.substr(0, path.find('/'));
        // The last name has no slash after it, so the cut is limited to what is left.
        path.remove_prefix(std::min(name.size() + 1, path.size()));
        found = found->Find(name);
        if (found) continue;
        if (showErrorLog) Log::Info("{}", STR::RED(fmt::format("Can not Found '{}'", name)));
        break;
    }
    return found;
}

Ref<SceneObject> Any::NewSceneObject(Place parent, std::string name) {
    const auto object = SceneObject::Create(std::move(name), parent.object);
    // Without a parent the object keeps the layer it was created with.
    if (parent.object) object->SetLayer(parent.object->Layer());
    return object;
}

Ref<SceneObject> Any::NewUISceneObject(Place parent, std::string name) {
    const auto object = NewSceneObject(parent, std::move(name));
    AnyStatic::InitTransform(object->AddComponent<RectTransform>());
    return object;
}

void Any::SetLayer(Place place, int layer) {
    place.object->SetLayer(layer);
    for (const Ref<SceneObject> child : place.object->Children()) SetLayer(child, layer);
}

// Switches each descendant too, so showing an object also shows children that had been hidden on
// their own.
void Any::SetActive(Place place, bool show) {
    place.object->SetActive(show);
    for (const Ref<SceneObject> child : place.object->Children())
        if (child) SetActive(child, show);
}

Ref<SceneObject> AnyStatic::InitTransform(Ref<SceneObject> object) {
    object->SetLocalPosition(Vector3::Zero);
    object->SetLocalRotation(Quaternion::Identity);
    object->SetLocalScale(Vector3::One);
    return object;
}

Ref<RectTransform> AnyStatic::InitTransform(Ref<RectTransform> rect) {
    InitTransform(rect->Owner());
    rect->SetAnchoredPosition3D(Vector3::Zero);
    return rect;
}

// Copies the source's layout. The position is the exception: initPosition puts the rectangle at
// zero instead of where the source sits.
Ref<RectTransform> AnyStatic::InitTransform(Ref<RectTransform> rect, Ref<RectTransform> source, bool initPosition) {
    rect->SetAnchoredPosition3D(initPosition ? Vector3::Zero : source->AnchoredPosition3D());
    rect->Owner()->SetLocalRotation(source->Owner()->LocalRotation());
    rect->Owner()->SetLocalScale(source->Owner()->LocalScale());
    rect->SetAnchors(source->AnchorMin(), source->AnchorMax());
    rect->SetPivot(source->Pivot());
    rect->SetSizeDelta(source->SizeDelta());
    return rect;
}

void AnyStatic::Stretch(Ref<RectTransform> rect) {
    // With the anchors on the parent's corners the offsets are margins, so zero leaves no gap,
    // even after the parent is resized.
    rect->SetAnchors(Vector2::Zero, Vector2::One);
    rect->SetOffsets(Vector2::Zero, Vector2::Zero);
}

// Both must have the same parent and be neither scaled nor rotated, since the edges are compared
// as plain sums. With right edges at 100 and 160, the upper offset grows by 60.
void AnyStatic::ReachRightOf(Ref<RectTransform> rect, Ref<RectTransform> sibling) {
    // Siblings share the parent's space, where each object's local position is its pivot.
    const auto right = [](Ref<RectTransform> of) { return of->Owner()->LocalPosition().x + of->LocalRect().Max().x; };
    rect->SetOffsets(rect->OffsetMin(), rect->OffsetMax() + Vector2(right(sibling) - right(rect), 0));
}

// Polls the tween once a frame, and finishes at once if none was started. FadeOut is the same
// routine with a target of 0.
Routine AnyStatic::FadeIn(Ref<SceneObject> object, float seconds, float fadeTo) {
    const Ref<UITween> fade = UITweenAlpha::Start(object, fadeTo, TWParam::New(seconds));
    while (fade && fade->Enabled()) co_await NextFrame();
}

Ref<UITween> AnyStatic::TweenSecond(Ref<Text> text, float end, float duration, float delay) {
    return UITweenCount::Start(text->Owner(), 0, end, TWParam::New(duration, delay), UITweenCount::Type::MilliSecond,
                               "{0}");
}

Ref<UITween> AnyStatic::TweenCount(Ref<Text> text, float end, float duration, std::string format) {
    return UITweenCount::Start(text->Owner(), 0, end, TWParam::New(duration), UITweenCount::Type::Count,
                               std::move(format));
}

Ref<Graphic> AnyStatic::SetAlpha(Ref<Graphic> image, float alpha) {
    image->SetAlpha(Math::Clamp01(alpha));
    return image;
}

// Top-layer pages are refused with a logged error and an empty result, since the portrait's canvas
// is drawn by the camera of the ordinary pages.
Ref<SceneObject> AnyStatic::AddPortrait(Ref<Page> page) {
    if (!page->isTopLayer()) return AddPortrait(page->canvas);
    Log::Error("Cannot add portrait to page has Priority {}", EnumName(page->priority));
    return {};
}

Ref<SceneObject> AnyStatic::AddPortrait(Ref<Canvas> parentCanvas) {
    const Ref<SceneObject> object = Art::InstantiateUI("UIPortrait");
    if (!object) return {};
    const auto canvas = object->GetComponent<Canvas>();
    canvas->SetCamera(UICamera::GetCam(/*isTopPage*/ false));
    // One below the page's own order, so a page at 10 has its portrait at 9.
    canvas->SetSortingOrder(parentCanvas->SortingOrder() - 1);
    Page::InitCanvasScaler(object);
    return object;
}

float AnyStatic::Degrees(Vector2 direction) {
    // Passing x before y measures from straight up, clockwise: (1, 0) gives 90. Leftward
    // directions come out negative and are lifted by a full turn, so (-1, 0) goes from -90 to 270.
    const float degrees = std::atan2(direction.x, direction.y) * Math::RadToDeg;
    return direction.x < 0 ? degrees + 360 : degrees;
}

// Removes one occurrence at most: "a.b.b" without ".b" is "a.b". Text that ends differently is
// returned unchanged.
std::string AnyStatic::RemoveLast(std::string_view text, std::string_view suffix) {
    if (text.ends_with(suffix)) text.remove_suffix(suffix.size());
    return std::string(text);
}
