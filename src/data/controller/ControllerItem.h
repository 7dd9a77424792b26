#pragma once
// The rules of the consumable items (undo and hint).
#include "data/Enums.h"
#include "engine/core/Event.h"

namespace Controller::Item {

// Raised after every count change, and after every use request.
inline Engine::Event m_eventChangeItemCount;

void AddItem(ITEM_TYPE type, int count);
void AddItem(int index, int count);
// Uses `count` items when the player owns any: counts the daily mission and the analytics event.
void UseItem(ITEM_TYPE type, int count);
// Grants items that are added at the next start.
void AddPreItem(ITEM_TYPE type, int count);
void AddPreItem(int index, int count);
// Adds every granted item to the stock (start-up).
void CheckPrevItem();

} // namespace Controller::Item
