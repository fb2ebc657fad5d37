#pragma once

#include "bake/core/PackLayout.h"

/// Writes the packs whose contents have changed and the checksum list, and removes packs that are no more.
/// Answers how many it wrote.
int WritePacks(const PackLayout& layout, const std::filesystem::path& output, int workers, BakeFaults& faults);

/// A text that changes when any file of the output is added, removed or written.
std::string DescribePackFiles(const std::filesystem::path& output);
