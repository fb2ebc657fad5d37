/*
 * Edits a text from keystrokes and shows it with a caret. Tick passes each keystroke to Apply,
 * which moves caretByte or changes the text through Insert and Erase; both end in Edited, which
 * shows the text and then raises onValueChanged. ShowText hands the text and the caret's place to
 * the Text and Caret components, and Caret reworks the mesh that the text has built. caretByte is
 * a byte offset into text and must stay on the boundary of a character. Words still being composed
 * are shown at the caret but are not part of the text until they are inserted.
 */
#include "engine/canvas/InputField.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/MeshEffects.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Input.h"
#include "engine/scene/Reflection.h"

/// Draws the caret into a field's text, slides the text to keep the caret in view, and cuts off what sticks out.
class Caret : public MeshEffect {
public:
    void Show(size_t atByte, bool lit) {
        if (byte != atByte || isLit != lit) MarkMeshDirty();
        byte = atByte;
        isLit = lit;
    }

    Vector2 Slide() const { return slide; }

    void Modify(CanvasMesh& mesh) override {
        Text& text = *GetComponent<Text>();
        const Rect box = GetRect()->LocalRect();
        Rect bar = text.CaretAt(byte);
        bar.width = WidthUnits;
        // Zero while the caret is inside. In a box from 0 to 100, a caret from 130 to 132 gives
        // min(100 - 132, max(0 - 130, 0)) = -32, which brings its right side to 100.
        slide = Vector2::Min(box.Max() - bar.Max(), Vector2::Max(box.Min() - bar.Min(), Vector2::Zero));
        // A caret taller than the box would otherwise push the text up or down.
        if (bar.height >= box.height) slide.y = 0;

        static CanvasMesh whole;
        whole = mesh;
        if (isLit) whole.AddQuad(bar, Rect::FromCorners(GlyphAtlas::WhiteUv, GlyphAtlas::WhiteUv), text.GetColor());
        for (CanvasVertex& vertex : whole.vertices) vertex.position += slide;
        const ClipEdge sides[] = {
            {{1, 0}, box.x - WidthUnits}, {{-1, 0}, -box.Max().x}, {{0, 1}, box.y}, {{0, -1}, -box.Max().y}};
        mesh.Clear();
        mesh.AddClipped(whole, sides);
    }

private:
    static constexpr float WidthUnits = 2;

    size_t byte = 0;
    bool isLit = false;
    Vector2 slide;
};

REGISTER_COMPONENT(Caret, MeshEffect);
REGISTER_COMPONENT(InputField, Selectable);

namespace {

constexpr float BlinkSeconds = 1;

/// Without control characters, and with malformed bytes replaced. A line break, of whichever kind, is a blank, so that
/// the words on either side of it stay apart.
std::string Printable(std::string_view typed) {
    std::string printable;
    for (size_t at = 0; at < typed.size();) {
        const char32_t character = Utf8::Next(typed, at);
        // The line feed that follows adds the blank, so the pair gives one blank and not two.
        if (character == '\r' && at < typed.size() && typed[at] == '\n') continue;
        if (character == '\n' || character == '\r')
            printable += ' ';
        else if (character >= ' ' && character != 0x7f)
            Utf8::Append(printable, character);
    }
    return printable;
}

}  // namespace

void InputField::Describe(Type<InputField>& type) {
    type.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("multiline", &InputField::multiline)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Field("onSubmit", &InputField::onSubmit)
        .Operation("Focus", &InputField::Focus);
}

void InputField::OnActivate() {
    Selectable::OnActivate();
    if (textComponent) {
        textComponent->SetRichText(false);
        textComponent->SetHorizontalOverflow(multiline ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow);
        textComponent->SetVerticalOverflow(VerticalOverflow::Overflow);
        caret = textComponent->Owner()->GetOrAddComponent<Caret>();
    }
    ShowText();
}

/// A field that is hidden gives the keyboard back, but has not finished its editing.
void InputField::OnDeactivate() {
    Selectable::OnDeactivate();
    // Asked first, so that a field without the keyboard does not take it from another.
    if (std::exchange(focused, false)) Input::SetTyping(false);
}

void InputField::SetText(std::string_view value) {
    if (characterLimit > 0) value = Utf8::Prefix(value, characterLimit);
    if (text == value) return;
    text = value;
    caretByte = text.size();
    Edited();
}

