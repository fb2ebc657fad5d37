/*
 * Turns the progress of successive weighted parts into one gauge, its text and its icon.
 */
#include "startup/ProgressBox.h"

#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "ui/tween/UITween.h"

void ProgressBox::Describe(Type<ProgressBox>& type) {
    type.Field("tweenGroup", &ProgressBox::tweenGroup)
        .Field("root", &ProgressBox::root)
        .Field("desc", &ProgressBox::desc)
        .Field("gauge", &ProgressBox::gauge)
        .Field("iconList", &ProgressBox::iconList);
}

void ProgressBox::Restart() {
    progress = lastProgress = 0;
    curPartRate = 1;
}

void ProgressBox::NewPart(float rate) {
    // The base is the progress actually reached: from 0.3, a part of rate 0.5 that is half done
    // shows 0.55, and stopping there starts the next part at 0.55.
    lastProgress = progress;
    curPartRate = rate;
}

void ProgressBox::UpdateProgress(std::string_view strID, float partProgress) {
    progress = lastProgress + curPartRate * partProgress;
    desc->SetText(STR::Get(strID, STR::Percent(progress)));
    gauge->SetFillAmount(progress);
}

void ProgressBox::ShowIcon(size_t idx) {
    // An index past the end hides every icon.
    for (size_t each = 0; each < iconList.size(); ++each) iconList[each]->SetActive(each == idx);
}
