#pragma once
// The game scene of a level, built from the real scene and layouts over the shipped assets, in a
// headless backend with a fixed frame time.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/IngameBoard.h"
#include "app/GameHooks.h"
#include "data/save/Save.h"
#include "data/table/Table.h"
#include "engine/backend/Backend.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Application.h"
#include "engine/render/EngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "data/runtime/DataLevel.h"
#include "game/scene/GameManager.h"
#include "game/view/BallItem.h"
#include "game/view/BottleItem.h"
#include "game/view/GameSound.h"

class GameSceneTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    void SetUp() override { Open(720, 1280, std::nullopt); }
    void TearDown() override { Close(); }

    void Open(int width, int height, std::optional<Engine::Rect> safeArea)
    {
        Engine::Resources::SetRoots({std::string(BALLPOUR_SOURCE_DIR) + "/assets"});
        Engine::BackendOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        options.safeArea = safeArea;
        m_backendOk = m_backend.Init(options);
        m_world = std::make_unique<Engine::World>();
        m_world->SetFixedDeltaTime(kDt);
        Engine::Input::ResetPointer();
        static bool registered = false;
        if (!registered) {
            Engine::RegisterEngineComponents();
            Game::Register();
            registered = true;
        }
        Save::Level::saveLevels.clear();
        Data::Level::DataLoadLevel();
        Save::Ingame::saveIngame = SaveIngame{};
        Save::UserData::userSave = SaveUserData{};
        m_sounds.clear();
        GameSound::SetListener([this](GameSound::SOUND_EFFECT_TYPE type) { m_sounds.push_back(type); });
    }

    void Close()
    {
        GameSound::SetListener({});
        m_world.reset();
        m_backend.Shutdown();
        Engine::Application::Reset();
    }

    // Loads the game scene on `level` and runs until the board has slid in.
    GameManager& StartLevel(int level, bool waitForBoard = true)
    {
        Data::Level::currentLevel = level;
        Engine::Templates::LoadScene("SceneGame");
        Frames(1);
        GameManager* manager = GameManager::Find();
        EXPECT_NE(manager, nullptr);
        for (int i = 0; waitForBoard && manager && !manager->IsBoardReady() && i < 120; ++i)
            Frames(1);
        return *manager;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            m_world->Step(kDt);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }

    // The board of a game in progress that the next StartLevel resumes: rows bottom first, -1 an
    // empty slot, colour + 100 a hidden ball.
    static void SetBoard(int level, const std::vector<std::array<int, 4>>& rows) { TestSupport::SetIngameBoard(level, rows); }

    static BottleItem& View(GameManager& manager, int index) { return *manager.m_listBottleItem.at(static_cast<std::size_t>(index)); }

    // A tap on a bottle the way the collider delivers it (with the popup filter).
    static void Tap(GameManager& manager, int index) { View(manager, index).OnTap(); }

    // Balls per colour on the board.
    static std::map<int, int> CountColours(const GameManager& manager)
    {
        std::map<int, int> counts;
        for (const auto& bottle : manager.m_saveGameData->m_listBottleData)
            for (const auto& ball : bottle.m_arrayBall)
                if (ball)
                    ++counts[ball->color];
        return counts;
    }

    // Every bottle view holds exactly the balls of its data, each view bound to the ball in its slot.
    static ::testing::AssertionResult ViewsMatchData(const GameManager& manager)
    {
        const auto& bottles = manager.m_saveGameData->m_listBottleData;
        if (bottles.size() != manager.m_listBottleItem.size())
            return ::testing::AssertionFailure() << bottles.size() << " bottles but " << manager.m_listBottleItem.size() << " views";
        for (std::size_t b = 0; b < bottles.size(); ++b)
            for (std::size_t s = 0; s < 4; ++s) {
                const BallItem* item = manager.m_listBottleItem[b]->m_arrayBallItems[s];
                const BallData* data = bottles[b].m_arrayBall[s].get();
                if ((item ? item->GetBallData() : nullptr) != data)
                    return ::testing::AssertionFailure() << "bottle " << b << " slot " << s << " view and data differ";
            }
        return ::testing::AssertionSuccess();
    }

    int CountSound(GameSound::SOUND_EFFECT_TYPE type) const
    {
        int n = 0;
        for (auto s : m_sounds)
            n += s == type ? 1 : 0;
        return n;
    }

    Engine::Backend m_backend;
    std::unique_ptr<Engine::World> m_world;
    bool m_backendOk = false;
    std::vector<GameSound::SOUND_EFFECT_TYPE> m_sounds;
};
