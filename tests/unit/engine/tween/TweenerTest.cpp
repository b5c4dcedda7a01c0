/*
 * Runs opacity fades frame by frame and checks how they end: on time, killed, or along with their
 * object. Each test starts a fade through Tween on the group built in SetUp, then steps the engine
 * with Frame and looks at the alpha and a completion counter. The frame counts rely on a frame
 * being about a sixtieth of a second.
 */
#include "../ui/UIFixture.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/OpacityGroup.h"

namespace {

class TweenerTest : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        group = Build(R"(<Object name="Notice"><OpacityGroup/></Object>)")
                    .GetComponent<engine::OpacityGroup>();
    }

    engine::OpacityGroup* group = nullptr;
};

TEST_F(TweenerTest, AFadeReachesItsValueOnTimeThenCompletes)
{
    int completed = 0;
    engine::Tween::Fade(*group, 0, 0.5f, [&] { ++completed; });
    EXPECT_TRUE(eng->GetHooks().animating());
    // The fade lasts 0.5 s, about 30 frames, so 15 frames leave it partway and the next 15 finish
    // it.
    for (int i = 0; i < 15; ++i)
        Frame();
    EXPECT_GT(group->Alpha(), 0);
    EXPECT_LT(group->Alpha(), 1);
    EXPECT_EQ(completed, 0);
    for (int i = 0; i < 15; ++i)
        Frame();
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(eng->GetHooks().animating());
    // One more frame shows that a finished fade does not call its completion again.
    Frame();
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenerTest, DestroyingTheObjectCancelsTheFadeWithoutCompleting)
{
    int completed = 0;
    engine::Tween::Fade(*group, 0, 0.5f, [&] { ++completed; });
    Frame();
    engine::GameObject::Destroy(&group->Object());
    // Sixty frames outlast the 0.5 s fade, so a tween that had survived the object would have
    // completed by now. The group pointer must not be used after the Destroy.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(eng->Service<engine::Tweener>().Active());
}

TEST_F(TweenerTest, KillStopsAFadeWhereItIs)
{
    int completed = 0;
    const int id = engine::Tween::Fade(*group, 0, 1, [&] { ++completed; });
    for (int i = 0; i < 30; ++i)
        Frame();
    // The alpha is read before Kill and compared after enough frames to have finished the
    // one-second fade, so neither a jump to the target nor further movement would pass.
    const float halfway = group->Alpha();
    engine::Tween::Kill(id);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_FLOAT_EQ(group->Alpha(), halfway);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenerTest, ACompletionMayDestroyItsOwnObject)
{
    engine::GameObject* object = &group->Object();
    // The completion destroys the object whose fade is just ending, so the tweener must cope with
    // that from inside its own callback. Ten frames are enough for 0.1 s, which takes about six.
    engine::Tween::Fade(*group, 0, 0.1f, [object] { engine::GameObject::Destroy(object); });
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(canvas->FindDescendant("Notice"), nullptr);
}

} // namespace
