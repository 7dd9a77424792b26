#pragma once
// Holder of the in-game record (preference key "ingame").
#include "data/save/SaveIngame.h"

namespace Save::Ingame {

extern SaveIngame saveIngame;

} // namespace Save::Ingame
