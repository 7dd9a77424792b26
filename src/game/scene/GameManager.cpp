/*
 * Ties the saved board, its rules and the bottle views together for one level. OnEnable builds the
 * rules and views from the save, and SlideIn then starts play. A tap reaches SelectBottle, which
 * lifts a bottle or starts a pour; the rules change the data and call back into the listener
 * methods, which move the ball views. The views are handed pointers into the save's bottle list,
 * so they are bound again when a bottle is added. An ended pour tests for completion, and
 * m_isLevelClear keeps the handover from happening twice.
 */
#include "game/scene/GameManager.h"

#include "data/save/Save.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/resources/Templates.h"
#include "data/controller/ControllerLevel.h"
#include "game/level/ControllerIngame.h"
#include "data/runtime/DataLevel.h"
#include "game/scene/MapLayout.h"
#include "game/scene/SceneGame.h"
#include "game/scene/UIPopupNoHint.h"
#include "game/scene/UIPopupTutorial.h"
#include "game/view/BallItem.h"
#include "game/view/BottleItem.h"
#include "game/view/GameSound.h"
#include "ui/UILinks.h"
#include "ui/UIManager.h"
#include "util/Move.h"
#include "util/Tween.h"

using Util::EasingCurve::EASING_TYPE;

GameManager* GameManager::Find()
{
    Engine::World* world = Engine::World::TryCurrent();
    return world ? world->FindObjectOfType<GameManager>() : nullptr;
}

void GameManager::BindFields(Engine::FieldBinder& binder) { binder.Bind("m_transRootBottle", m_transRootBottle); }

void GameManager::OnEnable()
{
    m_isBoardReady = false;
    m_isLevelClear = false;
    m_isEndEffectShown = false;
    m_isUseHint = false;
    m_isTutorial = false;
    m_tutorial = TutorialScript(Data::Level::currentLevel);
    m_tutorialIndex = 0;
    // The callback captures this, so OnDisable has to remove it by the handle kept here.
    m_beforeSave = Save::m_eventBeforeSave.Add([this] { FinishRunningPours(); });

    // A scene built without the game's data (the asset check, a tool) has nothing to show.
    if (Data::Level::levelDatas.empty() && !Save::Ingame::saveIngame.m_isPlaying) {
        Engine::Log::Warning("GameManager: no level catalogue is loaded; the board stays empty");
        // Leaving here skips SetData, so m_rules and m_saveGameData can still be null; the methods
        // reachable from outside test them for that reason.
        return;
    }
    // The order matters: the scale and the number of views come from the bottle list that SetData
    // provides, and SetBottleData can bind only views that CreateBottle has made.
    SetData();
    SetMapSize(false);
    CreateBottle();
    SetBottleData();
    m_selectedBottle = -1;
    // Trails stay off until SlideIn has finished, or the balls would draw them while the whole
    // board travels.
    SetActiveBallTrail(false);
    for (BottleItem* view : m_listBottleItem)
        view->ShowAppearEffect();
    StartTask(SlideIn());
}

void GameManager::OnDisable()
{
    Save::m_eventBeforeSave.Remove(m_beforeSave);
    // A pour cut short by the end of the scene is finished on the data, so that the saved history
    // holds every ball that moved (undo relies on it).
    if (m_rules) {
        // The listener goes first: the pours then finish on the data without calling back into
        // views of a scene that is ending.
        m_rules->SetListener(nullptr);
        m_rules->FinishRunningPours();
    }
    // The tutorial belongs to this level: leaving it (skip, restart, home) takes the popup along,
    // or it would stay over the next screen.
    if (UIManager* ui = UIManager::TryInstance(); ui && ui->GetOpenPopup<UIPopupTutorial>())
        ui->ClosePopup<UIPopupTutorial>();
}

void GameManager::FinishRunningPours()
{
    // The store is about to be written: finish the running pours first (the views follow), so that
    // the saved board and history agree.
    if (m_rules && IsActiveAndEnabled())
        m_rules->FinishRunningPours();
}

