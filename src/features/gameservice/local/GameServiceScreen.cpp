/*
 * Turns the local service's queued screen requests into one panel at a time and sends the player's
 * sign-in answer back. Update drives it: it moves the service on with the frame's clock, runs the
 * pending main-thread work and, with nothing open, passes the next request to Open. m_open names
 * the panel on show and goes together with the application's covered state: Open sets both,
 * CloseAll clears both, SwitchTo changes the panel alone. The lists are filled from a snapshot of
 * the service's data into rows, which RowSource turns into cells.
 */
#include "features/gameservice/local/GameServiceScreen.h"

#include <algorithm>

#include "data/runtime/Data.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/Templates.h"
#include "features/gameservice/GameServiceDesktop.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "util/SceneSingleton.h"

namespace LocalGameService {
namespace {

constexpr Engine::Color markedColor = Engine::Color::FromHex(0xFFF1C9);
constexpr Engine::Color plainColor = Engine::Color::FromHex(0xF3F6FB);
constexpr Engine::Color tabOnColor = Engine::Color::FromHex(0x2F5D8A);
constexpr Engine::Color tabOffColor = Engine::Color::FromHex(0xE3EAF3);

GameServiceScreen* CreateScreen() { return Game::InstantiateSingleton<GameServiceScreen>("GameServiceScreen", "the game service runs without its screens"); }

// Passes over null, which a layout part that was not bound still is, and leaves an object already
// in the wanted state alone, so callers may hide panels without checking them first.
void SetActive(Engine::SceneObject* object, bool active)
{
    if (object && object->IsActiveSelf() != active)
        object->SetActive(active);
}

std::string Translate(std::string_view key) { return TranslateManager::Instance().GetTranslateText(key); }

// Fills the first occurrence of the token alone; a translated text without the token comes back
// unchanged.
std::string Replace(std::string text, std::string_view token, const std::string& value)
{
    if (const auto at = text.find(token); at != std::string::npos)
        text.replace(at, token.size(), value);
    return text;
}

std::string DateOnly(const Util::DateTime& date) { return Util::Date::Format(date).substr(0, 10); }

void PlayButton() { SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button); }

void SetRowText(Engine::SceneObject& cell, const char* name, const std::string& value)
{
    if (Engine::SceneObject* child = cell.FindDeep(name))
        Labels::Set(child->GetComponent<Engine::Text>(), value);
}

} // namespace

GameServiceScreen& GameServiceScreen::Instance() { return Game::FindOrCreateSingleton<GameServiceScreen>(CreateScreen); }

bool GameServiceScreen::HandleBackKey()
{
    GameServiceScreen* screen = Game::FindLiveSingleton<GameServiceScreen>();
    if (!screen || !screen->m_open)
        return false;
    // The sign-in card goes through OnClickCancel because callbacks are waiting in the service for
    // AnswerSignIn; closing the card alone would leave them waiting.
    if (*screen->m_open == Panel::SIGN_IN)
        screen->OnClickCancel();
    else
        screen->OnClickClose();
    return true;
}

void GameServiceScreen::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_objSignIn", m_objSignIn);
    binder.Bind("m_txtSignInTitle", m_txtSignInTitle);
    binder.Bind("m_txtSignInText", m_txtSignInText);
    binder.Bind("m_btnSignIn", m_btnSignIn);
    binder.Bind("m_txtSignIn", m_txtSignIn);
    binder.Bind("m_btnCancel", m_btnCancel);
    binder.Bind("m_txtCancel", m_txtCancel);
    binder.Bind("m_objLeaderboard", m_objLeaderboard);
    binder.Bind("m_txtLeaderboardTitle", m_txtLeaderboardTitle);
    binder.Bind("m_listLeaderboard", m_listLeaderboard);
    binder.Bind("m_btnCloseLeaderboard", m_btnCloseLeaderboard);
    binder.Bind("m_objAchievements", m_objAchievements);
    binder.Bind("m_txtAchievementsTitle", m_txtAchievementsTitle);
    binder.Bind("m_txtAchievementsCount", m_txtAchievementsCount);
    binder.Bind("m_listAchievements", m_listAchievements);
    binder.Bind("m_btnCloseAchievements", m_btnCloseAchievements);
    binder.Bind("m_objTabs", m_objTabs);
    binder.Bind("m_btnTabLeaderboard", m_btnTabLeaderboard);
    binder.Bind("m_txtTabLeaderboard", m_txtTabLeaderboard);
    binder.Bind("m_btnTabAchievements", m_btnTabAchievements);
    binder.Bind("m_txtTabAchievements", m_txtTabAchievements);
}

