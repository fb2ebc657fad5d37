#pragma once

#include <utility>

/// Puts a process-wide value back, when the guard goes, as it found it: what one test sets, the next never sees.
template <class Value>
class Kept {
public:
    explicit Kept(Value& place) : place(place), was(place) {}
    ~Kept() { place = std::move(was); }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;

private:
    Value& place;
    Value was;
};
