#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

/// The first record whose `field` equals `value`, or null.
template <class Record, class Field, class Value>
std::shared_ptr<Record> FindBy(const std::vector<std::shared_ptr<Record>>& list, Field field, const Value& value) {
    for (const auto& record : list)
        if (std::invoke(field, *record) == value) return record;
    return nullptr;
}

/// The list without the records whose `field` repeats one before them: a list shows and acts on each record by it.
template <class Record, class Field>
std::vector<std::shared_ptr<Record>> FirstOfEach(const std::vector<std::shared_ptr<Record>>& list, Field field) {
    std::vector<std::shared_ptr<Record>> kept;
    for (const auto& record : list)
        if (!FindBy(kept, field, std::invoke(field, *record))) kept.push_back(record);
    return kept;
}

/// The pointer under `key`, or null.
template <class Map>
typename Map::mapped_type FindIn(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

template <class Map>
typename Map::mapped_type ValueOr(const Map& map, const typename Map::key_type& key,
                                  typename Map::mapped_type fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

/// Smallest key first; records of equal key keep their order.
template <class Record, class KeyOf>
void SortBy(std::vector<std::shared_ptr<Record>>& list, KeyOf keyOf) {
    std::stable_sort(list.begin(), list.end(), [&](const auto& x, const auto& y) { return keyOf(*x) < keyOf(*y); });
}
