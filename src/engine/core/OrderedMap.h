#pragma once

#include <tsl/ordered_map.h>

#include <vector>

/// A keyed container that is walked in insertion order. Iterators give const values: write through `it.value()`,
/// `at` or `[]`. Inserting and erasing invalidate references.
template <class Key, class Value>
using OrderedMap = tsl::ordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
                                    std::allocator<std::pair<Key, Value>>, std::vector<std::pair<Key, Value>>>;