void GameManager::OnApplicationPause(bool paused)
{
    if (paused)
        FinishRunningPours();
}

void GameManager::OnApplicationQuit() { OnApplicationPause(true); }

void GameManager::Update()
{
    // The clock adds up frame time in the saved game itself, so a resumed level carries on from
    // its earlier total; it stops once the level is cleared or skipped.
    if (m_saveGameData && !m_isLevelClear)
        m_saveGameData->m_playTime += Engine::Time::DeltaTime();
}

void GameManager::SetData()
{
    Controller::Ingame::SetData();
    // Points at the global save, which this class does not own. The rules work on the same object,
    // so a pour changes what will be saved directly.
    m_saveGameData = &Save::Ingame::saveIngame;
    m_rules = std::make_unique<BoardRules>(*m_saveGameData, this);
}

Engine::FrameTask GameManager::SlideIn()
{
    if (m_transRootBottle) {
        Engine::Transform& root = m_transRootBottle->GetTransform();
        // SetMapSize has already placed the root, so its position is the goal of the slide; the
        // start differs in x alone.
        const Engine::Vector3 place = root.GetPosition();
        const Engine::Vector3 from{-5.0f, place.y, place.z};
        root.SetPosition(from);
        co_await Util::Move::MoveByTime(root, from, place, true, 0.4f, EASING_TYPE::easeOutBack, {});
    }
    SetActiveBallTrail(true);
    // Taps are not blocked by this flag here; it tells callers that the board is in place. The
    // tutorial comes last because its hand is placed from the bottles' world positions, which are
    // final only after the slide.
    m_isBoardReady = true;
    m_rules->CheckBottleComplete(true);
    CheckTutorial();
}

void GameManager::SetMapSize(bool isAnimate)
{
    if (!m_transRootBottle || !m_saveGameData)
        return;
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    const Engine::Rect safe = Engine::Screen::SafeArea();
    Engine::Transform& root = m_transRootBottle->GetTransform();
    root.SetLocalPosition(MapLayout::GetMapPosition(width, height, safe));
    // The scale depends on the number of bottles, so this has to run again after the list has
    // grown.
    const float s = MapLayout::GetMapScale(safe.width, safe.height, static_cast<int>(m_saveGameData->m_listBottleData.size()));
    // A scale tween still running would keep writing its own values over the new scale, in the
    // immediate case too.
    StopTask(m_taskScale);
    if (!isAnimate) {
        root.SetLocalScale({s, s, 1.0f});
        return;
    }
    // Starts from the present scale, so a change in the middle of a tween goes on without a jump.
    m_taskScale = StartTask(Util::Tween::TweenFloat(root.GetLocalScale().x, s, 0.5f, false, EASING_TYPE::easeOutCubic,
                                                    [this, s] { m_transRootBottle->GetTransform().SetLocalScale({s, s, 1.0f}); },
                                                    [this](float v) { m_transRootBottle->GetTransform().SetLocalScale({v, v, 1.0f}); }));
}

