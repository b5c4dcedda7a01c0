/*
 * Checks how a Scope tree names its nodes and delivers events. Fire runs a scope's plain
 * listeners, then its once listeners, then does the same for its children. Several tests change
 * the tree or the listeners from inside a listener, to pin down when each list is settled.
 * Listeners append to the shared calls log, whose order and content are then compared.
 */
#include "System/Scope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Each test works on a fresh tree of its own, under a uniquely named child of Main.
class ScopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = Scope::Main()->AddChild(
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // Main outlives the test, and the listeners hold references into this fixture, so the tree
    // must not stay attached.
    void TearDown() override { root->Delete(); }

    void Fire(const std::string& e) { root->Fire(e, EmptyArgs); }

    std::shared_ptr<Scope> root;
    std::vector<std::string> calls;
};

TEST_F(ScopeTest, PathsJoinNamesWithDots)
{
    auto child = root->AddChild("ui")->AddChild("UIPrefabs/Main/PanelMain");
    // The slashes stay part of one name; dots alone separate scopes.
    EXPECT_EQ(child->Path(), root->Path() + ".ui.UIPrefabs/Main/PanelMain");
    EXPECT_EQ(Scope::Main()->Path(), "main");
}

TEST_F(ScopeTest, DeliveryIsPreOrderPlainThenOnceThenChildren)
{
    auto a = root->AddChild("a");
    auto b = a->AddChild("b");
    b->Listen("E", [&](const Args&) { calls.push_back("b"); });
    // Registered before the plain listener yet expected after it: the kind decides, not the order
    // of registration.
    a->ListenOnce("E", [&](const Args&) {
        calls.push_back("a-once");
        return false;
    });
    a->Listen("E", [&](const Args&) { calls.push_back("a"); });
    root->Listen("Other", [&](const Args&) { calls.push_back("other"); });
    Fire("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a-once", "b"}));
}

TEST_F(ScopeTest, EventNobodyHearsDoesNothing)
{
    // Event names are case-sensitive.
    root->Listen("e", [&](const Args&) { calls.push_back("lower"); });
    Fire("E");
    EXPECT_TRUE(calls.empty());
}

TEST_F(ScopeTest, SameListenerTwiceRunsTwice)
{
    auto listener = [&](const Args&) { calls.push_back("x"); };
    root->Listen("E", listener);
    root->Listen("E", listener);
    Fire("E");
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ScopeTest, OnceListenerStaysUntilItReturnsTrue)
{
    int runs = 0;
    // Returns true on its second run, which removes it before the third Fire.
    root->ListenOnce("E", [&](const Args&) { return ++runs == 2; });
    Fire("E");
    Fire("E");
    Fire("E");
    EXPECT_EQ(runs, 2);
}

TEST_F(ScopeTest, OnceListenerAddedByPlainListenerRunsInSameDelivery)
{
    // The once listeners are collected after the plain ones have run, so one added here is still
    // in time.
    root->Listen("E", [&](const Args&) {
        calls.push_back("plain");
        root->ListenOnce("E", [&](const Args&) {
            calls.push_back("once");
            return true;
        });
    });
    Fire("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "once"}));
}

TEST_F(ScopeTest, OnceListenerAddedByOnceListenerWaitsForNextDelivery)
{
    root->ListenOnce("E", [&](const Args&) {
        calls.push_back("first");
        // The once listeners of this delivery are already settled, so this one has to wait.
        root->ListenOnce("E", [&](const Args&) {
            calls.push_back("second");
            return true;
        });
        return true;
    });
    Fire("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    Fire("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ScopeTest, ChildAddedByListenerReceivesTheEventButNotOneAddedDuringChildVisit)
{
    // Runs before the children are collected, so early is among them.
    root->Listen("E", [&](const Args&) {
        root->AddChild("early")->Listen("E", [&](const Args&) { calls.push_back("early"); });
    });
    auto first = root->AddChild("a");
    first->Listen("E", [&](const Args&) {
        // The children are settled by now. The name sorts after a, so a walk over the live
        // children in name order would reach it and fail the test.
        root->AddChild("z-late")->Listen("E", [&](const Args&) { calls.push_back("late"); });
    });
    Fire("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"early"}));
}

TEST_F(ScopeTest, SiblingDeletedDuringChildVisitStillReceivesTheEvent)
{
    auto a = root->AddChild("a");
    auto b = root->AddChild("b");
    // Deletes b before its turn; this delivery still visits the children it collected, and the
    // next one no longer finds b.
    a->Listen("E", [&](const Args&) { b->Delete(); });
    b->Listen("E", [&](const Args&) { calls.push_back("b"); });
    Fire("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    calls.clear();
    Fire("E");
    EXPECT_TRUE(calls.empty());
}

TEST_F(ScopeTest, AddChildReturnsExistingScopeUntilDeleted)
{
    auto a = root->AddChild("a");
    a->Listen("E", [&](const Args&) { calls.push_back("old"); });
    EXPECT_EQ(root->AddChild("a"), a);
    a->Delete();
    auto fresh = root->AddChild("a");
    EXPECT_NE(fresh, a);
    Fire("E");
    EXPECT_TRUE(calls.empty());
    // Deleting the old scope again must not detach its successor.
    a->Delete();
    fresh->Listen("E", [&](const Args&) { calls.push_back("fresh"); });
    Fire("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"fresh"}));
}

TEST_F(ScopeTest, FailingListenerEndsDeliveryAndFailingOnceListenerStays)
{
    int onceRuns = 0;
    root->ListenOnce("E", [&](const Args&) -> bool {
        ++onceRuns;
        // The exception leaves Fire before the child is reached. The listener has not returned
        // true, so it stays and runs again on the second Fire.
        throw std::runtime_error("boom");
    });
    root->AddChild("c")->Listen("E", [&](const Args&) { calls.push_back("child"); });
    EXPECT_THROW(Fire("E"), std::runtime_error);
    EXPECT_THROW(Fire("E"), std::runtime_error);
    EXPECT_EQ(onceRuns, 2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ScopeTest, ArgumentsReachListenersAsTheSameArray)
{
    const Args args{std::string("hello"), 3};
    const Args* seen = nullptr;
    // Keeps the address, to show that a scope two levels down gets the caller's own array and not
    // a copy.
    root->AddChild("x")->AddChild("y")->Listen("E", [&](const Args& a) { seen = &a; });
    root->Fire("E", args);
    EXPECT_EQ(seen, &args);
}

} // namespace
