#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

struct SolidTextStyle {
    static void Describe(Type<SolidTextStyle>& type);

    std::string font = "Title";
    float size = 1;  ///< units an em
    float depth = 0.25f;
    float letterSpacing = 1;    ///< times each letter's own advance
    float smoothingAngle = 50;  ///< degrees: the edge is shaded round where the outline turns by less
};

/// Solids from closed loops, filled by the non-zero winding rule and centred on z = 0. Sub-mesh 0 holds the front
/// (towards -z) and the back, sub-mesh 1 the edge; a depth of 0 gives the front alone. Texture coordinates are x and y.
MeshData Extrude(const std::vector<std::vector<Vector2>>& loops, float depth, float smoothingAngle);

/// One line of extruded letters, named after the text, with the middle of its capitals at the origin.
/// Throws on an unknown font.
MeshPtr MakeSolidText(std::string_view text, const SolidTextStyle& style = {});

/// Gives the mesh renderer of its object a line of solid text.
class SolidText : public Component {
public:
    static void Describe(Type<SolidText>& type);

private:
    void OnCreate() override;

    std::string text;
    SolidTextStyle style;
};