// Runs with m_open still empty, so the panels are hidden to match it. The data sources are members
// of this component and start without rows; the Show methods fill them later.
void GameServiceScreen::OnCreate()
{
    GetGameObject().SetSurviveSceneChange(true);
    if (m_listLeaderboard)
        m_listLeaderboard->SetDataSource(&m_leaderboard);
    if (m_listAchievements)
        m_listAchievements->SetDataSource(&m_achievements);
    SetActive(m_objSignIn, false);
    SetActive(m_objLeaderboard, false);
    SetActive(m_objAchievements, false);
    SetActive(m_objTabs, false);
}

void GameServiceScreen::OnEnable()
{
    // Clears first, so that enabling again cannot leave a button with two handlers and answer one
    // tap twice.
    m_buttons.RemoveAll();
    m_buttons.AddClicks(this, {
        {m_btnSignIn, &GameServiceScreen::OnClickSignIn},
        {m_btnCancel, &GameServiceScreen::OnClickCancel},
        {m_btnCloseLeaderboard, &GameServiceScreen::OnClickClose},
        {m_btnCloseAchievements, &GameServiceScreen::OnClickClose},
        {m_btnTabLeaderboard, &GameServiceScreen::OnClickTabLeaderboard},
        {m_btnTabAchievements, &GameServiceScreen::OnClickTabAchievements},
    });
}

void GameServiceScreen::OnDisable() { m_buttons.RemoveAll(); }

void GameServiceScreen::Update()
{
    // A fixed frame time is for repeatable runs: each frame then sees every answer already due.
    Service::Get().FollowFrameTime(Engine::Time::RealtimeSinceStartup(), Engine::CurrentClock().GetFixedDeltaTime() > 0.0);
    GameService::mainThread.RunPending();
    // While m_open is set, requests for the other panels stay queued and come up after it closes.
    // With the leaderboard open, a queued achievements request waits, unless the player reaches
    // that list by its tab, which makes the drop below remove it.
    if (!m_open)
        if (const auto request = Service::Get().TakeScreenRequest())
            Open(*request);
    // A second tap on the button that opened this screen opens no second one behind it.
    if (m_open)
        Service::Get().DropScreenRequests(*m_open);
}

// Expects nothing to be open, which Update checks. m_open and the covered state are set at the
// end, so the early return for a missing card leaves both as they were.
void GameServiceScreen::Open(const ScreenRequest& request)
{
    switch (request.panel) {
    case Panel::SIGN_IN:
        // Without its card nobody could answer: the sign-in is cancelled.
        if (!m_objSignIn) {
            Service::Get().AnswerSignIn(false);
            return;
        }
        ShowSignIn();
        break;
    case Panel::LEADERBOARD:
        // Kept so that the tab can come back to the same board after the achievements were shown.
        m_leaderboardId = request.leaderboardId;
        ShowLeaderboard(m_leaderboardId);
        break;
    case Panel::ACHIEVEMENTS:
        ShowAchievements();
        break;
    }
    m_open = request.panel;
    ShowTabs();
    // As on a phone, where the service's screens are an activity of their own: the game is paused
    // (it saves) until they are gone, and coming back is a return from the background.
    Engine::Application::SetCovered(true);
}

