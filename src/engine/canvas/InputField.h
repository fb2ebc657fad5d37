#pragma once

#include "engine/canvas/Controls.h"

class Caret;
class Text;
struct Keystroke;

/// A text that the player types. A tap gives it the keyboard; Enter, the back key or a press elsewhere takes it away.
class InputField : public Selectable, public ClickHandler {
public:
    static void Describe(Type<InputField>& type);

    const std::string& GetText() const { return text; }
    /// Cut to the character limit.
    void SetText(std::string_view value);
    /// In UTF-16 units; 0 is no limit.
    void SetCharacterLimit(int value);
    int CharacterLimit() const { return characterLimit; }
    /// Shown while the field is empty.
    Ref<Text> Placeholder() const { return placeholder; }
    /// What the player typed, slid to keep the caret in view and cut off at the field's edges.
    Ref<Text> TextComponent() const { return textComponent; }

    bool IsFocused() const { return focused; }
    void Focus();
    /// Raises `onEndEdit` if it had the keyboard.
    void Unfocus();

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    /// Enter was pressed; raised before `onEndEdit`.
    Event<std::string> onSubmit;
    /// The character limit turned typing away, all of it or its end, after any part that it took.
    Event<> onLimitReached;

    void OnPointerClick(const PointerEvent& event) override;
    void OnDeselect() override { Unfocus(); }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Tick() override;
    void Apply(const Keystroke& keystroke);
    void Insert(std::string_view typed);
    void Erase(size_t begin, size_t end);
    void Edited();
    size_t BeforeCaret() const;
    size_t AfterCaret() const;
    void ShowText();

    Ref<Text> textComponent, placeholder;
    std::string text;
    int characterLimit = 0;
    bool multiline = false;  ///< the text wraps; Enter still ends the editing

    Ref<Caret> caret;
    size_t caretByte = 0;
    bool focused = false;
    float lastEditTime = 0;
};
