#pragma once
// Turns play times into steps of the IQ scale.
#include "data/runtime/IQCharacterData.h"

namespace Controller::IQ {

// The rating of a clear: the step at the seconds beyond the time allowance of a board of
// `bottleCount` bottles (50 for a skip), or the last step past the end of the scale.
IQCharacterData GetIQ(bool isSkip, int bottleCount, int time);
// The first step, best first, whose IQ is not above `iq`; the last step when none.
IQCharacterData GetIQCharacterData(int iq);

} // namespace Controller::IQ
