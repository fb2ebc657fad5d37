#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

/// The marks that an authoring tool draws over the scene while its object is selected.
class Guides {
public:
    struct Mark {
        std::string_view icon;  ///< Empty for a plain ball.
        Vector3 position;
        Color color;
    };
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
    };

    void AddIcon(Vector3 position, std::string_view icon);
    void AddBall(Vector3 position, Color color) { marks.push_back({{}, position, color}); }
    void AddLine(Vector3 from, Vector3 to, Color color) { lines.push_back({from, to, color}); }

    std::vector<Mark> marks;
    std::vector<Line> lines;
};
