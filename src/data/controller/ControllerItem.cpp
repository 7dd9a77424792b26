/*
 * Adds to and takes from the stock held in each item's save record. Grants made through AddPreItem
 * wait in prevAddCount and reach the stock only when CheckPrevItem moves them over.
 */
#include "data/controller/ControllerItem.h"

#include "data/controller/ControllerLinks.h"
#include "data/runtime/DataItem.h"
#include "data/save/Save.h"

namespace Controller::Item {

void AddItem(ITEM_TYPE type, int count)
{
    if (ItemData* item = Data::Item::GetItemData(type))
        item->saveData->count += count;
    Save::RequestSave();
    m_eventChangeItemCount.Invoke();
}

void AddItem(int index, int count) { AddItem(static_cast<ITEM_TYPE>(index), count); }

void UseItem(ITEM_TYPE type, int count)
{
    ItemData* item = Data::Item::GetItemData(type);
    if (item && item->saveData->count > 0) {
        item->saveData->count -= count;
        // One use is one mission action, whatever `count` is.
        Links::AddMissionCount(type == ITEM_TYPE::HINT ? DAILY_MISSION_TYPE::USE_HINT : DAILY_MISSION_TYPE::USE_UNDO,
                               1);
        Links::UseItemAnalytics(type);
        Save::RequestSave();
    }
    m_eventChangeItemCount.Invoke();
}

void AddPreItem(ITEM_TYPE type, int count)
{
    if (ItemData* item = Data::Item::GetItemData(type))
        item->saveData->prevAddCount += count;
    // No event here, because the stock itself has not changed yet.
    Save::RequestSave();
}

void AddPreItem(int index, int count) { AddPreItem(static_cast<ITEM_TYPE>(index), count); }

void CheckPrevItem()
{
    for (auto& item : Data::Item::items) {
        // Moved and then zeroed, so a second call adds nothing: a stock of 3 with 5 waiting
        // becomes 8 with 0 waiting.
        item.saveData->count += item.saveData->prevAddCount;
        item.saveData->prevAddCount = 0;
    }
}

} // namespace Controller::Item
