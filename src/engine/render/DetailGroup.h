#pragma once

#include <vector>

#include "engine/render/ByLayer.h"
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

    /// Sets the object's largest side, in its own units.
    void SetSize(float value);

private:
    /// What the choice needs of a camera, worked out once for all groups.
    struct View;
    /// What the choice needs of a group, kept beside the list of groups.
    struct Kept;

    static ByLayer<DetailGroup, Kept>& EnabledGroups();
    static void SelectFor(DetailGroup& group, Kept& kept, const View& view);

    void OnActivate() override;
    void OnDeactivate() override;
    /// Counts the renderers that more than one group shows, while this one is enabled.
    void List(bool on);
    void HideAll(bool hidden);
    static void Hide(const Level& level, bool hidden);

    std::vector<Level> levels;
    float size = 1;
    bool listed = false;
};