void GameManager::CreateBottle()
{
    if (!m_transRootBottle || !m_saveGameData)
        return;
    const int count = static_cast<int>(m_saveGameData->m_listBottleData.size());
    // Surplus views are taken from the front. The survivors thereby change index, which is why the
    // last loop renames and places all of them again.
    while (static_cast<int>(m_listBottleItem.size()) > count) {
        Engine::SceneObject::Destroy(&m_listBottleItem.front()->GetGameObject());
        m_listBottleItem.erase(m_listBottleItem.begin());
    }
    while (static_cast<int>(m_listBottleItem.size()) < count) {
        const int index = static_cast<int>(m_listBottleItem.size());
        Engine::SceneObject* object = Engine::Templates::Instantiate("BottleItem", m_transRootBottle);
        BottleItem* view = object ? object->GetComponent<BottleItem>() : nullptr;
        if (!view) {
            Engine::Log::Error("GameManager: the bottle view could not be made");
            if (object)
                Engine::SceneObject::Destroy(object);
            // The loop below indexes the views up to count, so it must not run with a short list.
            // SetBottleData and View cope with missing views.
            return;
        }
        object->SetName("BottleItem" + std::to_string(index));
        object->GetTransform().SetLocalPosition(MapLayout::GetBottlePosition(index, count));
        m_listBottleItem.push_back(view);
    }
    for (int i = 0; i < count; ++i) {
        BottleItem* view = m_listBottleItem[static_cast<std::size_t>(i)];
        view->GetGameObject().SetName("BottleItem" + std::to_string(i));
        Engine::Transform& transform = view->GetTransform();
        const Engine::Vector3 place = MapLayout::GetBottlePosition(i, count);
        // When a bottle is added, its new view was created at its final place and is skipped here;
        // the older views glide from their places in the smaller layout to those in the larger
        // one.
        if (transform.GetLocalPosition() == place)
            continue;
        view->StartTask(Util::Move::MoveByTime(transform, transform.GetLocalPosition(), place, false, 0.5f, EASING_TYPE::easeOutCubic,
                                               [&transform, place] { transform.SetLocalPosition(place); }));
    }
}

void GameManager::SetBottleData()
{
    if (!m_saveGameData)
        return;
    auto& bottles = m_saveGameData->m_listBottleData;
    const std::size_t count = std::min(bottles.size(), m_listBottleItem.size());
    // Each view gets the address of its bottle in the list. Growing the list may move its
    // elements, so OnAddBottle binds all views again, not just the new one.
    for (std::size_t i = 0; i < count; ++i)
        m_listBottleItem[i]->SetData(static_cast<int>(i), &bottles[i], [this](int index) { CallbackSelectBottle(index); });
}

void GameManager::SetActiveBallTrail(bool isEnable)
{
    for (BottleItem* view : m_listBottleItem)
        view->SetActiveBallTrail(isEnable);
}

BottleItem* GameManager::View(int index) const
{
    // An index of -1, meaning no selection, gives null, so callers can pass m_selectedBottle
    // without testing it first.
    if (index < 0 || index >= static_cast<int>(m_listBottleItem.size()))
        return nullptr;
    return m_listBottleItem[static_cast<std::size_t>(index)];
}

void GameManager::Resync(int index)
{
    BottleItem* view = View(index);
    if (!view || !m_saveGameData || index >= static_cast<int>(m_saveGameData->m_listBottleData.size()))
        return;
    // The saved data decides: the view is rebuilt to match it, never the other way round.
    Engine::Log::Warning("GameManager: bottle view " + std::to_string(index) + " rebuilt from its data");
    view->SetData(index, &m_saveGameData->m_listBottleData[static_cast<std::size_t>(index)],
                  [this](int i) { CallbackSelectBottle(i); });
}

// Selection --------------------------------------------------------------------------------------

void GameManager::CallbackSelectBottle(int index) { SelectBottle(index, true); }

void GameManager::LiftSelection(bool isMute)
{
    if (BottleItem* view = View(m_selectedBottle)) {
        view->SetSelectBottle(true, true, {}, isMute);
        GameSound::PlayEffect(GameSound::SOUND_EFFECT_TYPE::ball_up);
    }
}

void GameManager::ReleaseSelection()
{
    if (BottleItem* view = View(m_selectedBottle))
        view->SetSelectBottle(false, true, {}, false);
    m_selectedBottle = -1;
}

