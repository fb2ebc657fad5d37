#pragma once

#include "data/FieldList.h"
#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

class Canvas;
class Graphic;
class Page;
class Text;
class UITween;

/// How components find, make and switch the objects of their templates.
class Any {
public:
    /// A scene object, given as itself or by any of its components.
    class Place {
    public:
        Place(std::nullptr_t = {}) {}
        Place(Ref<SceneObject> object) : object(object) {}
        Place(const Component* component) : object(component ? component->Owner() : nullptr) {}
        template <std::derived_from<Component> T>
        Place(Ref<T> component) : Place(component.Get()) {}

        Ref<SceneObject> object;
    };

    static Ref<SceneObject> Child(Place from, std::string_view path, bool showErrorLog = true);

    template <class T>
    static Ref<T> Child(Place from, std::string_view path, bool showErrorLog = true) {
        const Ref<SceneObject> found = Child(from, path, showErrorLog);
        return found ? found->GetComponent<T>() : nullptr;
    }

    /// On its parent's layer, at its parent's origin.
    static Ref<SceneObject> NewSceneObject(Place parent, std::string name);
    static Ref<SceneObject> NewUISceneObject(Place parent, std::string name);

    /// For the object and everything below it.
    static void SetLayer(Place place, int layer);
    static void SetActive(Place place, bool show);

    template <class T>
    static std::string GetFieldValue(const T& object) {
        return FieldList::Of(object);
    }
};

class AnyStatic {
public:
    static Ref<SceneObject> InitTransform(Ref<SceneObject> object);
    static Ref<RectTransform> InitTransform(Ref<RectTransform> rect);
    static Ref<RectTransform> InitTransform(Ref<RectTransform> rect, Ref<RectTransform> source, bool initPosition);
    /// Makes the rectangle cover its parent.
    static void Stretch(Ref<RectTransform> rect);
    /// Moves the rectangle's right edge onto a sibling's; its left edge stays where it is.
    static void ReachRightOf(Ref<RectTransform> rect, Ref<RectTransform> sibling);

    /// Both end when the fade does.
    static Routine FadeIn(Ref<SceneObject> object, float seconds, float fadeTo = 1);
    static Routine FadeOut(Ref<SceneObject> object, float seconds) { return FadeIn(object, seconds, 0); }

    static Ref<UITween> TweenSecond(Ref<Text> text, float end, float duration, float delay);
    static Ref<UITween> TweenCount(Ref<Text> text, float end, float duration, std::string format);

    static Ref<Graphic> SetAlpha(Ref<Graphic> image, float alpha);

    /// A character portrait on a canvas of its own, just below the page.
    /// The object of the story's portrait, behind the page.
    static Ref<SceneObject> AddPortrait(Ref<Page> page);
    static Ref<SceneObject> AddPortrait(Ref<Canvas> parentCanvas);

    /// Clockwise from straight up, 0 to 360.
    static float Degrees(Vector2 direction);
    static std::string RemoveLast(std::string_view text, std::string_view suffix);

    /// Ignores case; throws std::invalid_argument on an unknown name.
    template <NamedEnum T>
    static T ToEnum(std::string_view name) {
        if (const auto value = EnumFromName<T>(name, /*ignoreCase*/ true)) return *value;
        throw std::invalid_argument(fmt::format("Unknown name '{}'", name));
    }
};
