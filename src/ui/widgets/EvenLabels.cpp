#include "ui/widgets/EvenLabels.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(EvenLabels, Component);

void EvenLabels::Describe(Type<EvenLabels>&) {}

/// The first text of each shown child, if it shrinks to fit. Kept in one list, so that a frame makes nothing.
const std::vector<Ref<Text>>& EvenLabels::FindLabels() {
    found.clear();
    for (const auto& child : Owner()->OwnedChildren()) {
        if (!child->ActiveSelf()) continue;
        if (const Ref<Text> text = child->GetComponentInChildren<Text>(); text && text->IsBestFit())
            found.push_back(text);
    }
    return found;
}

bool EvenLabels::Changed(const std::vector<Ref<Text>>& now) const {
    if (now.size() != labels.size()) return true;
    for (size_t index = 0; index < now.size(); ++index) {
        const Label& label = labels[index];
        if (label.text != now[index] || label.shown != now[index]->GetText() ||
            label.room != now[index]->GetRect()->LocalRect().Size())
            return true;
    }
    return false;
}

// Measured again only when a label's words or room change, since each measure lays its text out anew.
void EvenLabels::LateTick() {
    if (!Changed(FindLabels())) return;

    std::vector<Label> measured;
    for (const Ref<Text> text : found) {
        const auto before = std::ranges::find(labels, text, &Label::text);
        const float ownSize = before != labels.end() ? before->ownSize : text->BestFitMaxSize();
        measured.push_back({text, ownSize, text->GetText(), text->GetRect()->LocalRect().Size()});
    }
    float even = Math::Infinity;
    for (const Label& label : measured) {
        label.text->SetBestFitMaxSize(label.ownSize);
        even = std::min(even, label.text->DrawnSize());
    }
    for (const Label& label : measured) label.text->SetBestFitMaxSize(even);
    labels = std::move(measured);
}
