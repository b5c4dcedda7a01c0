/*
 * Checks the two ways an event reaches a scope's listeners: Fire calls them before it returns,
 * while Post keeps the event until the engine's next Step. The fixture builds an engine with an
 * Eventer in its world and hangs a scope below the main one. Listeners write into `calls`, so one
 * comparison shows both the order and the number of deliveries.
 */
#include "System/Eventer.h"

#include "System/Scope.h"
#include "support/LoggedErrors.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class EventerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures `this`, so TearDown has to put the previous one back before the
        // fixture is destroyed.
        previousSink = engine::SetLogSink(
            [this](engine::LogSeverity, std::string_view m) { logged.emplace_back(m); });
        auto& object = eng.GetWorld().CreateObject("Eventer");
        object.AddComponent<Eventer>();
        eng.GetWorld().Awaken(object);
        scope = Scope::Main()->AddChild("system")->AddChild("ui")->AddChild("EventerTest");
    }
    void TearDown() override
    {
        // The scope hangs from the static main scope. Left there, it would keep listeners that
        // refer to locals of a finished test.
        scope->Delete();
        engine::SetLogSink(previousSink);
    }

    engine::Engine eng{{}};
    std::shared_ptr<Scope> scope;
    std::vector<std::string> calls;
    std::vector<std::string> logged;
    engine::LogSink previousSink;
};

TEST_F(EventerTest, FireReachesAPanelScopeFourLevelsDown)
{
    scope->Listen("RefreshInfo", [&](const Args&) { calls.push_back("info"); });
    Eventer::Fire("RefreshInfo", EmptyArgs);
    EXPECT_EQ(calls, (std::vector<std::string>{"info"}));
}

TEST_F(EventerTest, PostedEventArrivesNextFrameAfterAFiredOne)
{
    scope->Listen("A", [&](const Args&) { calls.push_back("posted"); });
    scope->Listen("B", [&](const Args&) { calls.push_back("fired"); });
    Eventer::Post("A", EmptyArgs);
    Eventer::Fire("B", EmptyArgs);
    // B was sent second but arrives first, since the posted A still waits for a step.
    EXPECT_EQ(calls, (std::vector<std::string>{"fired"}));
    eng.Step(engine::Time::FrameSeconds);
    EXPECT_EQ(calls, (std::vector<std::string>{"fired", "posted"}));
    eng.Step(engine::Time::FrameSeconds);
    // A delivered event has left the queue, so a further step adds nothing.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(EventerTest, FailedDeliveryIsRepeatedWholeNextFrame)
{
    ExpectErrorLog("Unhandled exception: listener failed");
    bool fail = true;
    scope->Listen("A", [&](const Args&) { calls.push_back("A"); });
    scope->Listen("B", [&](const Args&) {
        if (fail) throw std::runtime_error("listener failed");
        calls.push_back("B");
    });
    Eventer::Post("A", EmptyArgs);
    Eventer::Post("B", EmptyArgs);
    eng.Step(engine::Time::FrameSeconds);
    // A was delivered before B threw, and the exception ended in the log instead of leaving
    // Step().
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    ASSERT_EQ(logged.size(), 1u);
    fail = false;
    eng.Step(engine::Time::FrameSeconds);
    // The failed batch is kept whole, so A is heard twice although its own listener succeeded: a
    // listener to posted events must bear repetition.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "A", "B"}));
}

TEST_F(EventerTest, PostDuringDeliveryWaitsForTheNextFrame)
{
    scope->Listen("A", [&](const Args&) {
        calls.push_back("A");
        Eventer::Post("B", EmptyArgs);
    });
    scope->Listen("B", [&](const Args&) { calls.push_back("B"); });
    Eventer::Post("A", EmptyArgs);
    eng.Step(engine::Time::FrameSeconds);
    // B was posted while A's batch was running, so it joins the next batch and not the current
    // one.
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    eng.Step(engine::Time::FrameSeconds);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

} // namespace
