#pragma once

#include <string_view>

/// The kind of a shader source file in a pack, named by its path. Mounting hands each to the shader library.
constexpr std::string_view shaderFileKind = "shaderfile";
