#include "authoring/Guides.h"

namespace {

/// Lines cannot show a picture, so an icon is a ball in the colour that its name speaks of.
Color ColorOfIcon(std::string_view icon) {
    constexpr std::pair<std::string_view, Color> colors[] = {{"Green", Color::Green},
                                                             {"Blue", Color::Blue},
                                                             {"Purple", {0.6f, 0.2f, 0.9f}},
                                                             {"Tunnel", Color::Yellow},
                                                             {"Floor", Color::Red}};
    for (const auto& [word, color] : colors)
        if (icon.find(word) != icon.npos) return color;
    return Color::White;
}

}  // namespace

void Guides::AddIcon(Vector3 position, std::string_view icon) { marks.push_back({icon, position, ColorOfIcon(icon)}); }
