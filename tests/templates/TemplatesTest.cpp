/*
 * Checks how JSON layouts and scenes become object trees: names, transforms, bound fields, nested
 * templates, scene changes and the handling of bad input. Small component types record what the
 * loader gave them and when, and the fixture gives each test a new world, an empty template cache
 * and an error count of zero. A typical test builds a layout from the fixture folder, then
 * compares the tree, the logged text and the error count. Layouts are built at once, while a scene
 * request waits for World::Step. The count and the log add up within a test, so the tests that
 * loop over a table of layouts reset both for each row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

using namespace Engine;

namespace {

// The default text shows when a property was never applied, and sawType records whether the reader
// was handed the "type" member that belongs to the loader.
struct TestLabel : Component {
    std::string text = "default";
    bool sawType = false;
};

// Has one binding to an object and one to a component. The second needs an object of that name
// that also carries a TestLabel, so it can fail in two ways.
struct TestPanel : Component {
    SceneObject* m_btnClose = nullptr;
    TestLabel* m_label = nullptr;
    bool boundBeforeCreate = false;
    void BindFields(FieldBinder& binder) override
    {
        binder.Bind("m_btnClose", m_btnClose);
        binder.Bind("m_label", m_label);
    }
    // Notes the state of the bindings at the moment of creation. Looking at the pointers after the
    // build would not show which came first.
    void OnCreate() override { boundBeforeCreate = m_btnClose != nullptr && m_label != nullptr; }
};

// Binds the nested template's object by the name the outer file gave it.
struct TestHolder : Component {
    SceneObject* Inner = nullptr;
    void BindFields(FieldBinder& binder) override { binder.Bind("Inner", Inner); }
};

// The registry outlives a single test while SetUp runs before each one, so the static flag limits
// registration to the first call.
void RegisterTestTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ComponentRegistry::Register<TestPanel>("TestPanel");
    ComponentRegistry::Register<TestHolder>("TestHolder");
    ComponentRegistry::Register<TestLabel>(
        "TestLabel", [](TestLabel& label, const nlohmann::json& props) {
            label.sawType = props.contains("type");
            // at() throws when "text" is absent and get() when it is not a string. In both cases
            // the assignment does not happen and the label keeps "default".
            label.text = props.at("text").get<std::string>();
        });
}

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestTypes();
        Resources::SetRoots({std::string(BALLPOUR_FIXTURES_DIR) + "/templates"});
        // Parsed files and the error count outlive a test, so both are cleared here; otherwise
        // results would depend on which tests ran before.
        Templates::ClearCache();
        Templates::ResetLoadErrorCount();
        world = std::make_unique<World>();
        world->SetFixedDeltaTime(0.1);
    }
    void TearDown() override { world.reset(); }

    std::unique_ptr<World> world;
    // Captures from the fixture's construction, before SetUp, and keeps its entries until Clear is
    // called.
    Log::Capture log;
};

TEST_F(TemplatesTest, RootIsNamedAfterTheTemplateAndTheTreeIsBuiltAsWritten)
{
    SceneObject* root = Templates::Instantiate("TplPanel");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "TplPanel");
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(root->GetTransform().GetLocalScale(), Vector3(2, 2, 1));

    SceneObject* close = root->Find("m_btnClose");
    ASSERT_NE(close, nullptr);
    // Find still returns an object that is switched off, so an inactive child can be looked up and
    // bound.
    EXPECT_FALSE(close->IsActiveSelf());
    EXPECT_EQ(close->GetTransform().GetLocalPosition(), Vector3(10, 20, 0));
    EXPECT_EQ(root->Find("Body")->GetTransform().GetLocalEulerAngles(), Vector3(0, 0, 90));
    EXPECT_EQ(root->Find("Body/m_label")->GetComponent<TestLabel>()->text, "Hello");
    EXPECT_FALSE(root->Find("Body/m_label")->GetComponent<TestLabel>()->sawType) << "readers get their own properties";
    EXPECT_EQ(Templates::GetLoadErrorCount(), 0);
}

TEST_F(TemplatesTest, FieldsAreBoundBeforeTheComponentsAreCreated)
{
    SceneObject* parent = SceneObject::Create("Holder");
    SceneObject* root = Templates::Instantiate("TplPanel", parent);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetParent(), parent);
    auto* panel = root->GetComponent<TestPanel>();
    ASSERT_NE(panel, nullptr);
    // Compared by address: the field must hold the very object in this tree, not merely one of the
    // same name.
    EXPECT_EQ(panel->m_btnClose, root->Find("m_btnClose"));
    EXPECT_EQ(panel->m_label, root->Find("Body/m_label")->GetComponent<TestLabel>());
    EXPECT_TRUE(panel->boundBeforeCreate);
}

TEST_F(TemplatesTest, EachBindingErrorIsLoggedWithTheLayoutAndCounted)
{
    struct Case {
        const char* layout;
        const char* logged;
    };
    // The two ways a component binding fails: no object has the name, or the object is there
    // without the component.
    const Case cases[] = {
        {"TplMissingBinding", "Layout TplMissingBinding: binding m_label in TplMissingBinding: no object of that name"},
        {"TplWrongComponent", "Layout TplWrongComponent: binding m_label in TplWrongComponent: the object lacks the component"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        Templates::ResetLoadErrorCount();
        log.Clear();
        SceneObject* root = Templates::Instantiate(c.layout);
        ASSERT_NE(root, nullptr) << "a binding error still builds the object";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_EQ(Templates::GetLoadErrorCount(), 1);
        // One failed binding does not stop the others: m_btnClose is still filled in, and the
        // count is 1.
        EXPECT_NE(root->GetComponent<TestPanel>()->m_btnClose, nullptr);
    }
}

TEST_F(TemplatesTest, FilesThatCannotBeUsedCreateNothingAndNameTheFile)
{
    struct Case {
        const char* layout;
        const char* logged;
    };
    // Text that does not parse, valid JSON that is not an object, a name without a file, and a
    // name that steps through a parent folder, which is reported like a missing file with its path
    // as given.
    const Case cases[] = {
        {"TplDamaged", "TplDamaged.json: [json.exception.parse_error"},
        {"TplNotObject", "TplNotObject.json: the file does not hold one JSON object"},
        {"TplNowhere", "Layout TplNowhere: no file layouts/TplNowhere.json in the asset folders"},
        {"../templates/layouts/TplPanel", "no file layouts/../templates/layouts/TplPanel.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        Templates::ResetLoadErrorCount();
        log.Clear();
        // Counted before the attempt, so a half-built root left in the world would show as a
        // difference.
        const std::size_t roots = world->GetRoots().size();
        EXPECT_EQ(Templates::Instantiate(c.layout), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_EQ(Templates::GetLoadErrorCount(), 1);
        EXPECT_EQ(world->GetRoots().size(), roots);
        // A second try reads the cache and reports again.
        EXPECT_EQ(Templates::Instantiate(c.layout), nullptr);
        EXPECT_EQ(Templates::GetLoadErrorCount(), 2);
    }
}

TEST_F(TemplatesTest, AnObjectWithAnUnknownComponentTypeIsLeftOutWithItsChildren)
{
    SceneObject* root = Templates::Instantiate("TplUnknownType");
    ASSERT_NE(root, nullptr);
    std::vector<std::string> names;
    for (const auto& child : root->GetChildren())
        names.push_back(child->GetName());
    // The siblings on both sides of the dropped object stay, in file order.
    EXPECT_EQ(names, (std::vector<std::string>{"Good", "AlsoGood"}));
    // Searches the whole world, not just this tree: the dropped object's child must not turn up
    // under another parent or as a root.
    EXPECT_EQ(world->FindObjectByName("Below"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
        "Layout TplUnknownType: object TplUnknownType/Strange: unknown component type \"NoSuchComponent\"; not created"));
    // Just one error for the whole branch; the child that went with its parent is not reported
    // separately.
    EXPECT_EQ(Templates::GetLoadErrorCount(), 1);
}

TEST_F(TemplatesTest, MalformedMembersAreReportedOnePerProblem)
{
    SceneObject* root = Templates::Instantiate("TplBadMembers");
    ASSERT_NE(root, nullptr);
    // A wrong position, a wrong active value or a component without a type costs the whole object.
    // An unknown member or a bad property costs only itself.
    EXPECT_EQ(root->Find("BadPosition"), nullptr);
    EXPECT_EQ(root->Find("BadActive"), nullptr);
    EXPECT_EQ(root->Find("NoType"), nullptr);
    ASSERT_NE(root->Find("Typo"), nullptr) << "an unknown member is reported, the object kept";
    ASSERT_NE(root->Find("Commented"), nullptr);
    SceneObject* badProperty = root->Find("BadProperty");
    ASSERT_NE(badProperty, nullptr);
    EXPECT_EQ(badProperty->GetComponent<TestLabel>()->text, "default");

    EXPECT_TRUE(log.Contains("object TplBadMembers/BadPosition: \"position\" is not [x, y] or [x, y, z]; not created"));
    EXPECT_TRUE(log.Contains("object TplBadMembers/BadActive: \"active\" is not true or false; not created"));
    EXPECT_TRUE(log.Contains("object TplBadMembers/Typo: unknown member \"colour\" ignored"));
    EXPECT_TRUE(log.Contains("object TplBadMembers/BadProperty: component TestLabel: bad property"));
    EXPECT_TRUE(log.Contains("object TplBadMembers/NoType: a component without a \"type\"; not created"));
    // An entry that is not an object has no name to report, so the path gives its number.
    EXPECT_TRUE(log.Contains("object TplBadMembers/#6: not a JSON object"));
    // Six problems, one message each: position, active, colour, the label's property, the missing
    // type and the entry that is no object. "Commented" adds none.
    EXPECT_EQ(Templates::GetLoadErrorCount(), 6);
}

TEST_F(TemplatesTest, NestedTemplatesBindAgainstTheirOwnRootAndTakeTheReferencesOverrides)
{
    SceneObject* root = Templates::Instantiate("TplNested");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Templates::GetLoadErrorCount(), 0);

    SceneObject* inner = root->Find("Inner");
    ASSERT_NE(inner, nullptr);
    // The reference sets the position and says nothing of the scale, so the scale stays at the (2,
    // 2, 1) that TplPanel gives its root.
    EXPECT_EQ(inner->GetTransform().GetLocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(inner->GetTransform().GetLocalScale(), Vector3(2, 2, 1)) << "the template's own values stay";
    EXPECT_FALSE(inner->IsActiveSelf());
    // The reference may also add components and children. They join those of the template, whose
    // Body/m_label is still there.
    EXPECT_EQ(inner->GetComponent<TestLabel>()->text, "added");
    EXPECT_NE(inner->Find("Extra"), nullptr);
    EXPECT_NE(inner->Find("Body/m_label"), nullptr);

    // The outer file has its own m_btnClose before Inner: the inner panel must not take it.
    auto* innerPanel = inner->GetComponent<TestPanel>();
    ASSERT_NE(innerPanel, nullptr);
    EXPECT_EQ(innerPanel->m_btnClose->GetParent(), inner);
    // The outer binding looks for the name given in the reference, so the rename must be in place
    // before the outer fields are bound.
    EXPECT_EQ(root->GetComponent<TestHolder>()->Inner, inner);

    // A reference without a name keeps the template's name.
    SceneObject* unnamed = root->Find("TplPanel");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_TRUE(unnamed->GetComponent<TestPanel>()->boundBeforeCreate);
    EXPECT_EQ(unnamed->GetComponent<TestPanel>()->m_btnClose->GetParent(), unnamed);
}

TEST_F(TemplatesTest, AFileWhoseRootIsATemplateExtendsItUnderItsOwnName)
{
    SceneObject* root = Templates::Instantiate("TplExtends");
    ASSERT_NE(root, nullptr);
    // At the root the file's own name wins over that of the template it extends, unlike a nested
    // reference without a name, which stays TplPanel.
    EXPECT_EQ(root->GetName(), "TplExtends");
    EXPECT_NE(root->Find("More"), nullptr);
    EXPECT_NE(root->Find("Body/m_label"), nullptr);
    EXPECT_TRUE(root->GetComponent<TestPanel>()->boundBeforeCreate);
    EXPECT_EQ(Templates::GetLoadErrorCount(), 0);
}

TEST_F(TemplatesTest, MissingAndCyclicTemplateReferencesAreReportedWithoutHanging)
{
    SceneObject* root = Templates::Instantiate("TplMissingTemplate");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->Find("Before"), nullptr);
    // Only the object that refers to the missing template is left out; its sibling and the root
    // are built.
    EXPECT_EQ(root->Find("Gone"), nullptr);
    EXPECT_TRUE(log.Contains("template TplNowhere: no file layouts/TplNowhere.json"));

    log.Clear();
    SceneObject* cycle = Templates::Instantiate("TplCycleA");
    // The chain is cut where TplCycleA comes up again inside TplCycleB, and what was built up to
    // there is returned.
    ASSERT_NE(cycle, nullptr);
    EXPECT_TRUE(log.Contains("template cycle TplCycleA -> TplCycleB -> TplCycleA"));
    // Clearing the log did not reset the count: it holds the missing template's error plus at
    // least one for the cycle.
    EXPECT_GE(Templates::GetLoadErrorCount(), 2);
}

TEST_F(TemplatesTest, InstantiatingTwiceGivesIndependentTrees)
{
    SceneObject* a = Templates::Instantiate("TplPanel");
    SceneObject* b = Templates::Instantiate("TplPanel");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    a->Find("Body/m_label")->GetComponent<TestLabel>()->text = "changed";
    EXPECT_EQ(b->Find("Body/m_label")->GetComponent<TestLabel>()->text, "Hello");
    // Each panel must point into its own tree; a binding shared between the copies would make one
    // panel act on the other's label.
    EXPECT_EQ(b->GetComponent<TestPanel>()->m_label, b->Find("Body/m_label")->GetComponent<TestLabel>());
}

TEST_F(TemplatesTest, InstantiateJsonBuildsFromMemory)
{
    // The node has no name of its own, so the root takes the second argument. Binding works as it
    // does for a file: the panel finds its fields among the children given here.
    const auto node = nlohmann::json::parse(R"({ "children": [ { "name": "m_btnClose" },
        { "name": "m_label", "components": [ { "type": "TestLabel", "text": "mem" } ] } ],
        "components": [ { "type": "TestPanel" } ] })");
    SceneObject* root = Templates::InstantiateJson(node, "FromCode");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "FromCode");
    EXPECT_EQ(root->GetComponent<TestPanel>()->m_label->text, "mem");
}

TEST_F(TemplatesTest, LoadingASceneReplacesEveryRootNotKeptAtTheEndOfTheFrame)
{
    SceneObject* old = SceneObject::Create("OldScene");
    SceneObject* keep = SceneObject::Create("Keep");
    // Marks this root to outlive the change; OldScene lacks the mark and must go.
    keep->SetSurviveSceneChange(true);
    SceneObject* loaded = nullptr;
    int calls = 0;
    Templates::LoadScene("TplScene", [&](SceneObject* root) {
        loaded = root;
        ++calls;
    });
    EXPECT_TRUE(Templates::IsSceneLoading());
    EXPECT_EQ(world->FindObject("OldScene"), old) << "nothing changes before the end of the frame";

    // The step carries out the request: roots without the mark go, the new scene is built, and the
    // callback gets its root.
    world->Step(0.1);
    EXPECT_FALSE(Templates::IsSceneLoading());
    EXPECT_EQ(calls, 1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), "TplScene");
    EXPECT_EQ(Templates::GetActiveSceneName(), "TplScene");
    EXPECT_EQ(world->FindObject("OldScene"), nullptr);
    EXPECT_EQ(world->FindObject("Keep"), keep);
    // The path leads through a layout nested in the scene, so references are resolved in scene
    // files too.
    EXPECT_NE(world->FindObject("TplScene/Canvas/TplPanel/Body/m_label"), nullptr);
    EXPECT_EQ(Templates::GetLoadErrorCount(), 0);
}

TEST_F(TemplatesTest, TheLastSceneRequestOfAFrameWins)
{
    std::vector<std::string> loaded;
    // A later request replaces this one completely. The scene is never tried and its callback
    // never runs, not even with null, so "broken" must not appear in the list.
    Templates::LoadScene("TplBrokenScene", [&](SceneObject*) { loaded.push_back("broken"); });
    Templates::LoadScene("TplScene", [&](SceneObject* root) { loaded.push_back(root ? root->GetName() : "null"); });
    world->Step(0.1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"TplScene"}));
}

TEST_F(TemplatesTest, ASceneThatCannotBeReadKeepsTheCurrentScene)
{
    for (const char* scene : {"TplBrokenScene", "TplNoSuchScene"}) {
        SCOPED_TRACE(scene);
        SceneObject* current = SceneObject::Create("Current");
        bool called = false;
        // Starts as a non-null object, so that a null passed by the callback can be told from a
        // result that was never set.
        SceneObject* result = current;
        Templates::LoadScene(scene, [&](SceneObject* root) {
            called = true;
            result = root;
        });
        world->Step(0.1);
        EXPECT_TRUE(called);
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(world->FindObject("Current"), current);
        // The log is not cleared between the two scenes; the scene's name in the text keeps their
        // messages apart.
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Scene ") + scene + ": "));
        // Both rounds use the name "Current", so this object must be gone before the next round
        // looks that name up. The extra step lets the destruction finish.
        SceneObject::Destroy(current);
        world->Step(0.1);
    }
}

} // namespace
