#pragma once

#include <memory>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/math/Shapes.h"
#include "engine/render/Forward.h"
#include "engine/scene/Asset.h"

class Node;

/// The bones, pictures and clips of one character portrait: our own small skeleton format, baked from
/// `content/skeletons/`. Bones come parents first, the first one being the root; parts are drawn in their order, each
/// a textured quad of the portrait's atlas carried by one bone. The registry hands out copies, which the portraits and
/// the cache share.
class SkeletonData : public Asset {
public:
    static constexpr std::string_view Kind = "skeleton";
    /// Skeleton units a canvas unit, as the portraits are drawn.
    static constexpr float DefaultImportScale = 0.01f;

    struct Bone {
        std::string name;
        int parent = -1;  ///< earlier in the list; -1 for the root
        Vector2 position;
        float rotation = 0;  ///< degrees, anticlockwise
        Vector2 scale = Vector2::One;
    };
    struct Part {
        int bone = 0;
        Rect rect;  ///< in the bone's own space
        Rect uv;
    };
    NESTED_ENUM(Channel, uint8_t, Rotate, Translate, Scale);
    struct Key {
        float time = 0;
        Vector2 value;  ///< a rotation keeps its degrees in x
    };
    /// Keys of one channel of one bone, by time. They add to the set-up pose, or for a scale multiply it.
    struct Timeline {
        int bone = 0;
        Channel channel = Channel::Rotate;
        std::vector<Key> keys;
        Vector2 Sample(float time) const;
    };
    struct Clip {
        std::string name;
        float duration = 0;
        std::vector<Timeline> timelines;
    };

    /// Throws, naming the fault, on data that does not hang together.
    static std::shared_ptr<SkeletonData> FromNode(const Node& node);

    const Clip* FindClip(std::string_view clipName) const;

    float width = 0, height = 0;
    float importScale = DefaultImportScale;
    std::vector<Bone> bones;
    std::vector<Part> parts;
    std::vector<Clip> clips;
    TexturePtr atlas;
};
