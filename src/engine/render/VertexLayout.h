#pragma once

/// Where every shader finds the lists of a mesh.
enum VertexAttribute : unsigned {
    PositionAttribute,
    NormalAttribute,
    TangentAttribute,
    ColorAttribute,
    FirstUvAttribute,
};
