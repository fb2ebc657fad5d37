#include "ui/widgets/EvenLabels.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(EvenLabels, Component);

void EvenLabels::Describe(Type<EvenLabels>&) {}

/// The first shrinking text of each shown child.
std::vector<Ref<Text>> EvenLabels::FindLabels() const {
    std::vector<Ref<Text>> found;
    for (const auto& child : Owner()->OwnedChildren()) {
        if (!child->ActiveSelf()) continue;
        for (const Ref<Text> text : child->GetComponentsInChildren<Text>())
            if (text->IsBestFit()) {
                found.push_back(text);
                break;
            }
    }
    return found;
}

bool EvenLabels::Changed(const std::vector<Ref<Text>>& found) const {
    if (found.size() != labels.size()) return true;
    for (size_t index = 0; index < found.size(); ++index) {
        const Label& label = labels[index];
        if (label.text != found[index] || label.shown != found[index]->GetText() ||
            label.room != found[index]->GetRect()->LocalRect().Size())
            return true;
    }
    return false;
}

// Measured again only when a label's words or room change, since each measure lays its text out anew.
void EvenLabels::LateTick() {
    const std::vector<Ref<Text>> found = FindLabels();
    if (!Changed(found)) return;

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
