#pragma once
// The game scene over the shipped assets (see HudFixture) with the skin and shop slots filled as
// at start-up, the in-memory skin state as at application start, and helpers to reach the skin
// popup's parts.
#include <string>

#include "../hud/HudFixture.h"
#include "data/runtime/Data.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Pointer.h"
#include "features/shop/ShopComponents.h"
#include "features/skin/SkinComponents.h"
#include "features/skin/UIPopupSkin.h"
#include "features/skin/UISkinItem.h"

namespace SkinTest {

inline const std::vector<std::array<int, 4>> kBoard = {{1, 1, 2, 2}, {3, 3, 3, -1}, {-1, -1, -1, -1}, {2, 1, -1, -1}};

class SkinScreenFixture : public HudTest::HudFixture {
protected:
    SkinScreenFixture()
    {
        Skin::Link();
        Shop::Link();
        Data::Skin::newSkinData.clear();
        Data::Skin::m_isNewCapAlert = Data::Skin::m_isNewBottleAlert = false;
        Data::Skin::selectCapSkinIndex = Data::Skin::selectBottleSkinIndex = Data::Skin::selectBGSkinIndex = -1;
    }

    // The game scene, the pause popup, then the skin popup through the pause popup's button.
    UIPopupSkin* OpenSkinPopupFromPause()
    {
        StartGame(6, kBoard);
        EXPECT_TRUE(Tap("m_btnPause"));
        harness.Seconds(0.5);
        EXPECT_TRUE(Tap("m_btnSkin"));
        harness.Seconds(0.5);
        UIPopupSkin* popup = UIManager::Instance().GetOpenPopup<UIPopupSkin>();
        EXPECT_TRUE(popup && popup->IsOpenComplete());
        return popup;
    }

    bool TapItem(const std::vector<UISkinItem*>& items, std::size_t index)
    {
        return index < items.size() && TapOn(&items[index]->m_btnClick->GetGameObject());
    }
    static bool IsShown(const Engine::SceneObject* object) { return object && object->IsActiveInHierarchy(); }
};

} // namespace SkinTest
