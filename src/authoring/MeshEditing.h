#pragma once

#include "engine/render/Mesh.h"

/// Drops the vertices that no triangle uses, with all their attributes, and renumbers the triangles.
void RemoveUnusedVertices(MeshData& data);
