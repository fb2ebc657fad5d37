#include "playtest/Inspection.h"

#include <regex>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/ScrollArea.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/text/LineBreaks.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "fx/TitleMsg.h"
#include "playtest/Script.h"
#include "ui/tween/UITween.h"

Vector2 ScreenPoint(Ref<SceneObject> object, Vector2 share) {
    if (!object->GetRect() || !Canvas::RootOf(object)) throw StepFailure(object->Path() + " is on no canvas");
    const Rect rect = object->GetRect()->LocalRect();
    return Canvas::LocalToScreen(object, rect.Min() + Vector2::Scale(rect.Size(), share));
}

namespace {

/// The middle first; the others find the free part of a control that is partly covered or cut off.
constexpr Vector2 placesToTap[] = {{0.5f, 0.5f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.2f}, {0.5f, 0.8f}};
constexpr float faintestVisibleAlpha = 0.02f;
/// Letters that run this far past an edge, in screen pixels, are still taken as inside it.
constexpr float spillTolerance = 1;
/// Best fit shrinks a label whose words do not fit its box. One shrunk below this share of its own size, beside a label
/// drawn larger by as much, reads as a fault: a word that could not break, or a box too small for the language.
constexpr float farSmallerShare = 0.75f;
/// The characters on each side of a wrap that a fault shows.
constexpr int wrapContext = 6;
/// Two boxes of one kind of label may differ by a rounding error, in canvas units.
constexpr float sameSizeTolerance = 1;
/// How far apart, in heights of the taller one's letters, two labels on one line are still read together.
constexpr float besideReach = 3;

void AddActive(Ref<SceneObject> object, std::vector<Ref<SceneObject>>& found) {
    if (!object->ActiveSelf()) return;
    found.push_back(object);
    for (const auto& child : object->OwnedChildren()) AddActive(child.get(), found);
}

bool IsOnScreen(Vector2 point) { return Rect::FromCorners({}, Screen::Size()).Contains(point); }

/// The object whose handler answers a press on that one.
Ref<SceneObject> HandlerOf(Ref<SceneObject> object) {
    if (const Ref<SceneObject> handler = EventSystem::FindHandler<ClickHandler>(object)) return handler;
    if (const Ref<SceneObject> handler = EventSystem::FindHandler<PressHandler>(object)) return handler;
    return EventSystem::FindHandler<DragHandler>(object);
}

/// A press reaches what it hits, all that lies above that in the tree, and the labels of the control that answers it.
bool Reaches(Ref<SceneObject> hit, Ref<SceneObject> object) {
    if (!hit) return false;
    const Ref<SceneObject> handler = HandlerOf(hit);
    return hit->IsWithin(object) || (handler && handler == HandlerOf(object));
}

template <class Test>
std::optional<Vector2> FindPoint(Ref<SceneObject> object, Test acceptsHit) {
    for (const Vector2 share : placesToTap) {
        const Vector2 point = ScreenPoint(object, share);
        if (IsOnScreen(point) && acceptsHit(EventSystem::Raycast(point))) return point;
    }
    return std::nullopt;
}

bool IsShown(const Graphic& graphic) {
    if (!graphic.IsActiveAndEnabled() || graphic.IsCulled() || !Canvas::RootOf(graphic.Owner())) return false;
    float alpha = graphic.GetColor().a;
    for (Ref<SceneObject> object = graphic.Owner(); object; object = object->Parent()) {
        const Ref<CanvasGroup> group = object->GetComponent<CanvasGroup>();
        if (group && group->Enabled()) alpha *= group->Alpha();
        if (const Ref<Canvas> canvas = object->GetComponent<Canvas>(); canvas && !canvas->Enabled()) return false;
    }
    const Vector3 scale = graphic.Owner()->WorldScale();
    return alpha > faintestVisibleAlpha && scale.x != 0 && scale.y != 0;
}

/// The upright box on the screen around a rectangle of an object's own space.
Rect OnScreen(Ref<SceneObject> object, const Rect& local) {
    Vector2 low = Vector2::One * Math::Infinity, high = Vector2::One * -Math::Infinity;
    for (const Vector2 corner :
         {local.Min(), local.Max(), Vector2(local.x, local.Max().y), Vector2(local.Max().x, local.y)}) {
        const Vector2 point = Canvas::LocalToScreen(object, corner);
        low = Vector2::Min(low, point);
        high = Vector2::Max(high, point);
    }
    return Rect::FromCorners(low, high);
}

/// Whether the letters leave the box on an axis that is checked.
bool Leaves(const Rect& letters, const Rect& box, std::array<bool, 2> axes) {
    for (int axis = 0; axis < 2; ++axis)
        if (axes[axis] && (letters.Min()[axis] < box.Min()[axis] - spillTolerance ||
                           letters.Max()[axis] > box.Max()[axis] + spillTolerance))
            return true;
    return false;
}

/// A text free to run past its own box on an axis (a figure on an anchor without width, a label as wide as its words)
/// must still stay within what holds it there: the nearest control, panel or cut-out above it that its box lies in,
/// else the screen. One that the box lies outside, such as the rule that a figure stands on, does not hold it, nor
/// does the screen hold a marker that follows a car off it. A box sized to its words grows with them, so across that
/// way its pivot stands for it. A scrolling view holds it only across the way it scrolls.
std::string SpillOf(Text& text) {
    std::array<bool, 2> axes = {text.GetHorizontalOverflow() == HorizontalOverflow::Overflow,
                                text.GetVerticalOverflow() == VerticalOverflow::Overflow};
    if (!axes[0] && !axes[1]) return "";
    // A field slides what was typed into it to keep the caret in view, and cuts off the rest itself.
    if (const Ref<SceneObject> parent = text.Owner()->Parent()) {
        const Ref<InputField> field = parent->GetComponent<InputField>();
        if (field && field->TextComponent().Get() == &text) return "";
    }
    const Rect letterBox = text.LetterBox();
    if (letterBox.Size() == Vector2()) return "";
    const Rect letters = OnScreen(text.Owner(), letterBox);
    const Rect ownBox = text.GetRect()->LocalRect();
    const bool sizedToWords = axes[0] && std::abs(ownBox.width - text.PreferredWidth()) < spillTolerance;
    const Rect laidIn = OnScreen(text.Owner(), sizedToWords ? Rect{0, ownBox.y, 0, ownBox.height} : ownBox);

    for (Ref<SceneObject> object = text.Owner()->Parent(); object && object->GetRect(); object = object->Parent()) {
        if (const Ref<ScrollArea> scroll = object->GetComponent<ScrollArea>()) {
            const Ref<RectTransform> view = scroll->Viewport();
            axes = {axes[0] && !scroll->Horizontal(), axes[1] && !scroll->Vertical()};
            return Leaves(letters, OnScreen(view->Owner(), view->LocalRect()), axes)
                       ? "is cut off by " + view->Owner()->Path()
                       : "";
        }
        const Ref<Graphic> graphic = object->GetComponent<Graphic>();
        const bool encloses = object->GetComponent<Mask>() || HandlerOf(object) == object ||
                              (graphic && !graphic.As<Text>() && IsShown(*graphic));
        const Rect box = OnScreen(object, object->GetRect()->LocalRect());
        if (encloses && !Leaves(laidIn, box, {true, true}))
            return Leaves(letters, box, axes) ? "spills out of " + object->Path() : "";
    }
    const Rect screen = Rect::FromCorners({}, Screen::Size());
    return !Leaves(laidIn, screen, {true, true}) && Leaves(letters, screen, axes) ? "runs off the screen" : "";
}

/// Whatever its box allows, a text must not run past the edge of the cut-out that holds it, or of the screen, as a unit
/// set beside a figure past the end of its panel can. A world's canvas and the race's display follow the world off the
/// screen, a scrolling view or a field cuts off what lies outside it, and what slides in is not there yet.
std::string EdgeOf(Text& text) {
    const Ref<Canvas> canvas = Canvas::RootOf(text.Owner());
    const Rect letterBox = text.LetterBox();
    if (!canvas || canvas->Mode() == CanvasMode::World || letterBox.Size() == Vector2()) return "";
    if (text.Owner()->Path().starts_with("PageRace/")) return "";
    Rect holder = Rect::FromCorners({}, Screen::Size());
    std::string fault = "runs off the screen";
    for (Ref<SceneObject> object = text.Owner(); object; object = object->Parent()) {
        if (object->GetComponent<ScrollArea>() || object->GetComponent<InputField>()) return "";
        for (const Ref<UITween> tween : object->GetComponents<UITween>())
            if (tween->IsTweening()) return "";
        if (object->GetComponent<Mask>() && object->GetRect()) {
            const Ref<SceneObject> parent = object->Parent();
            const Ref<ScrollArea> scroll = parent ? parent->GetComponent<ScrollArea>() : nullptr;
            if (scroll && scroll->Viewport() && scroll->Viewport()->Owner() == object) return "";
            holder = OnScreen(object, object->GetRect()->LocalRect());
            fault = "is cut off by " + object->Path();
            break;
        }
    }
    // A marker on an anchor without size follows something that may well be off the screen.
    const Vector2 size = text.GetRect()->LocalRect().Size();
    const Rect letters = OnScreen(text.Owner(), letterBox);
    return size.x > 0 && size.y > 0 && letters.Overlaps(holder) && Leaves(letters, holder, {true, true}) ? fault : "";
}

size_t CharactersBack(std::string_view text, size_t at, int count) {
    while (at > 0 && count > 0) {
        --at;
        if ((static_cast<unsigned char>(text[at]) & 0xc0) != 0x80) --count;
    }
    return at;
}

size_t CharactersOn(std::string_view text, size_t at, int count) {
    for (; at < text.size() && count > 0; --count) Utf8::Next(text, at);
    return at;
}

/// Where a line was wrapped at a place that the line rules give no break, as inside a word that is wider than the
/// line, a Japanese phrase or a number with its counter, the fault shows the letters on both sides of the cut.
std::string WrapOf(Text& text) {
    std::string drawn;
    const std::vector<size_t> wraps = text.WrappedAt(drawn);
    if (wraps.empty()) return "";
    static std::vector<LineBreaks::Kind> kinds;
    LineBreaks::Find(drawn, kinds);
    for (const size_t at : wraps) {
        if (kinds[at] != LineBreaks::Kind::None) continue;
        const size_t from = CharactersBack(drawn, at, wrapContext), to = CharactersOn(drawn, at, wrapContext);
        return fmt::format("breaks a word at \"{}|{}\"", drawn.substr(from, at - from), drawn.substr(at, to - at));
    }
    return "";
}

std::string FaultOf(Text& text) {
    if (text.Overflows()) return "overflows its box";
    if (std::string spill = SpillOf(text); !spill.empty()) return spill;
    if (std::string edge = EdgeOf(text); !edge.empty()) return edge;
    if (std::string wrap = WrapOf(text); !wrap.empty()) return wrap;
    if (text.SplitsWord()) return "breaks a word";
    if (text.LacksGlyph()) return "lacks a glyph";
    return ShowsTextKey(text.PlainText()) ? "shows a key" : "";
}

struct ShownLabel {
    Ref<Text> text;
    Ref<Canvas> canvas;
    Rect letters;  ///< on the screen
    float drawn = 0;
    int lines = 0;
};

/// The same piece of a template, used again along a list or a bar: one font, one size, one size of box.
bool AreOfOneKind(Text& one, Text& other) {
    const Vector2 difference = one.GetRect()->LocalRect().Size() - other.GetRect()->LocalRect().Size();
    return &one.GetFont() == &other.GetFont() && one.BestFitMaxSize() == other.BestFitMaxSize() &&
           std::abs(difference.x) < sameSizeTolerance && std::abs(difference.y) < sameSizeTolerance;
}

/// Letters side by side on one line: each label is one line, half the lower of the two lies within the other's band,
/// and the gap between them is a few heights of letters at most. A label of several lines is a block of its own,
/// whatever stands beside it, and one across the screen belongs to another group.
bool StandSideBySide(const ShownLabel& label, const ShownLabel& otherLabel) {
    if (label.lines != 1 || otherLabel.lines != 1) return false;
    const Rect &one = label.letters, &other = otherLabel.letters;
    const float shared = std::min(one.Max().y, other.Max().y) - std::max(one.Min().y, other.Min().y);
    const float gap = std::max(other.Min().x - one.Max().x, one.Min().x - other.Max().x);
    return gap >= 0 && gap <= besideReach * std::max(one.height, other.height) &&
           shared >= std::min(one.height, other.height) / 2;
}

/// Whether one object comes after another in the order a canvas draws them: depth first, a parent before its children.
bool DrawnAfter(Ref<SceneObject> one, Ref<SceneObject> other) {
    std::vector<Ref<SceneObject>> oneChain, otherChain;
    for (Ref<SceneObject> object = one; object; object = object->Parent()) oneChain.push_back(object);
    for (Ref<SceneObject> object = other; object; object = object->Parent()) otherChain.push_back(object);
    auto a = oneChain.rbegin(), b = otherChain.rbegin();
    while (a != oneChain.rend() && b != otherChain.rend() && *a == *b) {
        ++a;
        ++b;
    }
    if (a == oneChain.rend() || b == otherChain.rend()) return b == otherChain.rend() && a != oneChain.rend();
    return (*a)->SiblingIndex() > (*b)->SiblingIndex();
}

/// Whether something drawn later on the label's canvas, such as a board opened over it, hides the middle of its
/// letters from the player.
bool IsCovered(const ShownLabel& label) {
    const Ref<SceneObject> owner = label.text->Owner();
    const Ref<SceneObject> hit = EventSystem::Raycast(label.letters.Center());
    return hit && !owner->IsWithin(hit) && !hit->IsWithin(owner) && Canvas::RootOf(hit) == label.canvas &&
           DrawnAfter(hit, owner);
}

/// A label's row is the labels beside it and the others of its kind on the same canvas, as the cells of a list or
/// the tabs of a bar. One hidden under a board drawn over it is not seen beside the label.
std::optional<std::string> FarSmallerFault(const ShownLabel& label, const std::vector<ShownLabel>& labels) {
    Text& text = *label.text;
    if (!text.IsBestFit() || label.drawn >= farSmallerShare * text.BestFitMaxSize()) return std::nullopt;
    for (const ShownLabel& other : labels) {
        if (&other == &label || other.canvas != label.canvas || label.drawn >= farSmallerShare * other.drawn) continue;
        if (!AreOfOneKind(text, *other.text) && !StandSideBySide(label, other)) continue;
        if (IsCovered(other)) continue;
        return fmt::format("{} is drawn far smaller than {}, at {} against {}: \"{}\"", text.Owner()->Path(),
                           other.text->Owner()->Path(), label.drawn, other.drawn, text.PlainText());
    }
    return std::nullopt;
}

/// Of the labels shown without a fault of their own.
void AddFarSmallerLabels(const std::vector<Ref<Text>>& shown, std::vector<std::string>& faults) {
    std::vector<ShownLabel> labels;
    for (const Ref<Text> text : shown) {
        const Rect letterBox = text->LetterBox();
        if (letterBox.Size() == Vector2()) continue;
        labels.push_back({text, Canvas::RootOf(text->Owner()), OnScreen(text->Owner(), letterBox), text->DrawnSize(),
                          text->LineCount()});
    }
    for (const ShownLabel& label : labels)
        if (const std::optional<std::string> fault = FarSmallerFault(label, labels)) faults.push_back(*fault);
}

/// Where a camera that draws to the screen shows a renderer's mesh: its box turned as the object is, so that a word
/// that swings stays as wide as it looks.
std::optional<Rect> OnScreen(const MeshRenderer& renderer) {
    const MeshPtr& mesh = renderer.SharedMesh();
    if (!mesh || mesh->LocalBounds().IsEmpty()) return std::nullopt;
    for (const Ref<Camera> camera : Camera::All()) {
        if (!camera->Sees(renderer.Owner()->Layer()) || camera->target) continue;
        const Bounds& box = mesh->LocalBounds();
        Vector2 low = Vector2::One * Math::Infinity, high = Vector2::One * -Math::Infinity;
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                corner & 4 ? box.max.z : box.min.z);
            const Vector3 point = camera->WorldToScreen(renderer.Owner()->LocalToWorld().TransformPoint(local));
            low = Vector2::Min(low, Vector2(point.x, point.y));
            high = Vector2::Max(high, Vector2(point.x, point.y));
        }
        return Rect::FromCorners(low, high);
    }
    return std::nullopt;
}

