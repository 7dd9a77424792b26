#pragma once
// One ball of the board. A ball keeps its identity while it is poured from bottle to bottle: the
// bottles hold shared pointers to it, and an empty slot is a null pointer (written as JSON null).
#include <cstdint>
#include <memory>

struct BallData {
    int32_t color = 0;   // colour id, 0 or greater; balls match when their ids are equal
    bool isHide = false; // drawn concealed; its colour still counts in every rule
    int32_t index = 0;   // the slot it occupies, 0 (bottom) to 3

    BallData() = default;
    BallData(int32_t color_, bool isHide_, int32_t index_) : color(color_), isHide(isHide_), index(index_) {}
};

using BallRef = std::shared_ptr<BallData>;
