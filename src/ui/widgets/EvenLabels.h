#pragma once

#include <string>
#include <vector>

#include "engine/canvas/Text.h"

/// Draws the shrinking labels of a row of buttons or tabs at one size, the largest at which each still fits its own
/// button, so that a long word of some language does not read far smaller than its neighbours.
class EvenLabels : public Component {
public:
    static void Describe(Type<EvenLabels>& type);

private:
    struct Label {
        Ref<Text> text;
        float ownSize = 0;  ///< the largest that its template lets it draw at
        std::string shown;
        Vector2 room;
    };

    void LateTick() override;
    const std::vector<Ref<Text>>& FindLabels();
    bool Changed(const std::vector<Ref<Text>>& now) const;

    std::vector<Label> labels;
    std::vector<Ref<Text>> found;
};
