/*
 * Defines the single in-progress game record, which starts with its defaults.
 */
#include "data/save/SaveHolderIngame.h"

namespace Save::Ingame {

SaveIngame saveIngame;

} // namespace Save::Ingame
