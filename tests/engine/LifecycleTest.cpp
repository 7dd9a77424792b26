/*
 * Records the callbacks a component receives and checks their order as objects are created,
 * activated, moved in the tree and destroyed. Creation and enabling happen at once on an active
 * object, Start waits for the next World::Step, and destruction waits for the end of a frame. The
 * later tests cover the scene tree itself: survivors of a scene change, sibling order, lookup by
 * path and the pose kept on a change of parent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

using namespace Engine;

namespace {

// Global, so that it outlives the components that write to it. Tearing down a world can still add
// calls, which is why SetUp empties it.
std::vector<std::string> g_calls;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void OnCreate() override { g_calls.push_back(tag + ":create"); }
    void OnEnable() override { g_calls.push_back(tag + ":enable"); }
    void Start() override { g_calls.push_back(tag + ":start"); }
    void Update() override { g_calls.push_back(tag + ":update"); }
    void LateUpdate() override { g_calls.push_back(tag + ":late"); }
    void OnDisable() override { g_calls.push_back(tag + ":disable"); }
    void OnDestroy() override { g_calls.push_back(tag + ":destroy"); }
    void OnApplicationPause(bool paused) override { g_calls.push_back(tag + (paused ? ":pause" : ":resume")); }
    void OnApplicationQuit() override { g_calls.push_back(tag + ":quit"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        // The paused and quitting state is static, so a test that quits would otherwise affect the
        // next one.
        Application::Reset();
        world = std::make_unique<World>();
    }
    void TearDown() override
    {
        world.reset();
        Application::Reset();
    }
    std::unique_ptr<World> world;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(LifecycleTest, OrderFromCreationToDestruction)
{
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (Calls{"r:create", "r:enable"}));
    world->Step(0.016);
    EXPECT_EQ(g_calls, (Calls{"r:create", "r:enable", "r:start", "r:update", "r:late"}));
    g_calls.clear();
    // Only marks the object: disable and destroy are recorded by the step that follows, not by
    // this call.
    SceneObject::Destroy(o);
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    world->Step(0.016);
    EXPECT_EQ(g_calls, (Calls{"r:disable", "r:destroy"}));
    EXPECT_EQ(world->FindObject("o"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectDefersCreateUntilFirstActivation)
{
    SceneObject* parent = SceneObject::Create("p");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("c", parent);
    child->AddComponent<Recorder>();
    world->Step(0.016);
    EXPECT_TRUE(g_calls.empty());
    // Only the parent's flag changes, yet the child's component wakes. Create runs on this first
    // activation alone; the second one below brings just disable and enable.
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"r:create", "r:enable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"r:create", "r:enable", "r:disable", "r:enable"}));
}

TEST_F(LifecycleTest, DestroyingNeverCreatedComponentSkipsOnDestroy)
{
    SceneObject* o = SceneObject::Create("o");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    SceneObject::Destroy(o);
    world->Step(0.016);
    // Create and enable never ran, so there is no disable or destroy to match them.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, ConstructionScopeDefersUntilTheTreeIsComplete)
{
    {
        // Holds callbacks back until the closing brace, so no component is created while the tree
        // is half built. They then run object by object, the parent's create and enable before the
        // child's.
        World::ConstructionScope scope(*world);
        SceneObject* root = SceneObject::Create("root");
        root->AddComponent<Recorder>("a");
        SceneObject* child = SceneObject::Create("child", root);
        child->AddComponent<Recorder>("b");
        EXPECT_TRUE(g_calls.empty());
    }
    EXPECT_EQ(g_calls, (Calls{"a:create", "a:enable", "b:create", "b:enable"}));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables)
{
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->SetActive(false);
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>();
    g_calls.clear();
    // The object's own active flag is untouched; it is the inactive parent that makes it inactive,
    // and so its component is disabled.
    o->SetParent(hidden);
    EXPECT_EQ(g_calls, (Calls{"r:disable"}));
    EXPECT_EQ(o->GetPath(), "hidden/o");
}

TEST_F(LifecycleTest, ApplicationPauseResumeAndQuitReachActiveComponents)
{
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>();
    SceneObject* off = SceneObject::Create("off");
    off->AddComponent<Recorder>("off");
    off->SetActive(false);
    g_calls.clear();
    Application::SetPaused(true);
    // Only a change of state is passed on, so the repeated pause and the second Quit add no calls.
    // The component on the deactivated object hears nothing.
    Application::SetPaused(true);
    Application::SetPaused(false);
    Application::Quit();
    Application::Quit();
    EXPECT_EQ(g_calls, (Calls{"r:pause", "r:resume", "r:quit"}));
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(LifecycleTest, SceneChangeKeepsSurvivors)
{
    SceneObject* keep = SceneObject::Create("keep");
    keep->SetSurviveSceneChange(true);
    SceneObject::Create("drop");
    world->DestroyAllExceptSurvivors();
    // Objects are removed at the end of a frame, so a step must pass before the roots are counted.
    world->Step(0.016);
    ASSERT_EQ(world->GetRoots().size(), 1u);
    EXPECT_EQ(world->GetRoots()[0].get(), keep);
}

TEST_F(LifecycleTest, SiblingOrderAndFindByPath)
{
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = SceneObject::Create("a", root);
    SceneObject* b = SceneObject::Create("b", root);
    SceneObject* c = SceneObject::Create("c", b);
    // The children go from a, b to b, a, then back to a, b after the next move; the last move
    // leaves b where it already is.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    a->SetAsFirstSibling();
    b->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->GetChild(1), b);
    // Find follows a path of names from the object's own children, so "c" alone is not found from
    // the root. FindDeep looks further down the tree, and the world's paths start with the root's
    // name.
    EXPECT_EQ(root->Find("b/c"), c);
    EXPECT_EQ(root->Find("c"), nullptr);
    EXPECT_EQ(root->FindDeep("c"), c);
    EXPECT_EQ(world->FindObject("root/b/c"), c);
    EXPECT_EQ(world->FindObjectByName("c"), c);
    Log::Capture capture;
    // c lies below root by way of b, so this would close a loop; the call changes nothing and logs
    // one error.
    root->SetParent(c);
    EXPECT_EQ(root->GetParent(), nullptr) << "a cycle is refused";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(LifecycleTest, SetParentKeepsOrResetsWorldPose)
{
    SceneObject* parent = SceneObject::Create("p");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    SceneObject* o = SceneObject::Create("o");
    o->GetTransform().SetLocalPosition({10, 4, 0});
    // With true the world pose is kept, so the local one is recomputed. The offset from the parent
    // is (10,4) - (10,0) = (0,4); turned back by 90 degrees it is (4,0), and divided by the scale
    // of 2 it is (2,0). The local scale becomes 1 / 2 = 0.5.
    o->SetParent(parent, true);
    const Vector3 world = o->GetTransform().GetPosition();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 4, 1e-4);
    const Vector3 local = o->GetTransform().GetLocalPosition();
    EXPECT_NEAR(local.x, 2, 1e-4) << "(0,4) relative, rotated back by 90 and halved";
    EXPECT_NEAR(local.y, 0, 1e-4);
    EXPECT_NEAR(o->GetTransform().GetLocalScale().x, 0.5f, 1e-5);
    EXPECT_NEAR(o->GetTransform().GetEulerAngles().z, 0, 1e-4);
}
