/*
 * Shows the milestones in a recycling list and handles the claims made on its rows. Opening reads
 * the last cleared level, which all rows use until the next opening, then loads the list and jumps
 * to the row that matters most. A free claim pays at once and a premium claim after a rewarded
 * advertisement; both then open the gem effect, whose callback redraws the visible rows.
 */
#include "features/pass/UIPopupPass.h"

#include <algorithm>

#include "data/controller/ControllerLinks.h"
#include "data/controller/ControllerSetting.h"
#include "data/controller/ControllerUser.h"
#include "data/runtime/Data.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"
#include "engine/resources/Templates.h"
#include "features/pass/ControllerPass.h"
#include "features/pass/UIPassItem.h"
#include "ui/gem/UIGem.h"
#include "features/shop/UIPopupGemEffect.h"
#include "game/hud/RewardAd.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/ListCells.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kCellKind = "UIPassItem";
}

void UIPopupPass::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_transRootUIGem", m_transRootUIGem);
    binder.Bind("m_textTitle", m_textTitle);
    binder.Bind("m_textExplain", m_textExplain);
    binder.Bind("m_btnClose", m_btnClose);
    binder.Bind("scroller", scroller);
}

int UIPopupPass::GetJumpIndex(int lastClearLevel)
{
    // A reached milestone whose free reward still waits comes first: the alert on the title can
    // always be cleared from where the pass opens.
    for (const PassData& pass : Data::Pass::passDatas)
        if (pass.level <= lastClearLevel && pass.saveData && !pass.saveData->getFree)
            return pass.index;
    // Otherwise the next milestone to reach, with up to three rows before it in view: index 5
    // jumps to 2, and index 1 gives -2, raised to 0.
    for (const PassData& pass : Data::Pass::passDatas)
        if (pass.level > lastClearLevel)
            return std::max(pass.index - 3, 0);
    // Every milestone is reached and every free reward taken, or the list is empty: start at the
    // top.
    return 0;
}

void UIPopupPass::OnEnable()
{
    PopupBaseAnimation::OnEnable();
    // Cleared first, so that enabling twice in a row does not register the listener twice.
    m_changeEvents.RemoveAll();
    m_changeEvents.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetTranslate(); });
    Controller::User::CheckNewDate();
    UIGem::CreateOnce(m_uiGem, m_transRootUIGem, true);
    SetTranslate();
    // Must be set before the list loads: GetCellView passes it to each row and SetScroll computes
    // the jump from it.
    m_lastClearLevel = Controller::Pass::GetLastClearLevel();
    StartTask(SetScroll());
}

void UIPopupPass::OnDisable()
{
    m_buttons.RemoveAll();
    m_changeEvents.RemoveAll();
    PopupBaseAnimation::OnDisable();
}

Engine::FrameTask UIPopupPass::SetScroll()
{
    if (scroller)
        scroller->SetDataSource(this);
    // The list is reloaded one frame later. The pointer is tested again because it may have
    // changed while the task waited, and the jump follows the reload so that it acts on the
    // current rows.
    co_await Engine::NextFrame();
    if (!scroller)
        co_return;
    scroller->ReloadData();
    scroller->JumpToIndex(GetJumpIndex(m_lastClearLevel));
}

void UIPopupPass::SetTranslate()
{
    Labels::SetKey(m_textTitle, "Normal304");
    Labels::SetKey(m_textExplain, "Normal191");
}

// Rows and milestones share one numbering: GetJumpIndex hands pass.index to the list as a row, and
// GetCellView hands the row to GetPassData. The two must agree.
int UIPopupPass::GetCellCount(Engine::RecyclingList&) { return static_cast<int>(Data::Pass::passDatas.size()); }

float UIPopupPass::GetCellSize(Engine::RecyclingList&, int) { return kCellHeight; }

Engine::SceneObject* UIPopupPass::GetCellView(Engine::RecyclingList& list, int dataIndex)
{
    Engine::SceneObject* cell = ListCells::DequeueOrCreate(list, kCellKind);
    if (!cell)
        return nullptr;
    // Named after the entry it shows, so a script can tap a given entry.
    cell->SetName(std::string(kCellKind) + std::to_string(dataIndex));
    PassData* pass = Data::Pass::GetPassData(dataIndex);
    // A reused cell gets its data and callbacks anew each time it is requested, so nothing of its
    // former row is left to act on.
    if (auto* item = cell->GetComponent<UIPassItem>(); item && pass)
        item->SetData(pass, m_lastClearLevel, [this](PassData& p) { OnClickPremium(p); }, [this](PassData& p) { OnClickFree(p); });
    return cell;
}

// Covers only the rows in view, the last index included. Rows outside it are drawn from the save
// records when the list next asks for them.
void UIPopupPass::RefreshVisibleCells()
{
    if (!scroller)
        return;
    for (int i = scroller->GetFirstVisibleIndex(); i <= scroller->GetLastVisibleIndex(); ++i)
        if (Engine::SceneObject* view = scroller->GetVisibleCell(i))
            if (auto* item = view->GetComponent<UIPassItem>())
                item->RefreshCellView();
}

void UIPopupPass::OnClickFree(PassData& pass)
{
    // GetReward refuses these cases as well, but without this test the gem effect would still open
    // for gems that were never granted.
    if (pass.saveData->getFree || m_lastClearLevel < pass.level)
        return;
    // Paid before the effect opens, so a popup that does not open costs the player nothing.
    Controller::Pass::GetReward(pass, true);
    if (auto* effect = UIManager::Instance().OpenPopup<UIPopupGemEffect>(0.0f, true, true))
        effect->SetData(pass.freeReward, [this] { RefreshVisibleCells(); });
}

void UIPopupPass::OnClickPremium(PassData& pass)
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    // Tested before the advertisement, so nobody watches one for a reward that is locked or
    // already taken.
    if (pass.saveData->getPremium || m_lastClearLevel < pass.level)
        return;
    // The milestone is found again when the reward arrives: the records may have been rebuilt.
    RewardAd::Show(m_alive, [this, index = pass.index] {
        // Looked up by index, since a reference to the record could be stale by now. If the
        // milestone is gone, neither the mission nor the reward is counted.
        PassData* rewarded = Data::Pass::GetPassData(index);
        if (!rewarded)
            return;
        Controller::Links::AddMissionCount(DAILY_MISSION_TYPE::SHOW_REWARD_ADS, 1);
        Controller::Pass::GetReward(*rewarded, false);
        if (auto* effect = UIManager::Instance().OpenPopup<UIPopupGemEffect>(0.0f, true, true))
            effect->SetData(rewarded->adsReward, [this] { RefreshVisibleCells(); });
    });
}

void UIPopupPass::AddButtonEvent()
{
    // Makes repeated calls harmless: one click handler remains, so a tap closes the popup once.
    m_buttons.RemoveAll();
    m_buttons.AddClicks(this, {{m_btnClose, &UIPopupPass::OnClickClose}});
}

void UIPopupPass::RemoveButtonEvent() { m_buttons.RemoveAll(); }

void UIPopupPass::AndroidBackKey()
{
    // The back key does nothing until the popup has finished opening.
    if (IsOpenComplete())
        OnClickClose();
}

void UIPopupPass::OnClickClose()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    Close();
}