/// A title swings in past one edge of the screen and scrolls out past the other, but one that stands past both at once
/// is wider than the screen, and never shows whole.
std::string SpillOf(const TitleMsg& title) {
    const Ref<MeshRenderer> letters = title.Letters();
    if (!title.IsActiveAndEnabled() || !letters || !letters->IsActiveAndEnabled()) return "";
    const std::optional<Rect> shown = OnScreen(*letters);
    const float width = Screen::Size().x;
    return shown && shown->Min().x < -spillTolerance && shown->Max().x > width + spillTolerance
               ? "runs off both sides of the screen"
               : "";
}

}  // namespace

std::vector<Ref<SceneObject>> ActiveObjects(const std::vector<Ref<SceneObject>>& tops) {
    std::vector<Ref<SceneObject>> found;
    for (const Ref<SceneObject> top : tops) AddActive(top, found);
    return found;
}

// Without the word joiners that keep a player's words from being read as markup: they take no room on the screen.
std::optional<std::string> ShownText(Ref<SceneObject> object) {
    const Ref<Text> text = object->GetComponent<Text>();
    if (!text || !text->Enabled()) return std::nullopt;
    std::string shown = text->PlainText();
    constexpr std::string_view joiner = "\u2060";
    for (size_t at; (at = shown.find(joiner)) != std::string::npos;) shown.erase(at, joiner.size());
    return shown;
}

