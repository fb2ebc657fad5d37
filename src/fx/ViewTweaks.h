#pragma once

#include "engine/render/Camera.h"

/// Turns a camera's picture sepia or blue.
class Saturation : public ImageEffect {
public:
    static void Describe(Type<Saturation>& type);

    void StartSaturation(bool isBlue);
    void Stop() { SetEnabled(false); }
    void OnImageRendered(RenderTexture& source, RenderTexture& destination) override;

    static inline Ref<Saturation> obj;

private:
    void OnCreate() override { obj = this; }
    void OnBegin() override;

    ShaderPtr shader;
    MaterialPtr mat;
};

/// Lets an animation tint the scene's sky, of which it makes a copy first.
class SkyboxColor : public Component {
public:
    static void Describe(Type<SkyboxColor>& type);

    void SetRate(float rate);

private:
    void OnCreate() override;

    Color start, end;
    MaterialPtr skybox;
};

/// Shifts the pictures of cameras, by halves of the screen.
class ModifyProjection : public Component {
public:
    static void Describe(Type<ModifyProjection>& type);

private:
    void OnCreate() override;

    Vector2 moveProject;
    std::vector<Ref<Camera>> cameras;
};
