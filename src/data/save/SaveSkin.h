#pragma once
// One skin of one kind (cap, bottle or background).
#include <cstdint>

struct SaveSkin {
    int32_t index = 0;
    bool open = false; // usable

    SaveSkin() = default;
    explicit SaveSkin(int32_t index_, bool open_ = false) : index(index_), open(open_) {}
};