void GameServiceScreen::ShowSignIn()
{
    Labels::SetKeys({{m_txtSignInTitle, "GameService_SignInTitle"}, {m_txtSignIn, "GameService_SignIn"},
                     {m_txtCancel, "GameService_Cancel"}});
    // The snapshot holds the remembered player even while signed out, where GetPlayer would return
    // none.
    const auto player = Service::Get().GetSnapshot().player;
    std::string text = Translate("GameService_SignInText");
    if (player)
        text += "\n" + Replace(Translate("GameService_SignInAs"), "{0}", player->name);
    Labels::Set(m_txtSignInText, text);
    SetActive(m_objSignIn, true);
}

void GameServiceScreen::ShowLeaderboard(const std::string& leaderboardId)
{
    // A copy taken once: a score that arrives while the list is up appears the next time the list
    // is filled.
    const StoreData data = Service::Get().GetSnapshot();
    // Without an id: the game's one board (the first there is).
    std::vector<Score> scores = GetStandInScores();
    if (auto it = leaderboardId.empty() ? data.leaderboards.begin() : data.leaderboards.find(leaderboardId);
        it != data.leaderboards.end())
        scores = it->second;
    std::stable_sort(scores.begin(), scores.end(), [](const Score& a, const Score& b) { return a.score > b.score; });
    const std::string you = Translate("GameService_You");
    m_leaderboard.rows.clear();
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const bool mine = data.player && scores[i].playerId == data.player->id;
        m_leaderboard.rows.push_back({std::to_string(i + 1), mine ? scores[i].name + "  (" + you + ")" : scores[i].name,
                                      std::to_string(scores[i].score), mine, false});
    }
    Labels::SetKey(m_txtLeaderboardTitle, "GameService_Leaderboard");
    SetActive(m_objLeaderboard, true);
    if (m_listLeaderboard)
        m_listLeaderboard->ReloadData();
}

void GameServiceScreen::ShowAchievements()
{
    const StoreData data = Service::Get().GetSnapshot();
    m_achievements.rows.clear();
    int unlocked = 0;
    // Walks the game's own achievement table, so the rows follow its order; an id in the store
    // that the table lacks gets no row and is not counted.
    for (const AchievementGameServiceData& achievement : Data::Achievement::achievementGameServiceDatas) {
        const auto found = std::find_if(data.achievements.begin(), data.achievements.end(),
                                        [&](const UnlockedAchievement& a) { return a.id == achievement.GetID(); });
        const bool isUnlocked = found != data.achievements.end();
        const bool isPending = !isUnlocked && std::find(data.pendingAchievements.begin(), data.pendingAchievements.end(),
                                                        achievement.GetID()) != data.pendingAchievements.end();
        unlocked += isUnlocked ? 1 : 0;
        // Unlocked: the day it was; else whether the next sign-in unlocks it.
        const std::string state = isUnlocked ? DateOnly(found->time)
            : isPending                       ? Translate("GameService_AchievementPending")
                                              : Translate("GameService_AchievementLocked");
        m_achievements.rows.push_back({"", Replace(Translate("GameService_AchievementLevel"), "{0}", std::to_string(achievement.level)),
                                       state, isUnlocked, true});
    }
    Labels::SetKey(m_txtAchievementsTitle, "GameService_Achievements");
    // The inner call fills {0} with the unlocked count and the outer one {1} with the number of
    // rows: 3 unlocked of 12 turns "{0}/{1}" into "3/12".
    Labels::Set(m_txtAchievementsCount, Replace(Replace(Translate("GameService_AchievementCount"), "{0}", std::to_string(unlocked)),
                                                "{1}", std::to_string(m_achievements.rows.size())));
    SetActive(m_objAchievements, true);
    if (m_listAchievements)
        m_listAchievements->ReloadData();
}

