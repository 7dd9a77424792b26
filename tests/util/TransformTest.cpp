/*
 * Checks that Util::Transform::SetParent moves a target under a new parent and resets its local
 * rotation and scale, whether the position is omitted, local or world. A table of cases runs
 * against a scaled, shifted parent, so local and world results differ. A second test detaches the
 * target by passing a null root.
 */
#include <gtest/gtest.h>

#include "AnimationHarness.h"
#include "util/Transform.h"

using namespace UtilTest;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

} // namespace

TEST(UtilTransform, SetParentResetsTheLocalPoseUnderTheNewParent)
{
    struct Case {
        const char* name;
        bool withPosition;
        bool isWorld;
        Vector3 position;
        // For the world position (1, 2, 0) this is the offset from the parent divided by its
        // scale: (1 - 10) / 2 = -4.5 and 2 / 2 = 1.
        Vector3 expectedLocal;
        // For the local position (1, 2, 0) this is 10 + 2 * 1 = 12 and 2 * 2 = 4.
        Vector3 expectedWorld;
    };
    // The new parent sits at (10, 0, 0) with scale 2.
    const Case cases[] = {
        {"local pose only", false, false, {}, {0, 0, 0}, {10, 0, 0}},
        {"local position", true, false, {1, 2, 0}, {1, 2, 0}, {12, 4, 0}},
        {"world position", true, true, {1, 2, 0}, {-4.5f, 1, 0}, {1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationHarness run;
        auto* root = SceneObject::Create("root");
        root->GetTransform().SetPosition({10, 0, 0});
        root->GetTransform().SetLocalScale({2, 2, 2});
        auto& target = run.Target();
        // An odd pose in all three parts, so anything left over from it shows up below.
        target.SetPosition({-3, 8, 1});
        target.SetLocalEulerAngles({10, 20, 30});
        target.SetLocalScale({0.5f, 3, 1});
        if (c.withPosition)
            Util::Transform::SetParent(target, &root->GetTransform(), c.isWorld, c.position);
        else
            Util::Transform::SetParent(target, &root->GetTransform());
        EXPECT_EQ(run.targetObject->GetParent(), root);
        ExpectNear(target.GetLocalPosition(), c.expectedLocal);
        ExpectNear(target.GetPosition(), c.expectedWorld);
        EXPECT_EQ(target.GetLocalEulerAngles(), Vector3::Zero());
        EXPECT_EQ(target.GetLocalScale(), Vector3::One());
    }
}

TEST(UtilTransform, NullRootMakesARootObject)
{
    AnimationHarness run;
    auto* parent = SceneObject::Create("parent");
    // Starts under a parent, so that the null root has something to undo.
    run.targetObject->SetParent(parent, false);
    Util::Transform::SetParent(run.Target(), nullptr, true, {4, 5, 6});
    EXPECT_EQ(run.targetObject->GetParent(), nullptr);
    EXPECT_EQ(run.Target().GetPosition(), (Vector3{4, 5, 6}));
}
