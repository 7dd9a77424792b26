/*
 * Lets the player browse, select and buy skins in three tabs. m_type holds the chosen tab, while
 * the selected and equipped skins live in Controller::Skin: a tap on an entry goes there, and the
 * controller's events bring the view up to date through SetData. SetData creates missing entries,
 * refills them, fits their labels and updates the buy button. The three lists exist side by side,
 * and a change of tab switches their visibility without rebuilding them.
 */
#include "features/skin/UIPopupSkin.h"

#include <string>

#include "data/controller/ControllerSetting.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/resources/Templates.h"
#include "ui/gem/UIGem.h"
#include "data/controller/ControllerSkin.h"
#include "features/skin/UISkinItem.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/UILinks.h"
#include "util/Transform.h"
#include "ui/UIShake.h"

namespace {

// The loops over the kinds use this list; GetItems and GetRoot index their arrays by enum value,
// in this same order.
constexpr SKIN_TYPE kTypes[] = {SKIN_TYPE::CAP, SKIN_TYPE::BOTTLE, SKIN_TYPE::BG};
// Tab labels: white on the chosen tab's blue pad, the card's blue on the others' white pads.
constexpr Engine::Color kChosenTabText = Engine::Color::White();
constexpr Engine::Color kOtherTabText = Engine::Color::FromHex(0x2F5D8A);

void PlayButton() { SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button); }

} // namespace

void UIPopupSkin::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_btnClose", m_btnClose);
    binder.Bind("m_textTitle", m_textTitle);
    binder.Bind("m_btnCap", m_btnCap);
    binder.Bind("m_imgCapPad", m_imgCapPad);
    binder.Bind("m_textCap", m_textCap);
    binder.Bind("m_objAlertCap", m_objAlertCap);
    binder.Bind("m_btnBottle", m_btnBottle);
    binder.Bind("m_imgBottlePad", m_imgBottlePad);
    binder.Bind("m_textBottle", m_textBottle);
    binder.Bind("m_objAlertBottle", m_objAlertBottle);
    binder.Bind("m_btnBG", m_btnBG);
    binder.Bind("m_imgBGPad", m_imgBGPad);
    binder.Bind("m_textBG", m_textBG);
    binder.Bind("m_btnBuy", m_btnBuy);
    binder.Bind("m_textPrice", m_textPrice);
    binder.Bind("m_canvasGroupRootCap", m_canvasGroupRootCap);
    binder.Bind("m_canvasGroupRootBottle", m_canvasGroupRootBottle);
    binder.Bind("m_canvasGroupRootBG", m_canvasGroupRootBG);
    binder.Bind("m_transRootUIGem", m_transRootUIGem);
}

void UIPopupSkin::OnEnable()
{
    PopupBaseAnimation::OnEnable();
    // Subscribing starts from an empty set, so a repeated enable can't double the handlers.
    m_changeEvents.RemoveAll();
    m_changeEvents.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetTranslate(); });
    for (SKIN_TYPE type : kTypes)
        m_changeEvents.Add(Controller::Skin::GetChangeEvent(type), [this] { SetData(); });
    // The new marks go with the alert, so the entries are refreshed too.
    m_changeEvents.Add(Controller::Skin::m_eventChangeSkinAlert, [this] {
        SetAlert();
        SetData();
    });
    UIGem::CreateOnce(m_uiGem, m_transRootUIGem, true);
    SetTranslate();
    // isInit forces the full setup: m_type may already be CAP, its starting value, and a plain
    // call would then return at once.
    OnChangeSelect(SKIN_TYPE::CAP, true);
    SetAlert();
    SetData();
}

void UIPopupSkin::OnDisable()
{
    m_buttons.RemoveAll();
    PopupBaseAnimation::OnDisable();
    // The listeners go first, so an event raised by the two controller calls below no longer
    // redraws the closing popup.
    m_changeEvents.RemoveAll();
    Controller::Skin::SetSkinAlert(m_type, false);
    Controller::Skin::ResetSelectSkin();
}

void UIPopupSkin::SetTranslate()
{
    Labels::SetKeys({{m_textTitle, "Normal268"}, {m_textCap, "Normal281"}, {m_textBottle, "Normal276"}, {m_textBG, "Normal277"}});
    // The three tabs read as one row: one size for all.
    Labels::FitRow({m_textCap, m_textBottle, m_textBG}, 30, Labels::kMinReadableSize);
    FitChipLabels();
}