void InputField::SetCharacterLimit(int value) {
    characterLimit = value;
    // A copy, because SetText assigns to text while it still reads from its argument.
    SetText(std::string(text));
}

void InputField::Focus() {
    if (focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Comes before SetTyping(true): a field that loses the selection turns typing off as it
    // unfocuses.
    EventSystem::SetSelected(Owner());
    focused = true;
    caretByte = text.size();
    lastEditTime = Time::Real();
    Input::SetTyping(true);
    ShowText();
}

void InputField::Unfocus() {
    if (!focused) return;
    // Keeps a word that is still being composed, by putting it in at the caret, where it was
    // shown.
    Insert(std::string(Input::Composition()));
    focused = false;
    Input::SetTyping(false);
    ShowText();
    onEndEdit.Raise(std::string(text));
}

void InputField::OnPointerClick(const PointerEvent& event) {
    if (!focused || !caret) return Focus();
    const std::optional<Vector2> point = Canvas::ScreenToLocal(textComponent->Owner(), event.position);
    if (point && Input::Composition().empty()) caretByte = textComponent->ByteAt(*point - caret->Slide());
}

void InputField::Tick() {
    if (!focused) return;
    // Enter or a handler can end the editing midway; the keystrokes after it are then dropped.
    for (const Keystroke& keystroke : Input::Keystrokes())
        if (focused) Apply(keystroke);
    if (Input::BackPressed()) Unfocus();
    ShowText();
}

void InputField::Apply(const Keystroke& keystroke) {
    lastEditTime = Time::Real();
    if (!keystroke.text.empty()) return Insert(keystroke.text);
    switch (keystroke.key) {
        case Key::Left: caretByte = BeforeCaret(); break;
        case Key::Right: caretByte = AfterCaret(); break;
        case Key::Home: caretByte = 0; break;
        case Key::End: caretByte = text.size(); break;
        case Key::Backspace: Erase(BeforeCaret(), caretByte); break;
        case Key::Delete: Erase(caretByte, AfterCaret()); break;
        case Key::Enter:
            onSubmit.Raise(std::string(text));
            Unfocus();
            break;
        default: break;
    }
}

void InputField::Insert(std::string_view typed) {
    const std::string printable = Printable(typed);
    // With a limit of 10 and 8 units in the text, a pasted "abc" puts in "ab" and raises
    // onLimitReached. The room is held at zero if the text is already over the limit.
    const std::string_view taken =
        characterLimit > 0 ? Utf8::Prefix(printable, std::max(0, characterLimit - Utf8::Length(text))) : printable;
    if (!taken.empty()) {
        text.insert(caretByte, taken);
        caretByte += taken.size();
        Edited();
    }
    if (taken.size() < printable.size()) onLimitReached.Raise();
}

void InputField::Erase(size_t begin, size_t end) {
    // Backspace at the start and Delete at the end arrive with an empty range and raise nothing.
    if (begin == end) return;
    text.erase(begin, end - begin);
    caretByte = begin;
    Edited();
}

void InputField::Edited() {
    ShowText();
    onValueChanged.Raise(std::string(text));
}

size_t InputField::BeforeCaret() const {
    size_t before = 0;
    // Characters differ in length, so this walks from the start: with a one-byte and a two-byte
    // character before a caret at 3, it passes 0 and 1 and returns 1.
    for (size_t at = 0; at < caretByte; Utf8::Next(text, at)) before = at;
    return before;
}

size_t InputField::AfterCaret() const {
    size_t after = caretByte;
    if (after < text.size()) Utf8::Next(text, after);
    return after;
}

void InputField::ShowText() {
    const std::string_view composing = focused ? Input::Composition() : std::string_view();
    if (textComponent)
        textComponent->SetText(composing.empty() ? std::string_view(text)
                                                 : std::string(text).insert(caretByte, composing));
    if (placeholder) placeholder->SetEnabled(text.empty() && composing.empty());
    const bool isLit = focused && Math::Repeat(Time::Real() - lastEditTime, BlinkSeconds) < BlinkSeconds / 2;
    // Without the focus the caret goes to byte 0, which slides the text back to its beginning.
    if (caret) caret->Show(focused ? caretByte + composing.size() : 0, isLit);
}
