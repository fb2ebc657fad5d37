#include "social/VoiceChatPanel.h"

#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIGauge.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/UIButton.h"

REGISTER_COMPONENT(VoiceChatPanel, Component);

void VoiceChatPanel::Describe(Type<VoiceChatPanel>& type) {
    type.Field("btnRecord", &VoiceChatPanel::btnRecord)
        .Field("btnStop", &VoiceChatPanel::btnStop)
        .Field("btnPlay", &VoiceChatPanel::btnPlay)
        .Field("btnSend", &VoiceChatPanel::btnSend)
        .Field("recordingGauge", &VoiceChatPanel::recordingGauge)
        .Field("recordingTime", &VoiceChatPanel::recordingTime)
        .Operation("Open", &VoiceChatPanel::Open)
        .Operation("OnClickRecord", &VoiceChatPanel::OnClickRecord)
        .Operation("OnClickStop", &VoiceChatPanel::OnClickStop)
        .Operation("OnClickPlay", &VoiceChatPanel::OnClickPlay)
        .Operation("OnClickSend", &VoiceChatPanel::OnClickSend);
}

// Nothing is recorded, so the gauge stands empty beside its 0:00 from the first, and stays so.
void VoiceChatPanel::OnCreate() {
    if (recordingGauge) recordingGauge->Set(0);
}

// Starting the slide shows the panel; a shown one slides again from below.
void VoiceChatPanel::Open() {
    UITweenPosY::Start(Owner(), HIDDEN_Y, 0, TWParam::New(SLIDE_SECONDS)->Curve(TWCurve::CurveLevel1));
}

void VoiceChatPanel::Close() {
    if (!Owner()->ActiveSelf()) return;
    UITweenPosY::Start(Owner(), HIDDEN_Y, TWParam::New(SLIDE_SECONDS)->Curve(TWCurve::CurveLevel1)->DisableOnFinish());
}