Vector2 ScreenMiddle(Ref<SceneObject> object) { return ScreenPoint(object, Vector2::One / 2); }

float ScreenHeightAt(Ref<SceneObject> object, float share) { return ScreenPoint(object, {0.5f, share}).y; }

Vector2 PointToTap(Ref<SceneObject> object) {
    if (const auto point = FindPoint(object, [&](Ref<SceneObject> hit) { return Reaches(hit, object); })) return *point;
    if (!IsOnScreen(ScreenMiddle(object))) throw StepFailure(object->Path() + " is off the screen");
    const Ref<SceneObject> hit = EventSystem::Raycast(ScreenMiddle(object));
    throw StepFailure(
        fmt::format("{} would take the touch meant for {}", hit ? hit->Path() : "nothing", object->Path()));
}

std::optional<Vector2> PointOfControl(Ref<SceneObject> object) {
    if (!object->GetRect() || HandlerOf(object) != object || !Canvas::RootOf(object)) return std::nullopt;
    return FindPoint(object, [&](Ref<SceneObject> hit) { return HandlerOf(hit) == object; });
}

std::vector<std::string> VisibleFaults() {
    std::vector<std::string> faults;
    std::vector<Ref<Text>> shown;
    for (const Ref<Text> text : World::FindAll<Text>()) {
        if (!IsShown(*text)) continue;
        const std::string fault = FaultOf(*text);
        if (fault.empty())
            shown.push_back(text);
        else
            faults.push_back(fmt::format("{} {}: \"{}\"", text->Owner()->Path(), fault, text->PlainText()));
    }
    AddFarSmallerLabels(shown, faults);
    for (const Ref<RawImage> image : World::FindAll<RawImage>())
        if (IsShown(*image) && image->LacksPicture()) faults.push_back(image->Owner()->Path() + " has no picture");
    for (const Ref<TitleMsg> title : World::FindAll<TitleMsg>())
        if (const std::string spill = SpillOf(*title); !spill.empty())
            faults.push_back(
                fmt::format("{} {}: \"{}\"", title->Owner()->Path(), spill, title->Letters()->SharedMesh()->name));
    return faults;
}

bool ShowsTextKey(std::string_view text) {
    static const std::regex key(R"(\b(e?[A-Z]{2,}[A-Z0-9]*_\w+|_\d_))");
    return std::regex_search(text.begin(), text.end(), key);
}
