/*
 * Converts a layer mask to and from template nodes: reading accepts a list of layers or a map of
 * exceptions, writing produces a list.
 */
#pragma once

#include "engine/render/LayerMask.h"
#include "engine/scene/Codec.h"

/// Lets a `LayerMask` be a template field.
template <>
struct Codec<LayerMask> : CopiedAsIs<LayerMask> {
    static constexpr int layerCount = 32;

    static void Read(const Node& node, LayerMask& mask, LinkReader&) {
        // `{except: [5]}` gives ~0x20, which is 0xffffffdf; written back, it becomes the list of
        // the other 31 layers.
        mask = node.IsMap() ? ~BitsOf(node.At("except")) : BitsOf(node);
    }

    static Node Write(LayerMask mask, LinkWriter&) {
        Node layers = Node::List();
        for (int layer = 0; layer < layerCount; ++layer)
            if (mask.Has(layer)) layers.Items().emplace_back(std::to_string(layer));
        return layers;
    }

private:
    static uint32_t BitsOf(const Node& layers) {
        uint32_t bits = 0;
        for (const Node& item : layers.Items()) {
            const int layer = item.AsInt();
            // Shifting a 32-bit value by a negative count or by 32 is undefined.
            if (layer < 0 || layer >= layerCount) item.Fail("a layer is a number from 0 to 31");
            bits |= 1u << layer;
        }
        return bits;
    }
};
