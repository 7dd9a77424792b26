#pragma once
// The skin rules: selecting and equipping, buying for gems, opening by a level's first clear, the
// new-skin alerts, and the start check of the equipped skins. The selection is what the skin
// popup highlights and the buy button refers to; the equipped skin is what the game draws.
#include <vector>

#include "data/Enums.h"
#include "data/runtime/DataRecords.h"
#include "engine/core/Event.h"

namespace Controller::Skin {

inline Engine::Event m_eventChangeCapSkin;
inline Engine::Event m_eventChangeBottleSkin;
inline Engine::Event m_eventChangeBGSkin;
inline Engine::Event m_eventChangeSkinAlert;

// Select a skin of that kind; equip it when it is open; the kind's change event is raised always.
void SelectCapSkin(SkinData& skinData);
void SelectBottleSkin(SkinData& skinData);
void SelectBGSkin(SkinData& skinData);
void SelectSkin(SKIN_TYPE type, SkinData& skinData);
// Buys the selected skin of that kind for gems (does not equip it); true when bought. The kind's
// change event is raised either way.
bool BuySkin(SKIN_TYPE type);
// Opens every cap and then every bottle skin whose opening level `level` reaches, marks it new,
// queues its announcement and switches its kind's alert on.
void ClearLevel(int level);
void SetSkinAlert(SKIN_TYPE type, bool isAlert);
// The selection of every kind becomes the equipped skin.
void ResetSelectSkin();

// Start check: an equipped index with no open skin behind it falls back to the kind's default (its
// first open skin) and the record is mended; a locked skin without a positive price is logged (it
// cannot be bought).
void CheckSkins();

// The kind's records in table order, its selection and its equipped index.
std::vector<SkinData>& GetSkinDatas(SKIN_TYPE type);
SkinData* GetSkinData(SKIN_TYPE type, int index);
SkinData* GetSelectSkinData(SKIN_TYPE type);
int GetSelectIndex(SKIN_TYPE type);
int GetEquipIndex(SKIN_TYPE type);
Engine::Event& GetChangeEvent(SKIN_TYPE type);
// Whether a locked skin can be bought at all (a positive price).
bool IsForSale(const SkinData& skinData);
bool IsOpen(const SkinData& skinData);
// Whether a locked skin of the kind opens by itself at its open level (caps and bottles), or only
// by being bought (backgrounds).
bool IsOpenedByLevel(SKIN_TYPE type);

} // namespace Controller::Skin

namespace Controller {

// Clears the new-skin mark of every skin of the kind (BG has none).
void DisableNewSkin(SKIN_TYPE type);

} // namespace Controller
