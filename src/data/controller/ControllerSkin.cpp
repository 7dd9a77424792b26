/*
 * Runs cap, bottle and background skins through one set of functions. GetKind gathers references
 * to the data of one kind, so what is written through them lands directly in Data::Skin and in the
 * user's save. A locked skin can be selected, but SelectSkin equips only an open one; skins open
 * through a level clear or a purchase. CheckSkins repairs an equipped index that names no open
 * skin, and ResetSelectSkin brings the selection back to what is equipped.
 */
#include "data/controller/ControllerSkin.h"

#include <string>

#include "data/controller/ControllerUser.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "engine/core/Log.h"

namespace Controller::Skin {

namespace {

// Everything of one kind of skin, by reference.
struct Kind {
    std::vector<SkinData>& datas;
    int& select;
    int& equip;
    Engine::Event& event;
    bool* alert; // none for backgrounds
    const char* name;
};

Kind GetKind(SKIN_TYPE type)
{
    SaveUserData& user = Save::UserData::userSave;
    switch (type) {
    case SKIN_TYPE::CAP:
        return {Data::Skin::skinCapDatas, Data::Skin::selectCapSkinIndex, user.capSkinIndex, m_eventChangeCapSkin,
                &Data::Skin::m_isNewCapAlert, "cap"};
    case SKIN_TYPE::BOTTLE:
        return {Data::Skin::skinBottleDatas, Data::Skin::selectBottleSkinIndex, user.bottleSkinIndex, m_eventChangeBottleSkin,
                &Data::Skin::m_isNewBottleAlert, "bottle"};
    // Leaves the switch for the return below it, which also answers a value outside the enum, so
    // every path yields a Kind.
    case SKIN_TYPE::BG:
        break;
    }
    return {Data::Skin::skinBGDatas, Data::Skin::selectBGSkinIndex, user.bgSkinIndex, m_eventChangeBGSkin, nullptr, "background"};
}

// The returned reference stays valid after the temporary Kind is gone, since it refers to the
// index in Data::Skin; EquipIndex does the same with the save.
int& SelectIndex(SKIN_TYPE type) { return GetKind(type).select; }
int& EquipIndex(SKIN_TYPE type) { return GetKind(type).equip; }
const char* KindName(SKIN_TYPE type) { return GetKind(type).name; }

void OpenByLevel(SKIN_TYPE type, int level)
{
    for (SkinData& skin : GetSkinDatas(type)) {
        // Skins already open are passed over, so clearing a level again neither marks nor lists
        // them a second time. The level is a lower bound: a clear of level 20 also opens a locked
        // skin whose openLevel is 15.
        if (IsOpen(skin) || level < skin.openLevel)
            continue;
        skin.isNew = true;
        skin.saveData->open = true;
        Data::Skin::newSkinData.push_back({type, skin.index});
        // Several skins opened in one pass raise the alert event at most once, because
        // SetSkinAlert ignores an unchanged flag.
        SetSkinAlert(type, true);
    }
}

} // namespace

std::vector<SkinData>& GetSkinDatas(SKIN_TYPE type) { return GetKind(type).datas; }

// A linear scan, as the holder's own lookups do; none for an unknown index (-1 included).
SkinData* GetSkinData(SKIN_TYPE type, int index)
{
    for (SkinData& skin : GetSkinDatas(type))
        if (skin.index == index)
            return &skin;
    return nullptr;
}

SkinData* GetSelectSkinData(SKIN_TYPE type) { return GetSkinData(type, SelectIndex(type)); }
int GetSelectIndex(SKIN_TYPE type) { return SelectIndex(type); }
int GetEquipIndex(SKIN_TYPE type) { return EquipIndex(type); }

Engine::Event& GetChangeEvent(SKIN_TYPE type) { return GetKind(type).event; }

// A skin without a save record counts as locked.
bool IsOpen(const SkinData& skinData) { return skinData.saveData && skinData.saveData->open; }
bool IsForSale(const SkinData& skinData) { return !IsOpen(skinData) && skinData.price > 0; }

// Selecting an open skin also equips it; a locked one is only selected, which makes it the skin
// that BuySkin acts on. The event is raised even when the same skin is selected again.
void SelectSkin(SKIN_TYPE type, SkinData& skinData)
{
    SelectIndex(type) = skinData.index;
    if (IsOpen(skinData) && EquipIndex(type) != skinData.index)
        EquipIndex(type) = skinData.index;
    GetChangeEvent(type).Invoke();
}

void SelectCapSkin(SkinData& skinData) { SelectSkin(SKIN_TYPE::CAP, skinData); }
void SelectBottleSkin(SkinData& skinData) { SelectSkin(SKIN_TYPE::BOTTLE, skinData); }
void SelectBGSkin(SkinData& skinData) { SelectSkin(SKIN_TYPE::BG, skinData); }

// Buys the selected skin and opens it, but does not equip it; that takes another SelectSkin. A
// price equal to the gems owned is accepted. The event follows a refusal too, so only the result
// tells the two apart.
bool BuySkin(SKIN_TYPE type)
{
    bool bought = false;
    SkinData* skin = GetSelectSkinData(type);
    if (skin && skin->saveData && IsForSale(*skin) && Save::UserData::userSave.gem >= skin->price) {
        User::AddGem(-skin->price);
        skin->saveData->open = true;
        bought = true;
    }
    GetChangeEvent(type).Invoke();
    return bought;
}

bool IsOpenedByLevel(SKIN_TYPE type) { return type != SKIN_TYPE::BG; }

void ClearLevel(int level)
{
    // The filter leaves out backgrounds, so a level clear never opens one.
    for (SKIN_TYPE type : {SKIN_TYPE::CAP, SKIN_TYPE::BOTTLE, SKIN_TYPE::BG})
        if (IsOpenedByLevel(type))
            OpenByLevel(type, level);
}

void SetSkinAlert(SKIN_TYPE type, bool isAlert)
{
    bool* flag = GetKind(type).alert;
    if (!flag)
        return;
    if (*flag == isAlert)
        return;
    // Taking the alert away also drops the isNew marks of this kind. It happens before the event,
    // so listeners find marks and flag both updated.
    if (!isAlert)
        Controller::DisableNewSkin(type);
    *flag = isAlert;
    m_eventChangeSkinAlert.Invoke();
}

void ResetSelectSkin()
{
    // Drops a selection that was never equipped, such as a locked skin that was not bought. No
    // change event is raised.
    for (SKIN_TYPE type : {SKIN_TYPE::CAP, SKIN_TYPE::BOTTLE, SKIN_TYPE::BG})
        SelectIndex(type) = EquipIndex(type);
}

void CheckSkins()
{
    for (SKIN_TYPE type : {SKIN_TYPE::CAP, SKIN_TYPE::BOTTLE, SKIN_TYPE::BG}) {
        std::vector<SkinData>& skins = GetSkinDatas(type);
        // This pass only reports; the skins themselves stay as they are.
        for (const SkinData& skin : skins)
            if (!IsOpen(skin) && skin.price <= 0)
                Engine::Log::Error(std::string("Skin: locked ") + KindName(type) + " skin " + std::to_string(skin.index) +
                                   " has the price " + std::to_string(skin.price) + "; it cannot be bought");
        // The fallback below takes the front element, so an empty list has to be left out here.
        if (skins.empty())
            continue;
        int& equipped = EquipIndex(type);
        const SkinData* current = GetSkinData(type, equipped);
        if (current && IsOpen(*current))
            continue;
        // The first open skin in list order wins. When none is open, the front skin is used
        // although it is locked, so the index at least names an existing skin.
        const SkinData* fallback = &skins.front();
        for (const SkinData& skin : skins)
            if (IsOpen(skin)) {
                fallback = &skin;
                break;
            }
        Engine::Log::Error(std::string("Skin: the equipped ") + KindName(type) + " skin " + std::to_string(equipped) +
                           " is not an open skin; skin " + std::to_string(fallback->index) + " is used");
        // `equipped` refers to the index in the user's save, so this changes the stored choice. It
        // comes after the log line, which still needs the old number.
        equipped = fallback->index;
    }
}

} // namespace Controller::Skin

namespace Controller {

// SetSkinAlert calls this when an alert is taken away. For backgrounds the pointer stays null and
// nothing changes.
void DisableNewSkin(SKIN_TYPE type)
{
    std::vector<SkinData>* skins = nullptr;
    if (type == SKIN_TYPE::BOTTLE)
        skins = &Data::Skin::skinBottleDatas;
    else if (type == SKIN_TYPE::CAP)
        skins = &Data::Skin::skinCapDatas;
    if (!skins)
        return;
    for (SkinData& skin : *skins)
        skin.isNew = false;
}

} // namespace Controller
