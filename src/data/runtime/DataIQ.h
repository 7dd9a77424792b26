#pragma once
// The IQ scale: one step per second of over-time, best first.
#include <vector>

#include "data/runtime/IQCharacterData.h"

namespace Data::IQ {

inline std::vector<IQCharacterData> iQCharacterDatas;

} // namespace Data::IQ

// Expands the character bands of the IQ tables: from startIQ, each band gives `time` steps with
// its character, the IQ falling by the band's gap after each step (rounded half to even).
struct DataLoadIQCharacterData {
    static std::vector<IQCharacterData> GetValue();
};
