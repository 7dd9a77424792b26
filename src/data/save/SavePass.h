#pragma once
// One milestone of the pass.
#include <cstdint>

struct SavePass {
    int32_t index = 0;       // milestone position, from 0
    bool getPremium = false; // the advertisement reward was taken
    bool getFree = false;    // the free reward was taken

    SavePass() = default;
    explicit SavePass(int32_t index_) : index(index_) {}
};
