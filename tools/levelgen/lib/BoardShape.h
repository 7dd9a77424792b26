#pragma once
// A key for telling levels apart: two boards that are the same up to renaming the colours and
// reordering the bottles always get the same key. Colours are described by where they stand
// (refined a few rounds by the bottles they share), never by their ids, and bottles are sorted.
// Different boards may rarely share a key; the generator then treats them as duplicates too.
#include "BallBoard.h"

#include <cstdint>

namespace LevelGen {

uint64_t ShapeKey(const Board& board);

} // namespace LevelGen
