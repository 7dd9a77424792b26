#pragma once
// The HUD fixture (real start-up steps over an empty profile, headless world, taps through the
// pointer) with the real level-clear banner and level list, and recorders for the slots of the
// owners built elsewhere: the pass popup and the new-skin announcements.
#include <functional>
#include <vector>

#include "../hud/HudFixture.h"
#include "engine/core/Time.h"
#include "data/controller/ControllerLevel.h"
#include "game/result/LevelEndComponents.h"
#include "game/result/UIPopupResult.h"
#include "ui/PopupBaseAnimation.h"

namespace LevelEndTest {

class LevelEndFixture : public HudTest::HudFixture {
protected:
    LevelEndFixture()
    {
        LevelEnd::LinkSlots();
        UILinks::openPopupPass = [this] { ++passPopups; };
        UILinks::showNextNewSkin = [this](std::function<void()> onClosed) {
            if (newSkins <= 0)
                return false;
            --newSkins;
            ++skinAnnouncements;
            skinCloseActions.push_back(std::move(onClosed));
            return true;
        };
    }
    ~LevelEndFixture() override
    {
        UILinks::openPopupPass = {};
        UILinks::showNextNewSkin = {};
        UILinks::openPopupLevelList = {};
    }

    // Levels below `level` cleared, `level` open (a first clear) or cleared (a repeated one),
    // then the clear recorded as the game records it.
    static void ClearLevel(int level, bool firstClear, int time, int moves = 20)
    {
        for (LevelData& data : Data::Level::levelDatas)
            data.saveData->state = data.level < level ? LOCK_STATE::COMPLETE : LOCK_STATE::CLOSE;
        LevelData* chosen = Data::Level::GetLevelData(level);
        chosen->saveData->state = firstClear ? LOCK_STATE::OPEN : LOCK_STATE::COMPLETE;
        Controller::Level::SetLevel(level);
        Controller::Level::ClearLevel(false, time, moves);
    }

    UIPopupResult* Result() const { return UIManager::Instance().GetOpenPopup<UIPopupResult>(); }

    // Opens the result and runs until its open animation has ended.
    UIPopupResult& OpenResult()
    {
        UIPopupResult::Open();
        UIPopupResult* result = Result();
        EXPECT_NE(result, nullptr);
        for (int i = 0; result && !result->IsOpenComplete() && i < 200; ++i)
            harness.Frames(1);
        return *result;
    }

    // Game time since the last call (seconds), on the fixed frame clock.
    double Now() const { return Engine::Time::GetTimePrecise(); }

    int passPopups = 0;
    int newSkins = 0;
    int skinAnnouncements = 0;
    std::vector<std::function<void()>> skinCloseActions;
};

} // namespace LevelEndTest
