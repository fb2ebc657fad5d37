#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/SceneObject.h"

/// Components of one kind, each with its object's layer as a bit and a `Copy` of what the walks need of it, side by
/// side, so that a walk reads few of the components themselves: a camera of the canvas skips the scenery without
/// touching it. The layers are read again after any object with components has changed its own.
template <class T, class Copy>
class ByLayer {
public:
    const std::vector<T*>& Items() const { return items; }

    void Add(T* item) {
        items.push_back(item);
        entries.push_back({BitOf(*item), {}});
        inUse |= entries.back().bit;
    }

    /// Puts the last item in its place, as a swap-remove does.
    void RemoveAt(size_t index) {
        items[index] = items.back();
        entries[index] = entries.back();
        items.pop_back();
        entries.pop_back();
    }

    /// Keeps the order of the rest.
    void Remove(T* item) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] != item) continue;
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    Copy& CopyAt(size_t index) { return entries[index].copy; }
    /// Current only after the last change of layers has been caught up with by `ForEachIn`.
    uint32_t BitAt(size_t index) const { return entries[index].bit; }

    /// Calls `visit(item, copy)` for each item on a layer of `mask`, in order. It must not add or remove items.
    template <class Visit>
    void ForEachIn(uint32_t mask, Visit visit) {
        Refresh();
        if ((mask & inUse) == 0) return;
        for (size_t i = 0; i < items.size(); ++i)
            if ((entries[i].bit & mask) != 0) visit(items[i], entries[i].copy);
    }

private:
    struct Entry {
        uint32_t bit;
        Copy copy;
    };

    static uint32_t BitOf(const T& item) { return 1u << item.Owner()->Layer(); }

    void Refresh() {
        if (revision == SceneObject::LayerRevision()) return;
        revision = SceneObject::LayerRevision();
        inUse = 0;
        for (size_t i = 0; i < items.size(); ++i) inUse |= entries[i].bit = BitOf(*items[i]);
    }

    std::vector<T*> items;
    std::vector<Entry> entries;
    uint32_t inUse = 0;  ///< may also hold layers that have been left
    uint32_t revision = SceneObject::LayerRevision();
};
