#pragma once

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

/// Small sprites share a few textures, so that a screen full of them is drawn in one go.
namespace Atlas {

/// A sprite that waits for its place. It never reaches a pack.
constexpr std::string_view partKind = "atlaspart";

bool Takes(std::string_view source, const Bitmap& picture);

/// A sprite's `rect`, from the texture's top left.
Node RectNode(int left, int top, const Bitmap& picture);

}  // namespace Atlas