void GameManager::SelectBottle(int bottleIndex, bool enableLog)
{
    // An index of -1 is a valid request that drops the selection; anything below it or past the
    // last bottle is ignored.
    if (!m_rules || m_isLevelClear)
        return;
    const int count = static_cast<int>(m_rules->Bottles().size());
    if (bottleIndex < -1 || bottleIndex >= count)
        return;
    // The tutorial's pours are meant for a board at rest: a tap while one still runs could find
    // its next pour not possible yet and lift the wrong bottle.
    if (IsTutorialActive() && HasRunningPour())
        return;
    // Must stay after the other refusals: an accepted tap moves the tutorial script forward, so a
    // tap turned away later would still have used up a step.
    if (!IsEnableTutorialMove(bottleIndex))
        return;

    if (bottleIndex == -1 || m_selectedBottle == bottleIndex) {
        ReleaseSelection();
    } else if (m_selectedBottle == -1) {
        // An empty bottle has no last ball and cannot become the source of a pour.
        if (m_rules->GetLastBallData(bottleIndex)) {
            m_selectedBottle = bottleIndex;
            LiftSelection(false);
        }
    } else if (m_rules->IsEnableMove(m_selectedBottle, bottleIndex)) {
        // The selection is cleared before the pour starts. OnPourDropBack takes a selection equal
        // to the source as a new pick by the player and would lift the bottle again.
        const int from = m_selectedBottle;
        m_selectedBottle = -1;
        StartTask(MoveAnotherBottle(from, bottleIndex, enableLog));
    } else {
        // The pour is not possible, so the selection moves on: with bottle 2 lifted and 4 tapped,
        // 2 drops muted and 4 is lifted. If the tapped bottle has no ball, the selection becomes
        // -1 and LiftSelection does nothing.
        if (BottleItem* view = View(m_selectedBottle))
            view->SetSelectBottle(false, true, {}, true);
        m_selectedBottle = m_rules->GetLastBallData(bottleIndex) ? bottleIndex : -1;
        LiftSelection(false);
    }
    SetTutorailHandPosi();
}

Engine::FrameTask GameManager::MoveAnotherBottle(int from, int to, bool isEnableLog)
{
    // The first step runs without delay and further ones follow 0.1 seconds apart until StepPour
    // returns false. The id ties this coroutine to its own pour.
    const BoardRules::PourId pour = m_rules->StartPour(from, to, isEnableLog);
    while (m_rules->StepPour(pour))
        co_await Engine::WaitSeconds(0.1f);
}

// Board listener ---------------------------------------------------------------------------------

BallItem* GameManager::HandOverBall(int from, int to)
{
    BottleItem* source = View(from);
    BottleItem* target = View(to);
    if (!source || !target)
        return nullptr;
    BallItem* ball = source->PickOutLastBallItem();
    // By now the ball has left the source view. If the target refuses it, both views are rebuilt,
    // so that it does not stay between them.
    if (!ball || target->PushNewBall(ball) < 0) {
        Resync(from);
        Resync(to);
        return nullptr;
    }
    return ball;
}

void GameManager::OnMoveBall(int from, int to, bool isAnimate)
{
    // A ball is returned only when both views exist, so View(to) needs no test of its own here.
    if (BallItem* ball = HandOverBall(from, to))
        ball->MoveToAnothBottle(View(to)->m_transRootBall, isAnimate, {});
}

void GameManager::OnMoveAdditionBall(int from, int to, bool /*isAnimate*/)
{
    if (BallItem* ball = HandOverBall(from, to))
        ball->MoveToAnotherBottleMutiple(View(from)->m_transRootBall, View(to)->m_transRootBall);
}

void GameManager::OnOpenBall(int bottleIndex)
{
    if (BottleItem* view = View(bottleIndex))
        view->OpenBall();
}

void GameManager::OnPourDropBack(int from)
{
    BottleItem* view = View(from);
    if (!view)
        return;
    // Drops whatever is still lifted on the source first; the lift below is then made afresh and
    // muted.
    view->SetSelectBottle(false, true, {}, false);
    // The player may have picked the source up again while its pour ran: keep that run lifted.
    if (m_selectedBottle == from)
        view->SetSelectBottle(true, true, {}, true);
}

void GameManager::OnPourEnded(int /*from*/, int to, int32_t /*count*/)
{
    // Runs after each ended pour, whichever one it was; OpenCompletePopup itself decides whether
    // the board is complete.
    StartTask(OpenCompletePopup());
    StartTask(CheckCompleteLater(to));
}