void UIPopupSkin::OnChangeSelect(SKIN_TYPE type, bool isInit)
{
    if (type == m_type && !isInit)
        return;
    // m_type still names the tab being left, so this must come before the assignment below.
    if (!isInit)
        Controller::Skin::SetSkinAlert(m_type, false);
    m_type = type;
    struct Tab {
        SKIN_TYPE type;
        Engine::Image* pad;
        Engine::Text* label;
    };
    const Tab tabs[] = {{SKIN_TYPE::CAP, m_imgCapPad, m_textCap}, {SKIN_TYPE::BOTTLE, m_imgBottlePad, m_textBottle},
                        {SKIN_TYPE::BG, m_imgBGPad, m_textBG}};
    for (const Tab& tab : tabs) {
        if (tab.pad)
            tab.pad->SetSprite(tab.type == type ? m_spriteEnableBtnPad : m_spriteDisableBtnPad);
        if (tab.label)
            tab.label->SetColor(tab.type == type ? kChosenTabText : kOtherTabText);
    }
    // A hidden list stays in place at alpha 0, so it must also stop taking input, or its entries
    // could catch taps meant for the visible list.
    for (SKIN_TYPE rootType : kTypes)
        if (Engine::CanvasGroup* root = GetRoot(rootType)) {
            const bool isShown = rootType == type;
            root->SetAlpha(isShown ? 1.0f : 0.0f);
            root->SetInteractable(isShown);
            root->SetBlocksRaycasts(isShown);
        }
    // Reads m_type, so it has to follow the assignment above.
    SetBuyButton();
}

// Backgrounds have no alert object in this popup, so just the two other kinds are handled.
void UIPopupSkin::SetAlert()
{
    if (m_objAlertBottle)
        m_objAlertBottle->SetActive(Data::Skin::m_isNewBottleAlert);
    if (m_objAlertCap)
        m_objAlertCap->SetActive(Data::Skin::m_isNewCapAlert);
}

std::vector<UISkinItem*>& UIPopupSkin::GetItems(SKIN_TYPE type)
{
    // The enum value is the index, so CAP, BOTTLE and BG must be 0, 1 and 2; reordering the enum
    // would hand out the wrong list.
    std::vector<UISkinItem*>* items[] = {&m_arrayCapSkinItem, &m_arrayBottleSkinItem, &m_arrayBGSkinItem};
    return *items[static_cast<int>(type)];
}

Engine::CanvasGroup* UIPopupSkin::GetRoot(SKIN_TYPE type)
{
    // The index rule of GetItems holds here too. The result is null when that root was not bound,
    // which the callers check.
    Engine::CanvasGroup* roots[] = {m_canvasGroupRootCap, m_canvasGroupRootBottle, m_canvasGroupRootBG};
    return roots[static_cast<int>(type)];
}

// Fills each list that is still empty, so repeated calls from SetData, and a reopened popup, reuse
// the entries. A list that already has an entry is not extended, even if the skin data has grown.
void UIPopupSkin::CreateItems()
{
    for (SKIN_TYPE type : kTypes) {
        std::vector<UISkinItem*>& items = GetItems(type);
        Engine::CanvasGroup* root = GetRoot(type);
        const std::size_t count = Controller::Skin::GetSkinDatas(type).size();
        if (!root || !items.empty())
            continue;
        for (std::size_t i = 0; i < count; ++i) {
            Engine::SceneObject* object = Engine::Templates::Instantiate("UISkinItem");
            UISkinItem* item = object ? object->GetComponent<UISkinItem>() : nullptr;
            if (!item) {
                if (object)
                    Engine::SceneObject::Destroy(object);
                // A failed entry ends this list with those made so far; SetData allows for that by
                // stopping at the shorter of the two sizes.
                break;
            }
            object->SetName("UISkinItem" + std::to_string(i));
            Util::Transform::SetParent(object->GetTransform(), &root->GetTransform());
            // The grid fills row by row, centred across its anchor and growing downwards. Entry 5
            // is column 1, row 1: x = (1 - 1.5) * 158 = -79 and y = -(1 + 0.5) * 218 = -327.
            const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
            if (Engine::RectTransform* rect = object->GetComponent<Engine::RectTransform>())
                rect->SetAnchoredPosition({(static_cast<float>(column) - 0.5f * (kColumns - 1)) * kCellWidth,
                                           -(static_cast<float>(row) + 0.5f) * kCellHeight});
            items.push_back(item);
        }
    }
}

