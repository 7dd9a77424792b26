#pragma once
// One recorded pour (count 1 or more), or a candidate pour of the hint search (count 0).
#include <cstdint>

struct MoveData {
    int32_t from = 0;  // source bottle index
    int32_t to = 0;    // target bottle index
    int32_t count = 0; // balls moved

    MoveData() = default;
    MoveData(int32_t from_, int32_t to_, int32_t count_) : from(from_), to(to_), count(count_) {}

    bool operator==(const MoveData&) const = default;
};