Engine::FrameTask GameManager::CheckCompleteLater(int bottleIndex)
{
    co_await Engine::WaitSeconds(0.2f);
    // The view is looked up after the wait, not before, so an index without a view by then is
    // simply skipped.
    if (BottleItem* view = View(bottleIndex))
        view->CheckComplete(false);
}

void GameManager::OnCheckBottleComplete(bool isCloseEffect)
{
    // Clearing the flag here lets ShowHint be used again; the marks on the bottles go at the same
    // time.
    m_isUseHint = false;
    for (BottleItem* view : m_listBottleItem)
        view->ShowHint(false);
    if (isCloseEffect)
        for (BottleItem* view : m_listBottleItem)
            view->CheckComplete(false);
}

void GameManager::OnReleaseSelection() { ReleaseSelection(); }

void GameManager::OnAddBottle()
{
    GameSound::PlayEffect(GameSound::SOUND_EFFECT_TYPE::bottle_appearance);
    // Expects the new bottle to be in the data already, since both the scale and the view count
    // are taken from the list size.
    SetMapSize(true);
    CreateBottle();
    SetBottleData();
    // The views have just been bound again, so the selected bottle is lifted once more, muted
    // because the player did not tap.
    if (BottleItem* view = View(m_selectedBottle))
        view->SetSelectBottle(true, true, {}, true);
    // The bottles glide to their new places: the tutorial hand follows once they are there.
    if (m_isTutorial)
        StartTask(SetTutorialHandLater(0.5f));
}

// Items ------------------------------------------------------------------------------------------

bool GameManager::UndoBall()
{
    // The undo itself is the last test in this condition, so it runs only while the level is still
    // open, and a refused undo leaves the tutorial as it was.
    if (!m_rules || IsLevelOver() || !m_rules->UndoBall())
        return false;
    FollowBoardInTutorial();
    return true;
}

bool GameManager::AddBottle() { return m_rules && !IsLevelOver() && m_rules->AddBottle(); }

std::vector<MoveData> GameManager::GetEnableMoveData() const { return m_rules ? m_rules->GetEnableMoveData() : std::vector<MoveData>{}; }

void GameManager::CheckRemoveUselessMove(std::vector<MoveData>& list) const
{
    if (m_rules)
        m_rules->CheckRemoveUselessMove(list);
}

bool GameManager::ShowHint()
{
    // Besides a finished level, a hint is refused while one is still showing and before the first
    // move, when the history is empty.
    if (!m_rules || IsLevelOver() || m_isUseHint || m_saveGameData->m_listMoveData.empty())
        return false;
    const std::vector<MoveData> list = GetEnableMoveData();
    if (list.empty()) {
        // m_isUseHint stays false on this path, so the player can ask again after changing the
        // board.
        UIManager::Instance().OpenPopup<UIPopupNoHint>(0.0f, false, true);
        return false;
    }
    // Stays set until OnCheckBottleComplete clears it, so repeated presses do not mark further
    // pairs.
    m_isUseHint = true;
    const MoveData& pick = list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    if (BottleItem* view = View(pick.from))
        view->ShowHint(true);
    if (BottleItem* view = View(pick.to))
        view->ShowHint(true);
    return true;
}

// Completion -------------------------------------------------------------------------------------

Engine::FrameTask GameManager::OpenCompletePopup()
{
    if (!m_rules || m_isLevelClear || !m_rules->IsComplete())
        co_return;
    // Set before anything that can wait or save. With overlapping pours this coroutine can be
    // started more than once, and a later start then leaves at the test above instead of recording
    // the clear twice.
    m_isLevelClear = true;
    // Both figures are read from the game in progress, so they are copied before DeleteData is
    // called on it.
    const int time = static_cast<int>(m_saveGameData->m_playTime);
    const int moves = static_cast<int>(m_saveGameData->m_listMoveData.size());
    Controller::Ingame::DeleteData(false);
    Controller::Level::ClearLevel(false, time, moves);
    // The clear is on disk before its result is shown.
    Save::SaveData();
    co_await Engine::WaitSeconds(1.0f);
    for (BottleItem* view : m_listBottleItem)
        view->ShowEndEffect();
    m_isEndEffectShown = true;
    UILinks::Open(UILinks::openPopupClear);
}

