#pragma once

#include "engine/core/Enum.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

/// Lets an animation fade its object's materials.
class RendererAlpha : public Component {
public:
    static void Describe(Type<RendererAlpha>& type);

    void SetAlpha(float alpha);

private:
    bool adjustChild = false;
    std::vector<MaterialPtr> materials;
};

/// Lets an animation drive one number of its object's material.
class ShaderProperty : public Component {
public:
    static void Describe(Type<ShaderProperty>& type);

    void SetValue(float rate);

private:
    std::string propertyName;
    float start = 0, end = 0;
};

/// Moves its object's materials to another place in the drawing order.
class RenderQueue : public Component {
public:
    NESTED_ENUM(QueueCategory, int32_t, Background, Geometry, AlphaTest, Transparent, Overay);

    static void Describe(Type<RenderQueue>& type);

    /// For authoring: with `adjustNow`, changes the shared materials.
    void OnEditorSelected();

private:
    void OnBegin() override;
    int Queue() const;

    QueueCategory category = QueueCategory::Background;
    int addQueue = 0;
    bool adjustChild = false;
    bool adjustNow = false;
};
