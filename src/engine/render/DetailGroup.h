#pragma once

#include <vector>

#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

/// Levels of detail: shows each camera one set of renderers, chosen by how large the object looks.
class DetailGroup : public Component {
public:
    struct Level {
        static void Describe(Type<Level>& type);

        float screenHeight = 0;  ///< used while the object fills at least this share of the view's height
        std::vector<Ref<Renderer>> renderers;
    };

    static void Describe(Type<DetailGroup>& type);
    static void SelectAllFor(const Camera& camera);

    /// The finest first. Below the last one's height nothing is drawn.
    const std::vector<Level>& Levels() const { return levels; }
    void SetLevels(std::vector<Level> value);

    float size = 1;  ///< the object's largest side, in its own units

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void SelectFor(const Camera& camera);
    void HideAll(bool hidden);
    static void Hide(const Level& level, bool hidden);

    std::vector<Level> levels;
};
