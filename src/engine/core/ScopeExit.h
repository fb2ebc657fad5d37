#pragma once

#include <utility>

/// Runs a function when the scope ends, however it ends.
template <class Function>
class ScopeExit {
public:
    explicit ScopeExit(Function function) : function(std::move(function)) {}
    ~ScopeExit() { function(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Function function;
};
