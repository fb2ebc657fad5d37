#pragma once

#include "ui/Page.h"
#include "wire/VError.h"

class Graphic;
class Text;

/// Asks a new player for a nickname, and checks it before the server does. The server's answer closes the page.
class PageCreateNick : public Page {
public:
    /// The room that a name has in a racer's row.
    static constexpr float MaxNickWidth = 184;

    static void Describe(::Type<PageCreateNick>& type);

    void OnClickOK();
    /// Remembers the server's refusal, so that the same name is not sent again.
    void OnError(Tolvenmark::VError error);

private:
    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;
    void Measure();

    Ref<InputField> input;
    Ref<Text> limit, textInput;
    std::vector<Ref<Graphic>> warningBox;
    std::string lastMeasure;
    float lastWidth = 0;
    std::string lastSendNick, lastErrorStr;
};
