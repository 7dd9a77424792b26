#pragma once
// The item records, built from the item table and the saved stock.
#include <vector>

#include "data/runtime/ItemData.h"

namespace Data::Item {

inline std::vector<ItemData> items;
// The first item of that type, or none.
ItemData* GetItemData(ITEM_TYPE type);

} // namespace Data::Item

// One record per item table row, joined with its saved stock; a missing saved record is created
// with the table's starting count.
struct DataLoadItem {
    static std::vector<ItemData> GetValue();
};