void GameManager::EndLevel()
{
    ReleaseSelection();
    // Also makes OpenCompletePopup return at once, so a pour that ends after a skip does not
    // record a clear or open the banner.
    m_isLevelClear = true;
    // A skipped tutorial level: its hand and text go with the board.
    if (UIManager* ui = UIManager::TryInstance(); ui && ui->GetOpenPopup<UIPopupTutorial>())
        ui->ClosePopup<UIPopupTutorial>();
}

// Tutorial ---------------------------------------------------------------------------------------

void GameManager::CheckTutorial()
{
    if (!IsTutorialActive())
        return;
    // IsTutorialActive is true from the start of the level, while this flag says that the popup is
    // up. It has to be set before the hand is placed, because SetTutorailHandPosi does nothing
    // without it.
    m_isTutorial = true;
    m_tutorialIndex = m_tutorial.GetStep();
    UIManager::Instance().OpenPopup<UIPopupTutorial>(0.0f, false, true);
    SetTutorailHandPosi();
}

bool GameManager::IsEnableTutorialMove(int bottleIndex)
{
    // Remembered before Accept, which may finish the script. The popup is thus closed once, on the
    // tap that completes the tutorial, and not again on later taps.
    const bool wasFinished = m_tutorial.IsFinished();
    if (!m_tutorial.Accept(bottleIndex))
        return false;
    m_tutorialIndex = m_tutorial.GetStep();
    if (!wasFinished && m_tutorial.IsFinished() && TutorialScript::HasTutorial(m_tutorial.GetLevel())) {
        UIManager::Instance().ClosePopup<UIPopupTutorial>();
        m_isTutorial = false;
    }
    return true;
}

Engine::Vector3 GameManager::GetHandWorldPosition(const TutorialScript::HandTarget& target) const
{
    BottleItem* view = View(target.bottleIndex);
    if (!view)
        return {};
    // The hand aims at the resting place of the top ball: index 3 lies three gaps above the ball
    // root. TransformPoint applies the board's scale to that offset; an empty bottle falls through
    // to the bottle's own position.
    if (!target.isBottle && view->m_transRootBall && m_rules)
        if (const BallData* top = m_rules->GetLastBallData(target.bottleIndex))
            return view->m_transRootBall->GetTransform().TransformPoint({0.0f, BallItem::kBallGap * static_cast<float>(top->index), 0.0f});
    return view->GetTransform().GetPosition();
}

void GameManager::FollowBoardInTutorial()
{
    // A tutorial already finished is not brought back by an undo.
    if (!IsTutorialActive())
        return;
    m_tutorial.FollowHistory(m_saveGameData->m_listMoveData);
    m_tutorialIndex = m_tutorial.GetStep();
    // Tested a second time because following the history can itself end the script.
    if (!IsTutorialActive() && m_isTutorial) {
        // A board the script cannot finish: the tutorial lets go and every tap passes.
        UIManager::Instance().ClosePopup<UIPopupTutorial>();
        m_isTutorial = false;
    }
    SetTutorailHandPosi();
}

Engine::FrameTask GameManager::SetTutorialHandLater(float seconds)
{
    co_await Engine::WaitSeconds(seconds);
    // The tutorial may have ended during the wait; the call checks that again itself.
    SetTutorailHandPosi();
}

void GameManager::SetTutorailHandPosi()
{
    if (!m_isTutorial)
        return;
    const auto target = m_tutorial.GetHandTarget();
    // Without a target the hand stays where it was last put.
    if (!target)
        return;
    if (auto* popup = UIManager::Instance().GetOpenPopup<UIPopupTutorial>())
        popup->SetHand(true, GetHandWorldPosition(*target));
}
