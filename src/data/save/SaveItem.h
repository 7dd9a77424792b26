#pragma once
// The player's stock of one consumable item.
#include <cstdint>

#include "data/table/TableRecords.h"

struct SaveItem {
    int32_t index = 0;        // the ITEM_TYPE value
    int32_t count = 0;        // items owned
    int32_t prevAddCount = 0; // granted, added to count at the next start

    SaveItem() = default;
    // A new player's stock: the table's starting count.
    explicit SaveItem(const TableItem& row) : index(row.index), count(row.count) {}
};
