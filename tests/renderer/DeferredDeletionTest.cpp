// The renderer's deferred deletion: ids go at once elsewhere, objects only when DeletePending
// runs; destructors that report back while the helper deletes do not disturb it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "renderer/DeferredDeletion.h"

namespace {

struct Tracked;
std::vector<std::string> gDestroyed;
renderer::DeferredDeletion<Tracked>* gDeletion = nullptr;

// Reports back to the helper from its destructor, as textures and buffers do.
struct Tracked {
    explicit Tracked(const char* pName) : name(pName) {}
    ~Tracked() {
        gDestroyed.push_back(name);
        if (gDeletion)
            gDeletion->Forget(this);
    }
    std::string name;
    bool inUse = false;
};

class DeferredDeletionTest : public ::testing::Test {
protected:
    renderer::DeferredDeletion<Tracked> deletion;
    void SetUp() override {
        gDestroyed.clear();
        gDeletion = &deletion;
    }
    void TearDown() override {
        deletion.DeletePending();
        deletion.DeleteOwned();
        gDeletion = nullptr;
    }
};

}  // namespace

TEST_F(DeferredDeletionTest, DeletesOnlyAfterTheFrameAndOnlyWhatWasOwned) {
    Tracked* a = new Tracked("a");
    Tracked* b = new Tracked("b");
    Tracked foreign("foreign");  // made by someone else: not deletable by message
    deletion.Own(a);
    deletion.Own(b);
    EXPECT_TRUE(deletion.Owns(a));
    EXPECT_FALSE(deletion.Owns(&foreign));

    deletion.DeleteAfterFrame(a);
    deletion.DeleteAfterFrame(a);  // a second request changes nothing
    EXPECT_FALSE(deletion.Owns(a));  // a second delete message is refused by its owner
    EXPECT_TRUE(gDestroyed.empty());  // still reachable by this frame's work
    EXPECT_EQ(deletion.Pending().size(), 1u);

    deletion.DeletePending();
    EXPECT_EQ(gDestroyed, std::vector<std::string>{"a"});
    EXPECT_TRUE(deletion.Pending().empty());
    EXPECT_EQ(deletion.Owned(), std::vector<Tracked*>{b});
}

TEST_F(DeferredDeletionTest, KeptObjectsWaitForALaterRound) {
    Tracked* shared = new Tracked("shared");
    Tracked* plain = new Tracked("plain");
    shared->inUse = true;
    deletion.DeleteAfterFrame(shared);
    deletion.DeleteAfterFrame(plain);
    auto inUse = [](const Tracked* p) { return p->inUse; };
    deletion.DeletePending(inUse);
    EXPECT_EQ(gDestroyed, std::vector<std::string>{"plain"});
    EXPECT_EQ(deletion.Pending(), std::vector<Tracked*>{shared});
    shared->inUse = false;
    deletion.DeletePending(inUse);
    EXPECT_EQ(gDestroyed, (std::vector<std::string>{"plain", "shared"}));
}

TEST_F(DeferredDeletionTest, ObjectDestroyedElsewhereIsForgottenAndNeverDeletedTwice) {
    Tracked* early = new Tracked("early");
    Tracked* owned = new Tracked("owned");
    deletion.Own(owned);
    deletion.DeleteAfterFrame(early);
    delete early;  // destroyed by its other owner: its destructor forgets it
    EXPECT_TRUE(deletion.Pending().empty());
    deletion.DeletePending();
    EXPECT_EQ(gDestroyed, std::vector<std::string>{"early"});

    // At shutdown what is left owned goes, except what someone else still holds.
    Tracked* held = new Tracked("held");
    held->inUse = true;
    deletion.Own(held);
    deletion.DeleteOwned([](const Tracked* p) { return p->inUse; });
    EXPECT_EQ(gDestroyed, (std::vector<std::string>{"early", "owned"}));
    EXPECT_TRUE(deletion.Owned().empty());
    delete held;
}
