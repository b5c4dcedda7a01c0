#include "engine/resources/ObjectBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

class Probe : public engine::Component {
public:
    int32_t count = 0;
    float ratio = 0;
    bool flag = false;
    std::string label;
    engine::Color tint;
    engine::GameObject* target = nullptr;
    Probe* peer = nullptr;
    bool awakeSawTarget = false;

    void Awake() override { awakeSawTarget = target != nullptr; }
};

ENGINE_REGISTER_COMPONENT(Probe, [](auto& t) {
    t.Field("count", &Probe::count)
        .Field("ratio", &Probe::ratio)
        .Field("flag", &Probe::flag)
        .Field("label", &Probe::label)
        .Field("tint", &Probe::tint)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer);
});

class ObjectBuilderTest : public ::testing::Test {
protected:
    engine::Engine eng{{}};
};

TEST_F(ObjectBuilderTest, BuildsTreeWithTypedPropertiesAndReferences)
{
    const auto roots = engine::BuildObjects(eng.GetWorld(), R"(
<Scene>
  <Object name="A" position="3,4">
    <Probe count="-7" ratio="0.5" flag="true" label="四十天" tint="#102030" target="b" peer="b"/>
    <Object name="Hidden" active="false"/>
  </Object>
  <Object name="B" id="b"><Probe tint="1,2,3,4"/></Object>
</Scene>)",
                                            nullptr, "test.xml");
    ASSERT_EQ(roots.size(), 2u);
    auto* probe = roots[0]->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, -7);
    EXPECT_EQ(probe->ratio, 0.5f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->label, "四十天");
    EXPECT_EQ(probe->tint, (engine::Color{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(probe->target, roots[1]);
    EXPECT_EQ(probe->peer, roots[1]->GetComponent<Probe>());
    EXPECT_EQ(roots[1]->GetComponent<Probe>()->tint, (engine::Color{1, 2, 3, 4}));
    EXPECT_EQ(roots[0]->LocalPosition(), (engine::Vec2{3, 4}));
    EXPECT_FALSE(roots[0]->Find("Hidden")->ActiveSelf());
    eng.GetWorld().Awaken(*roots[0]);
    EXPECT_TRUE(probe->awakeSawTarget);
}

TEST_F(ObjectBuilderTest, ErrorsNameTheFileAndLineAndLeaveNothingBehind)
{
    struct Case {
        const char* xml;
        const char* expected;
    };
    const Case cases[] = {
        {"<Object name='a'>\n<Nope/></Object>", "bad.xml:2: unknown component type 'Nope'"},
        {"<Object name='a'>\n\n<Probe count='x'/></Object>",
         "bad.xml:3: Probe.count: not an integer: 'x'"},
        {"<Object name='a'>\n<Probe size='1'/></Object>",
         "bad.xml:2: Probe has no property 'size'"},
        {"<Object name='a'>\n<Probe target='nowhere'/></Object>",
         "bad.xml:2: target: no object with id 'nowhere'"},
        {"<Object name='a'><Probe tint='#12'/></Object>",
         "bad.xml:1: Probe.tint: not a colour: '#12'"},
        {"<Object name='a'>", "bad.xml:1: "},
        {"<Thing/>", "bad.xml:1: expected <Scene> or <Object>, found <Thing>"},
    };
    for (const Case& c : cases) {
        try {
            engine::BuildObjects(eng.GetWorld(), c.xml, nullptr, "bad.xml");
            ADD_FAILURE() << "accepted: " << c.xml;
        } catch (const engine::BuildError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
    eng.Step(0.1);
    EXPECT_EQ(eng.GetWorld().RootCount(), 0);
}

} // namespace