// Fills a recycled cell or a new one. A reused cell still shows its previous row, so the texts,
// colour and icon are set again whatever the row holds. Without the template a bare object stands
// in; the lookups below then find no child and are skipped.
Engine::SceneObject* GameServiceScreen::RowSource::GetCellView(Engine::RecyclingList& list, int dataIndex)
{
    Engine::SceneObject* cell = list.DequeueCell("row");
    if (!cell) {
        cell = Engine::Templates::Instantiate("GameServiceRow");
        if (!cell)
            cell = Engine::SceneObject::Create("GameServiceRow");
        list.SetCellKind(*cell, "row");
    }
    const Row& row = rows[static_cast<std::size_t>(dataIndex)];
    SetRowText(*cell, "m_txtRank", row.showIcon ? "" : row.rank);
    SetRowText(*cell, "m_txtName", row.name);
    SetRowText(*cell, "m_txtValue", row.value);
    if (auto* back = cell->GetComponent<Engine::Image>())
        back->SetColor(row.marked ? markedColor : plainColor);
    if (Engine::SceneObject* icon = cell->FindDeep("m_imgIcon")) {
        SetActive(icon, row.showIcon);
        if (auto* image = icon->GetComponent<Engine::Image>())
            image->SetSprite(row.marked ? "ui/check" : "ui/lock");
    }
    return cell;
}

void GameServiceScreen::OnClickSignIn() { AnswerSignIn(true); }

void GameServiceScreen::OnClickCancel() { AnswerSignIn(false); }

// The card is closed before the answer goes out, so m_open is empty and the cover lifted by the
// time the waiting callbacks run.
void GameServiceScreen::AnswerSignIn(bool accepted)
{
    PlayButton();
    CloseAll();
    Service::Get().AnswerSignIn(accepted);
}

void GameServiceScreen::OnClickClose()
{
    PlayButton();
    CloseAll();
}

void GameServiceScreen::OnClickTabLeaderboard() { SwitchTo(Panel::LEADERBOARD); }

void GameServiceScreen::OnClickTabAchievements() { SwitchTo(Panel::ACHIEVEMENTS); }

// The tap sounds even when nothing changes. The cover is left alone, since lifting it and setting
// it again would count as a return from the background and a new pause.
void GameServiceScreen::SwitchTo(Panel panel)
{
    PlayButton();
    // Only between the two lists, and only to the one not on show.
    if (!m_open || *m_open == Panel::SIGN_IN || *m_open == panel)
        return;
    SetActive(m_objLeaderboard, false);
    SetActive(m_objAchievements, false);
    if (panel == Panel::LEADERBOARD)
        ShowLeaderboard(m_leaderboardId);
    else
        ShowAchievements();
    m_open = panel;
    ShowTabs();
}

void GameServiceScreen::ShowTabs()
{
    const bool shown = m_open && *m_open != Panel::SIGN_IN;
    SetActive(m_objTabs, shown);
    if (!shown)
        return;
    Labels::SetKeys({{m_txtTabLeaderboard, "GameService_Leaderboard"}, {m_txtTabAchievements, "GameService_Achievements"}});
    // The two tabs use one dark colour in opposite ways: as the pad of the marked tab under a
    // white label, and as the label of the other on a light pad.
    const auto mark = [](Engine::Button* button, Engine::Text* label, bool on) {
        if (button)
            if (auto* pad = button->GetGameObject().GetComponent<Engine::Image>())
                pad->SetColor(on ? tabOnColor : tabOffColor);
        if (label)
            label->SetColor(on ? Engine::Color::White() : tabOnColor);
    };
    mark(m_btnTabLeaderboard, m_txtTabLeaderboard, *m_open == Panel::LEADERBOARD);
    mark(m_btnTabAchievements, m_txtTabAchievements, *m_open == Panel::ACHIEVEMENTS);
}

// Hides the panels without asking which is open. The cover is lifted only when m_open was set, so
// a call with nothing open does not report a return from the background.
void GameServiceScreen::CloseAll()
{
    SetActive(m_objTabs, false);
    SetActive(m_objSignIn, false);
    SetActive(m_objLeaderboard, false);
    SetActive(m_objAchievements, false);
    if (m_open)
        Engine::Application::SetCovered(false);
    m_open.reset();
}

} // namespace LocalGameService
