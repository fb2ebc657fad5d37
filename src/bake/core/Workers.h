#pragma once

#include <functional>
#include <string>
#include <vector>

struct WorkerAnswer {
    std::string text;
    /// Empty, or the exception or signal that ended the task.
    std::string failure;
};

/// Runs `task(0)` to `task(count - 1)`, each in a forked process, `atOnce` at a time. Processes rather than
/// threads, because the scene and GL are single-threaded; it also keeps one task from seeing another's leftovers.
std::vector<WorkerAnswer> RunInWorkers(size_t count, int atOnce, const std::function<std::string(size_t)>& task);
