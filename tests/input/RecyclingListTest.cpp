// The recycling list creates only the cells in view, pools the ones that scroll out and rebinds
// them to new indices; reload and jump keep that true; dragging scrolls it and cancels a press.
#include <gtest/gtest.h>

#include <set>

#include "InputTestScene.h"
#include "engine/render/Button.h"
#include "engine/render/Graphic.h"
#include "engine/render/RecyclingList.h"
#include "engine/render/ScrollRect.h"

namespace {

using InputTest::Scene;

class Rows : public Engine::RecyclingListDataSource {
public:
    int count = 100;
    float size = 100.0f;
    int created = 0;
    std::vector<std::pair<Engine::SceneObject*, int>> bound; // every (view, index) binding

    int GetCellCount(Engine::RecyclingList&) override { return count; }
    float GetCellSize(Engine::RecyclingList&, int index) override { return index == 0 ? size * 2 : size; }
    Engine::SceneObject* GetCellView(Engine::RecyclingList& list, int index) override
    {
        Engine::SceneObject* view = list.DequeueCell("row");
        if (!view) {
            ++created;
            view = Scene::Box("Row", nullptr, 0, 0, 0, 0);
            view->AddComponent<Engine::Button>();
            list.SetCellKind(*view, "row");
        }
        bound.emplace_back(view, index);
        return view;
    }
};

struct ListScene : Scene {
    ListScene()
    {
        scrollObject = Box("List", canvas, 0, 0, 400, 450);
        scroll = scrollObject->AddComponent<Engine::ScrollRect>();
        auto* viewport = Box("Viewport", scrollObject, 0, 0, 400, 450);
        viewport->AddComponent<Engine::RectMask2D>();
        auto* content = Engine::SceneObject::Create("Content", viewport);
        auto* rt = content->AddComponent<Engine::RectTransform>();
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, 0});
        scroll->m_content = content;
        scroll->m_viewport = viewport;
        list = scrollObject->AddComponent<Engine::RecyclingList>();
    }
    Engine::SceneObject* scrollObject;
    Engine::ScrollRect* scroll;
    Engine::RecyclingList* list;
    Rows rows;
};

TEST(RecyclingList, CreatesOnlyVisibleCellsAndReusesThem)
{
    ListScene s;
    s.list->SetDataSource(&s.rows);
    // Index 0 is 200 long, the rest 100: a 450 view shows 0..3.
    EXPECT_EQ(s.list->GetFirstVisibleIndex(), 0);
    EXPECT_EQ(s.list->GetLastVisibleIndex(), 3);
    EXPECT_EQ(s.rows.created, 4);
    EXPECT_FLOAT_EQ(s.scroll->GetContentLength(), 200.0f + 99 * 100.0f);

    struct Step {
        float position;
        int first, last;
    };
    const Step steps[] = {{50, 0, 3}, {200, 1, 5}, {250, 1, 5}, {1000, 9, 13}, {9600, 95, 99}, {20000, 95, 99}, {0, 0, 3}};
    std::set<Engine::SceneObject*> views;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.position);
        s.scroll->SetScrollPosition(step.position);
        s.list->Refresh();
        EXPECT_EQ(s.list->GetFirstVisibleIndex(), step.first);
        EXPECT_EQ(s.list->GetLastVisibleIndex(), step.last);
        EXPECT_EQ(s.list->GetLiveCount(), static_cast<std::size_t>(step.last - step.first + 1));
        for (int i = step.first; i <= step.last; ++i) {
            Engine::SceneObject* v = s.list->GetVisibleCell(i);
            ASSERT_NE(v, nullptr);
            EXPECT_TRUE(v->IsActiveSelf());
            // Each live view sits at its cell's offset below the content top.
            auto* rt = v->GetComponent<Engine::RectTransform>();
            EXPECT_FLOAT_EQ(rt->GetAnchoredPosition().y, -s.list->GetCellOffset(i));
            EXPECT_FLOAT_EQ(rt->GetSize().y, s.rows.GetCellSize(*s.list, i));
            views.insert(v);
        }
    }
    // Never more views than fit at once (plus one for a partly shown cell).
    EXPECT_LE(s.rows.created, 6);
    EXPECT_EQ(views.size(), static_cast<std::size_t>(s.rows.created));
    EXPECT_EQ(s.scroll->GetScrollPosition(), 0.0f);
    // Some view was rebound to more than one index.
    std::map<Engine::SceneObject*, std::set<int>> indices;
    for (const auto& [view, index] : s.rows.bound)
        indices[view].insert(index);
    bool rebound = false;
    for (const auto& [view, set] : indices)
        rebound = rebound || set.size() > 1;
    EXPECT_TRUE(rebound);
}

