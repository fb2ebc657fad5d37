#pragma once

/// Gives the materials of a loaded scene the program's own shaders.
class ShaderReplacer {
public:
    static void Init();
};
