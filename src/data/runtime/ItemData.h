#pragma once
// One item kind: the item table's values and the player's stock.
#include <cstdint>
#include <string>

#include "data/Enums.h"
#include "data/save/SaveItem.h"
#include "data/table/TableRecords.h"

struct ItemData {
    int32_t index = 0;
    ITEM_TYPE type = ITEM_TYPE::HINT; // equal to index
    int32_t price = 0;                // gems for one item
    std::string name;                 // translation key of the name
    std::string explain;              // translation key of the explanation
    SaveItem* saveData = nullptr;

    ItemData() = default;
    ItemData(const TableItem& row, SaveItem& save)
        : index(row.index), type(static_cast<ITEM_TYPE>(row.index)), price(row.price), name(row.name),
          explain(row.explain), saveData(&save)
    {
    }
};