void UIPopupSkin::SetData()
{
    CreateItems();
    for (SKIN_TYPE type : kTypes) {
        std::vector<SkinData>& skins = Controller::Skin::GetSkinDatas(type);
        std::vector<UISkinItem*>& items = GetItems(type);
        // Each entry gets a pointer into the skin vector, so that vector must not reallocate while
        // the entries hold it; every pass here hands out fresh pointers. The lambda captures type
        // by value because it runs long after the loop has ended.
        for (std::size_t i = 0; i < items.size() && i < skins.size(); ++i)
            items[i]->SetData(type, &skins[i], [type](SkinData& skin) { Controller::Skin::SelectSkin(type, skin); });
    }
    // Comes after the entries are filled, because their new texts decide the common label size.
    FitChipLabels();
    SetBuyButton();
}

void UIPopupSkin::FitChipLabels()
{
    // The chips under the tiles of a list (lock levels, the one in use) read as one row: all at
    // the size the longest one fits at.
    for (SKIN_TYPE type : kTypes) {
        std::vector<Engine::Text*> labels;
        for (UISkinItem* item : GetItems(type)) {
            labels.push_back(item->m_textLevel);
            labels.push_back(item->m_textUse);
        }
        Labels::FitRow(labels, kChipLabelSize, Labels::kMinReadableSize);
    }
}

void UIPopupSkin::SetBuyButton()
{
    if (!m_btnBuy)
        return;
    const SkinData* skin = Controller::Skin::GetSelectSkinData(m_type);
    // The null test comes first, so isShown implies a valid skin, which the price line below
    // relies on.
    const bool isShown = skin && Controller::Skin::IsForSale(*skin);
    m_btnBuy->GetGameObject().SetActive(isShown);
    if (isShown && m_textPrice)
        m_textPrice->SetText(std::to_string(skin->price));
}

void UIPopupSkin::OnClickBuy()
{
    PlayButton();
    const SkinData* skin = Controller::Skin::GetSelectSkinData(m_type);
    if (!skin)
        return;
    // A balance equal to the price is enough: at a price of 500, 500 gems buy the skin and 499
    // lead to the shop.
    if (!Controller::Skin::IsForSale(*skin) || Save::UserData::userSave.gem < skin->price) {
        // Too few gems: the button shakes, then the shop opens over it.
        if (m_btnBuy)
            UIShake::Play(&m_btnBuy->GetGameObject());
        UILinks::Open(UILinks::openPopupShop);
        return;
    }
    Controller::Skin::BuySkin(m_type);
}

void UIPopupSkin::OnClickClose()
{
    PlayButton();
    Close();
}

void UIPopupSkin::OnClickCap()
{
    PlayButton();
    OnChangeSelect(SKIN_TYPE::CAP, false);
}

void UIPopupSkin::OnClickBottle()
{
    PlayButton();
    OnChangeSelect(SKIN_TYPE::BOTTLE, false);
}

void UIPopupSkin::OnClickBG()
{
    PlayButton();
    OnChangeSelect(SKIN_TYPE::BG, false);
}

void UIPopupSkin::AddButtonEvent()
{
    // Clearing first means that a second call replaces the handlers; otherwise one tap would run
    // its action twice.
    m_buttons.RemoveAll();
    m_buttons.AddClicks(this, {
        {m_btnClose, &UIPopupSkin::OnClickClose}, {m_btnCap, &UIPopupSkin::OnClickCap}, {m_btnBottle, &UIPopupSkin::OnClickBottle},
        {m_btnBG, &UIPopupSkin::OnClickBG},       {m_btnBuy, &UIPopupSkin::OnClickBuy},
    });
}

void UIPopupSkin::RemoveButtonEvent() { m_buttons.RemoveAll(); }

void UIPopupSkin::AndroidBackKey()
{
    // The back key is ignored until the popup has finished opening.
    if (IsOpenComplete())
        Close();
}