TEST(RecyclingList, ReloadAndJumpToIndex)
{
    ListScene s;
    s.list->SetDataSource(&s.rows);
    s.list->JumpToIndex(50);
    EXPECT_EQ(s.list->GetFirstVisibleIndex(), 50);
    EXPECT_FLOAT_EQ(s.scroll->GetScrollPosition(), 200.0f + 49 * 100.0f);
    // Fewer rows: the position is clamped to the new end and the pool is reused.
    s.rows.count = 10;
    const int before = s.rows.created;
    s.list->ReloadData();
    EXPECT_FLOAT_EQ(s.scroll->GetScrollPosition(), 200.0f + 9 * 100.0f - 450.0f);
    EXPECT_EQ(s.list->GetLastVisibleIndex(), 9);
    EXPECT_EQ(s.rows.created, before);
    // Jumping past the end stops at the end.
    s.list->JumpToIndex(9);
    EXPECT_EQ(s.list->GetLastVisibleIndex(), 9);
    // An empty list shows nothing.
    s.rows.count = 0;
    s.list->ReloadData();
    EXPECT_EQ(s.list->GetLiveCount(), 0u);
    EXPECT_EQ(s.scroll->GetMaxScroll(), 0.0f);
}

TEST(RecyclingList, DraggingScrollsAndCancelsTheCellPress)
{
    ListScene s;
    s.list->SetDataSource(&s.rows);
    auto* first = s.list->GetVisibleCell(1)->GetComponent<Engine::Button>();
    int clicks = 0;
    first->OnClick().Add([&] { ++clicks; });
    // Cell 1 spans 200..300 below the top of a 450 view centred on the screen: y = 225 - 250.
    const Engine::Vector2 start = Scene::At(0, -25);
    Engine::Input::InjectPointer(start, true);
    EXPECT_TRUE(first->IsPressed());
    for (int i = 1; i <= 10; ++i)
        Engine::Input::InjectPointerMove({start.x, start.y - 15.0f * static_cast<float>(i)});
    EXPECT_FALSE(first->IsPressed());
    Engine::Input::InjectPointer({start.x, start.y - 150.0f}, false);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(s.scroll->GetScrollPosition(), 150.0f, 0.01f);
    // A tap without moving still clicks.
    s.scroll->SetScrollPosition(0);
    s.list->Refresh();
    Scene::Tap(start);
    EXPECT_EQ(clicks, 1);
}

TEST(RecyclingList, MouseWheelScrollsTheListUnderThePointer)
{
    ListScene s;
    s.list->SetDataSource(&s.rows);
    Engine::Input::InjectScroll(Scene::At(0, 0), -2.0f); // two lines down
    EXPECT_FLOAT_EQ(s.scroll->GetScrollPosition(), 2 * s.scroll->m_scrollSensitivity);
    Engine::Input::InjectScroll(Scene::At(0, 0), 5.0f); // back up, stopped at the start
    EXPECT_FLOAT_EQ(s.scroll->GetScrollPosition(), 0.0f);
    Engine::Input::InjectScroll(Scene::At(300, 0), -2.0f); // beside the list: nothing
    EXPECT_FLOAT_EQ(s.scroll->GetScrollPosition(), 0.0f);
}

} // namespace
