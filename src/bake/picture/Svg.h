#pragma once

#include "bake/BakeStep.h"
#include "engine/render/Texture.h"

/// Fills in `$name` from the parameters, else from the theme. `$$` is a dollar sign.
std::string FillSvgValues(BakeJob& job, std::string_view svg, std::string_view file, int firstLine = 1,
                          const Node& parameters = {});

/// Draws at `zoom` times its own size. Clear pixels take their neighbours' colour, so that filtering leaves no
/// dark fringe. Throws with the converter's complaint.
Bitmap DrawSvg(std::string_view svg, float zoom = 1);

/// Emits a texture and a sprite of that name, as the `data-` attributes of the root element ask.
void EmitSvg(BakeJob& job, const std::string& name, std::string_view svg);
