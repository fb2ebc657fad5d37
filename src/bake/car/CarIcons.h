#pragma once

#include "bake/BakeStep.h"

/// Photographs the garage model of each named car. "Icon" + name shows it in white; "Icon" + name + "_Color", drawn
/// over that with a tint, paints it. Both come again in small with "Tiny" after the name.
void EmitCarIcons(BakeJob& job, const std::vector<std::string>& cars);
