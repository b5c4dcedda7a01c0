#include "UI/Guide/PanelGuide.h"

#include "System/ActorSystem/ActorSystem.h"
#include "System/Data.h"
#include "System/GameInProgress/GameInProgress.h"
#include "UI/Main/PanelMain.h"
#include "unit/UI/ScreenFixture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

using PanelGuideTest = ScreenFixture;

// What the store holds before the first game's report is read, and whether the guide
// then opens by itself in a run that opens it in a first game.
struct Store {
    const char* name;
    std::function<void()> fill;
    bool opens;
};

TEST_F(PanelGuideTest, OpensByItselfOnlyInAFirstGame)
{
    const Store stores[] = {
        {"a fresh store", [] {}, true},
        {"the guide finished or skipped", [] { Data::Set(PanelGuide::DoneKey, true); }, false},
        {"a done that is not a bool", [] { Data::Set(PanelGuide::DoneKey, int32_t{1}); }, true},
        {"a game scored", [] { Data::Set(Data::ScoredKey, int32_t{1}); }, false},
        {"a board kept from before the count",
         [] {
             auto actor = std::make_shared<Actor>();
             actor->Name = "老周";
             actor->Score = 9000;
             ActorSystem::Save(actor);
         },
         false},
    };
    gameSettings = {"guide=first-game"};
    for (const Store& store : stores) {
        SCOPED_TRACE(store.name);
        Restart();
        store.fill();
        PlayNewGame();
        DismissConfirms();
        Frame();
        EXPECT_EQ(Open<PanelGuide>() != nullptr, store.opens);
        Frame();
        if (Open<PanelGuide>()) Press<PanelGuide>("CloseButton");
        Frame();
        EXPECT_EQ(Open<PanelGuide>(), nullptr);
        // The data folder outlives a run: the next case starts from an empty store.
        GameInProgress::End();
        Data::Remove(PanelGuide::DoneKey);
        Data::Remove(Data::ScoredKey);
        ActorSystem::DeleteAll();
        Frame();
    }
}

// Scripts and bots (a run without the setting) meet the guide only when they ask for it.
TEST_F(PanelGuideTest, ARunWithoutTheSettingOpensItOnlyWhenAsked)
{
    PlayNewGame();
    DismissConfirms();
    Frame();
    Frame();
    EXPECT_EQ(Open<PanelGuide>(), nullptr);
    EXPECT_FALSE(PanelGuide::Done());
    PanelGuide::Ask();
    Frame();
    ASSERT_NE(Open<PanelGuide>(), nullptr);
}

// 跳过 at any of the steps ends the guide for good: the next game, and the next run, go
// without it.
TEST_F(PanelGuideTest, SkippedAtAnyStepItIsDoneForGood)
{
    gameSettings = {"guide=first-game"};
    for (int skipAt = 1; skipAt <= 5; ++skipAt) {
        SCOPED_TRACE("skipped at step " + std::to_string(skipAt));
        GameInProgress::End();
        Data::Remove(PanelGuide::DoneKey);
        Restart();
        PlayNewGame();
        DismissConfirms();
        Frame();
        ASSERT_NE(Open<PanelGuide>(), nullptr);
        Frame();
        for (int step = 1; step < skipAt; ++step)
            Press<PanelGuide>("OKButton");
        EXPECT_EQ(TextOf<PanelGuide>("Step_Text"), std::to_string(skipAt) + "/5");
        Press<PanelGuide>("CloseButton");
        Frame();
        EXPECT_EQ(Open<PanelGuide>(), nullptr);
        EXPECT_TRUE(PanelGuide::Done());
        GameInProgress::End();
        Restart();
        PlayNewGame();
        DismissConfirms();
        Frame();
        Frame();
        EXPECT_EQ(Open<PanelGuide>(), nullptr);
    }
}

} // namespace
