// RectTransform layout: size from anchors and size delta, position of the pivot from the anchor
// reference point, and the Transform kept in step both ways.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/RectTransform.h"

namespace {

using Engine::Vector2;

// A 400 × 300 parent rect (pivot at its centre) and a child rect below it.
struct ParentAndChild {
    // Must stay the first member: members are built in declaration order, and the objects below
    // are created without being handed a world. It is also destroyed last.
    Engine::World world;
    Engine::SceneObject* parent = Engine::SceneObject::Create("Parent");
    Engine::RectTransform* parentRect = parent->AddComponent<Engine::RectTransform>();
    Engine::SceneObject* child = nullptr;
    Engine::RectTransform* rect = nullptr;

    ParentAndChild()
    {
        parentRect->SetSizeDelta({400, 300});
        child = Engine::SceneObject::Create("Child", parent);
        rect = child->AddComponent<Engine::RectTransform>();
    }
};

// The first row of vectors is fed to the child's RectTransform; the last two fields are what must
// come out.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Vector2 size;  // expected
    Vector2 local; // expected Transform local position (parent pivot at its centre)
};

// Size is the anchor span times the parent size plus the size delta. The pivot sits at its own
// fraction of the anchor span, moved by the position. For "left half" the span is x -200..0, so
// the width is 200 and the pivot, halfway along, lands at -100. For "top-left corner" the span is
// the single point (-200, 150), and adding (10, -10) gives (-190, 140).
TEST(RectTransformLayout, SizeAndPositionFromAnchors)
{
    // Parent 400 × 300 with its pivot at the centre: its rect is x -200..200, y -150..150.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {0, 0}},
        {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50}, {100, 50}, {30, -20}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {80, 40}, {80, 40}, {-190, 140}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {80, 40}, {80, 40}, {195, -145}},
        {"stretch all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 300}, {0, 0}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {360, 280}, {0, 0}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {400, 60}, {0, 150}},
        {"stretch, pivot left", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {400, 300}, {-200, 0}},
        {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 300}, {-100, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new parent and child for each case, so no anchors or pivot are left from the one
        // before.
        ParentAndChild p;
        auto* child = p.child;
        auto* rt = p.rect;
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.position);
        EXPECT_EQ(rt->GetSize(), c.size);
        const auto local = child->GetTransform().GetLocalPosition();
        EXPECT_FLOAT_EQ(local.x, c.local.x);
        EXPECT_FLOAT_EQ(local.y, c.local.y);
        const Engine::Rect r = rt->GetRect();
        // The rect is measured from the pivot, so its lower left corner is minus the pivot's share
        // of the size. Pivot (0, 1) with size 80 × 40 gives (0, -40).
        EXPECT_FLOAT_EQ(r.x, -c.pivot.x * c.size.x);
        EXPECT_FLOAT_EQ(r.y, -c.pivot.y * c.size.y);
    }
}

TEST(RectTransformLayout, FollowsTheParentWhenItResizes)
{
    ParentAndChild p;
    auto* child = p.child;
    auto* rt = p.rect;
    auto* prt = p.parentRect;
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetAnchoredPosition({-10, -10});
    prt->SetSizeDelta({600, 500});
    // Brings the child's Transform in step with the parent's new size. The parent's top right
    // corner is now (300, 250), and the offset of -10 on both axes gives (290, 240).
    rt->Sync();
    EXPECT_EQ(rt->GetAnchoredPosition(), (Vector2{-10, -10}));
    EXPECT_FLOAT_EQ(child->GetTransform().GetLocalPosition().x, 290.0f);
    EXPECT_FLOAT_EQ(child->GetTransform().GetLocalPosition().y, 240.0f);
}

TEST(RectTransformLayout, MovingTheTransformMovesTheAnchoredPosition)
{
    ParentAndChild p;
    auto* child = p.child;
    auto* rt = p.rect;
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({50, 50});
    // A tween moves the object through its Transform (local position).
    child->GetTransform().SetLocalPosition({-100, -60, 0});
    // The anchor is the parent's lower left corner, (-200, -150). From there to (-100, -60) is
    // (100, 90).
    EXPECT_EQ(rt->GetAnchoredPosition(), (Vector2{100, 90}));
    rt->SetAnchoredPosition({0, 0});
    // A zero anchored position puts the pivot back on that corner, so writing from this side moves
    // the Transform as well.
    EXPECT_FLOAT_EQ(child->GetTransform().GetLocalPosition().x, -200.0f);
}

TEST(RectTransformLayout, SizeWithCurrentAnchors)
{
    ParentAndChild p;
    auto* rt = p.rect;
    rt->SetAnchors({0, 0}, {0.5f, 1});
    // Axis 0 is the width and 1 the height. The anchors span 200 × 300, so reaching 150 × 100
    // takes a size delta of 150 - 200 = -50 and 100 - 300 = -200.
    rt->SetSizeWithCurrentAnchors(0, 150);
    rt->SetSizeWithCurrentAnchors(1, 100);
    EXPECT_EQ(rt->GetSize(), (Vector2{150, 100}));
    EXPECT_EQ(rt->GetSizeDelta(), (Vector2{-50, -200}));
}

} // namespace
