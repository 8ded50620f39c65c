/*
 * Checks which transforms are listed as changed after writes, reparenting and destruction. Each
 * test watches a transform, which makes its whole parent chain report, then writes to transforms
 * and compares what Take hands out. Taking empties the list, so every check sees only the writes
 * made since the previous take.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformChanges.h"

namespace zelvo::engine::test {
namespace {

class TransformChangesTest : public ::testing::Test {
protected:
    bool Listed(const Transform* t) const {
        const auto& list = changes.changed();
        return std::find(list.begin(), list.end(), t) != list.end();
    }
    // Reuses one vector for every call, so a test that takes twice relies on the old contents
    // being replaced, not appended to.
    std::vector<Transform*> Take() {
        changes.Take(taken);
        return taken;
    }

    // Initialisation follows declaration order: the scene, the changes reference and the
    // transforms all come from the engine, so it must stay first.
    Engine engine;
    Scene* scene = engine.CreateScene("test");
    TransformChanges& changes = engine.transformChanges();
    std::vector<Transform*> taken;
    Transform* root = scene->CreateObject("root")->transform();
    Transform* mid = scene->CreateObject("mid", root)->transform();
    Transform* leaf = scene->CreateObject("leaf", mid)->transform();
    Transform* other = scene->CreateObject("other")->transform();
};

// Every kind of write lists a watched transform; each is listed once until taken.
TEST_F(TransformChangesTest, EveryWriteToAWatchedChainIsListedOnce) {
    changes.Watch(leaf);
    EXPECT_TRUE(root->reportsChanges() && mid->reportsChanges() && leaf->reportsChanges());
    EXPECT_FALSE(other->reportsChanges());

    const std::vector<std::function<void()>> writes = {
        [&] {
            leaf->SetLocalPosition({1, 0, 0});
        },
        [&] { leaf->SetLocalRotation(math::Euler(0, 30, 0)); },
        [&] {
            leaf->SetLocalEulerAngles({0, 45, 0});
        },
        [&] {
            leaf->SetLocalScale({2, 2, 2});
        },
        [&] {
            leaf->SetPosition({0, 3, 0});
        },
        [&] { leaf->SetRotation(math::Euler(10, 0, 0)); },
        [&] {
            leaf->SetPositionAndRotation({1, 1, 1}, math::kIdentity);
        },
        [&] {
            leaf->Translate({0, 1, 0});
        },
        [&] {
            leaf->Rotate({0, 5, 0});
        },
        [&] {
            leaf->Rotate({0, 5, 0}, true);
        },
        [&] {
            leaf->LookAt({5, 0, 5});
        },
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        writes[i]();
        // The repeat must not add a second entry: two writes still give a list of exactly one
        // leaf.
        writes[i]();
        EXPECT_EQ(Take(), std::vector<Transform*>{leaf}) << "write " << i;
    }
    root->SetLocalPosition({0, 1, 0});
    other->SetLocalPosition({0, 1, 0});  // not watched
    // Only the written transform is listed; mid and leaf move with root but do not appear.
    EXPECT_EQ(Take(), std::vector<Transform*>{root});
    EXPECT_TRUE(Take().empty());
}

TEST_F(TransformChangesTest, ReparentingListsTheMovedTransformAndNewAncestorsReport) {
    changes.Watch(leaf);
    leaf->SetParent(other);
    EXPECT_TRUE(Listed(leaf));
    EXPECT_TRUE(other->reportsChanges());
    // Clears the leaf's entry from the reparenting, so the next take can hold only other.
    Take();
    other->SetLocalPosition({4, 0, 0});
    EXPECT_EQ(Take(), std::vector<Transform*>{other});
}

TEST_F(TransformChangesTest, DestroyedTransformsLeaveTheList) {
    changes.Watch(leaf);
    changes.Watch(other);
    leaf->SetLocalPosition({1, 0, 0});
    // Listed although only leaf was watched, because mid is its parent.
    mid->SetLocalPosition({1, 0, 0});
    other->SetLocalPosition({1, 0, 0});
    Destroy(mid->gameObject());  // takes the leaf with it
    // Destruction is carried out during the frame; the entry for other must survive it.
    engine.Frame();
    EXPECT_EQ(Take(), std::vector<Transform*>{other});
}

}  // namespace
}  // namespace zelvo::engine::test
