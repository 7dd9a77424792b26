#include "data/runtime/DataItem.h"

#include "data/save/Save.h"
#include "data/table/Table.h"

namespace Data::Item {

ItemData* GetItemData(ITEM_TYPE type)
{
    for (auto& item : items)
        if (item.type == type)
            return &item;
    return nullptr;
}

} // namespace Data::Item

std::vector<ItemData> DataLoadItem::GetValue()
{
    auto& saves = Save::Item::itemSaves;
    // Complete the saved list first, then refer to it: the list must not grow under the records.
    for (const auto& row : Table::Item::tableItems) {
        bool found = false;
        for (const auto& save : saves)
            found = found || save.index == row.index;
        if (!found)
            saves.emplace_back(row);
    }
    std::vector<ItemData> datas;
    for (const auto& row : Table::Item::tableItems)
        for (auto& save : saves)
            if (save.index == row.index) {
                datas.emplace_back(row, save);
                break;
            }
    return datas;
}
