#pragma once
// The game tables, loaded once at start-up and read-only afterwards.
#include <vector>

#include "data/table/TableRecords.h"

namespace Table {

namespace Achievement {
inline std::vector<TableAchievementGameService> tableAchievementGameServices;
}
namespace DailyFree {
inline std::vector<TableDailyFreeReward> tableDailyFreeRewards;
}
namespace DailyMission {
inline std::vector<TableDailyMission> tableDailyMissions;
// The first row of that mission kind, or none.
const TableDailyMission* GetTableDailyMission(int index);
} // namespace DailyMission
namespace IQ {
inline std::vector<TableIQ> tableIQs;
inline std::vector<TableIQCharacter> tableIQCharacters;
} // namespace IQ
namespace Item {
inline std::vector<TableItem> tableItems;
}
namespace Level {
inline std::vector<TableLevel> tableLevels;
}
namespace Pass {
inline std::vector<TablePass> tablePasses;
}
namespace Skin {
inline std::vector<TableSkin> tableBottleSkin;
inline std::vector<TableSkin> tableBGSkin;
inline std::vector<TableSkin> tableCapSkin;
} // namespace Skin

// Fills every holder above from its resource, in declaration order.
void LoadData();

} // namespace Table
