#pragma once

#include "engine/scene/Component.h"

class Text;
class UIButton;
class UIGauge;

/// The voice-message panel of the chat board's input part. Voice is not recorded, played or sent: the panel only
/// slides into view and out of it.
class VoiceChatPanel : public Component {
public:
    static constexpr float SLIDE_SECONDS = 0.25f;
    /// Where the panel rests out of view, below the input part.
    static constexpr float HIDDEN_Y = -100;

    static void Describe(Type<VoiceChatPanel>& type);

    void SetRoomUID(int64_t uid) { roomUID = uid; }
    void Open();
    void Close();
    void OnClickRecord() {}
    void OnClickStop() {}
    void OnClickPlay() {}
    void OnClickSend() { Close(); }
    void RefreshUI() {}

private:
    void OnCreate() override;

    Ref<UIButton> btnRecord, btnStop, btnPlay, btnSend;
    Ref<UIGauge> recordingGauge;
    Ref<Text> recordingTime;
    int64_t roomUID = -1;
};
