/*
 * Builds object trees from XML text and checks the objects, component fields and references that
 * come out, or the error that is thrown instead. A Probe component registered here offers one
 * field of each kind to be parsed. The later tests write prefab files into a folder of their own,
 * make it the only resource root, and then build objects on those prefabs or load and copy them.
 * Refused input is checked for its message and, in several tests, for leaving no objects behind.
 */
#include "engine/resources/ObjectBuilder.h"

#include "engine/resources/Assets.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

#include "unit/TestDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Carries a number, a fraction, a flag, a text, a colour, a reference to an object and one to a
// component, so one element can exercise each conversion.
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

    // Notes whether the reference was already filled in when Awake ran; a component may want to
    // use its references there.
    void Awake() override { awakeSawTarget = target != nullptr; }
};

// The names given here are the attribute names the XML may use. Another one is refused, as "size"
// is below, and awakeSawTarget is left out because only Awake sets it.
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
    // GoogleTest makes a new fixture for each test, so each one gets an engine and a world of its
    // own.
    engine::Engine eng{{}};
};

TEST_F(ObjectBuilderTest, BuildsTreeWithTypedPropertiesAndReferences)
{
    // "A" refers to the id "b" before that object appears in the text, so references can be
    // resolved only once the later objects are known. The same id serves both fields: target gets
    // the object, peer gets the Probe on it.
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
    // Six hex digits leave the colour opaque; the decimal form checked below gives all four
    // channels itself.
    EXPECT_EQ(probe->tint, (engine::Color{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(probe->target, roots[1]);
    EXPECT_EQ(probe->peer, roots[1]->GetComponent<Probe>());
    EXPECT_EQ(roots[1]->GetComponent<Probe>()->tint, (engine::Color{1, 2, 3, 4}));
    EXPECT_EQ(roots[0]->LocalPosition(), (engine::Vec2{3, 4}));
    EXPECT_FALSE(roots[0]->Find("Hidden")->ActiveSelf());
    // The flag turns true only if target was set before Awake ran, so this checks the order of the
    // two steps.
    eng.GetWorld().Awaken(*roots[0]);
    EXPECT_TRUE(probe->awakeSawTarget);
}

TEST_F(ObjectBuilderTest, ErrorsNameTheFileAndLineAndLeaveNothingBehind)
{
    struct Case {
        const char* xml;
        // The start of the message, not all of it. The unclosed element gives only the file and
        // line, which leaves the wording after them free.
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
            // Reached only when the text was accepted, which is the failure here.
            ADD_FAILURE() << "accepted: " << c.xml;
        } catch (const engine::BuildError& e) {
            // rfind with position 0 looks only at the start, so the result is 0 exactly when the
            // message begins with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
    // Counted after a step and after all the cases, so a half-built "a" left over from any one of
    // them would show.
    eng.Step(0.1);
    EXPECT_EQ(eng.GetWorld().RootCount(), 0);
}

// Objects standing on a prefab, read from a resource folder of the test's own.
class PrefabOverlayTest : public ObjectBuilderTest {
protected:
    // Base is what the tests lay things over: a position, a Probe with a count and a label, a
    // child A with a Probe of its own, and an inactive B. Clearing the folder first keeps files
    // from an interrupted run out of the way.
    void SetUp() override
    {
        dir = TestDir("overlay");
        std::filesystem::remove_all(dir);
        // With this as the only root, the name "Looks/Base" means Looks/Base.xml in this folder.
        eng.GetResources().SetRoots({dir});
        Write("Looks/Base", R"(<Object name="Base" position="1,2">
  <Probe count="1" label="base"/>
  <Object name="A"><Probe count="2"/></Object>
  <Object name="B" active="false"/>
</Object>)");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Takes a prefab's name as the XML uses it and adds the extension. The stream is a temporary
    // that closes at the end of its statement, so the file is complete on return.
    void Write(const std::string& path, const std::string& xml)
    {
        const auto file = dir / (path + ".xml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << xml;
    }

    // Lists direct children only, in their order, so one comparison checks both which children
    // exist and where they stand.
    static std::vector<std::string> ChildNames(const engine::GameObject& object)
    {
        std::vector<std::string> names;
        for (int i = 0; i < object.ChildCount(); ++i)
            names.push_back(object.GetChild(i)->Name());
        return names;
    }

    std::filesystem::path dir;
};

// The overlay's attributes and components' properties win, the prefab's others stay, and
// new children keep the overlay's order around the ones it lays on.
TEST_F(PrefabOverlayTest, LaysTheElementOverThePrefabsTree)
{
    const auto roots = engine::BuildObjects(eng.GetWorld(), R"(
<Object name="Top" prefab="Looks/Base">
  <Object name="First"/>
  <Probe label="top"/>
  <Object name="A"><Probe ratio="0.5"/></Object>
  <Object name="Last"/>
</Object>)",
                                            nullptr, "test.xml");
    ASSERT_EQ(roots.size(), 1u);
    const engine::GameObject& top = *roots[0];
    EXPECT_EQ(top.Name(), "Top");
    // The overlay gives no position, so the prefab's stays, while the name it does give replaces
    // "Base".
    EXPECT_EQ(top.LocalPosition(), (engine::Vec2{1, 2}));
    const Probe* probe = top.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // The count comes from the prefab and the label from the overlay, both on one Probe: a
    // component of the same type is merged into and not added beside it.
    EXPECT_EQ(probe->count, 1);
    EXPECT_EQ(probe->label, "top");
    // A is matched by name and keeps its place. First stood before A in the overlay and stays
    // before it, B comes along unmentioned, and Last ends up after both.
    EXPECT_EQ(ChildNames(top), (std::vector<std::string>{"First", "A", "B", "Last"}));
    const Probe* inner = top.Find("A")->GetComponent<Probe>();
    EXPECT_EQ(inner->count, 2);
    EXPECT_EQ(inner->ratio, 0.5f);
    EXPECT_FALSE(top.Find("B")->ActiveSelf());
}

// A prefab may stand on another; one that stands on itself, or is missing, is refused.
TEST_F(PrefabOverlayTest, PrefabsNestAndLoopsOrGapsAreRefused)
{
    Write("Looks/Middle",
          R"(<Object name="Middle" prefab="Looks/Base"><Object name="M"/></Object>)");
    Write("Looks/Loop", R"(<Object name="Loop" prefab="Looks/Loop"/>)");
    const auto roots = engine::BuildObjects(
        eng.GetWorld(), R"(<Object name="Top" prefab="Looks/Middle"/>)", nullptr, "test.xml");
    // Middle's own child M follows the A and B it takes from Base, and Top receives all three
    // through Middle.
    EXPECT_EQ(ChildNames(*roots.at(0)), (std::vector<std::string>{"A", "B", "M"}));
    for (const auto& [xml, expected] :
         {std::pair{"<Object prefab='Looks/Loop'/>", "prefabs stand on each other too deep"},
          std::pair{"<Object prefab='Looks/Nope'/>", "no prefab 'Looks/Nope'"}}) {
        try {
            engine::BuildObjects(eng.GetWorld(), xml, nullptr, "bad.xml");
            ADD_FAILURE() << "accepted: " << xml;
        } catch (const engine::BuildError& e) {
            // Unlike the prefix check for plain files, this accepts the text anywhere in the
            // message.
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

// A prefab is read once a run: later copies are built from what was read, even with its
// files gone, until the resource roots change.
TEST_F(PrefabOverlayTest, APrefabIsReadOnceAndCopiedFromWhatWasRead)
{
    // Card holds a second prefab inside it, so a copy made later needs what was read from both
    // files.
    Write("Looks/Card",
          R"(<Object name="Card"><Object name="Face" prefab="Looks/Base"/></Object>)");
    engine::GameObject& holder = eng.GetWorld().CreateObject("Holder");
    const auto first = engine::LoadAsset<engine::Prefab>("Looks/Card");
    ASSERT_NE(first, nullptr);
    // This copy has to be made before the files are removed, because building it is what needs
    // Base as well as Card.
    ASSERT_NE(first->Instantiate(holder), nullptr);
    std::filesystem::remove(dir / "Looks/Card.xml");
    std::filesystem::remove(dir / "Looks/Base.xml");

    const auto again = engine::LoadAsset<engine::Prefab>("Looks/Card");
    ASSERT_NE(again, nullptr);
    engine::GameObject* copy = again->Instantiate(holder);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->Find("Face"), nullptr);
    EXPECT_EQ(ChildNames(*copy->Find("Face")), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(copy->Find("Face")->GetComponent<Probe>()->label, "base");
    // Both copies hang under the holder, so the second was a new object and not the first handed
    // out again.
    EXPECT_EQ(holder.ChildCount(), 2);

    // The new root holds no such file. A null result therefore shows that what was read under the
    // old root is no longer used.
    eng.GetResources().SetRoots({dir / "elsewhere"});
    EXPECT_EQ(engine::LoadAsset<engine::Prefab>("Looks/Card"), nullptr);
}

// A prefab that cannot be built says why at every copy asked for, and gives none.
TEST_F(PrefabOverlayTest, ABrokenPrefabGivesNoCopyEachTime)
{
    Write("Looks/Broken", R"(<Object name="Broken"><Object prefab="Looks/Nope"/></Object>)");
    engine::GameObject& holder = eng.GetWorld().CreateObject("Holder");
    for (int i = 0; i < 2; ++i) {
        // Loading succeeds although the inner prefab does not exist; the failure shows only when a
        // copy is asked for.
        const auto prefab = engine::LoadAsset<engine::Prefab>("Looks/Broken");
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->Instantiate(holder), nullptr);
    }
    // The outer object could have been made before the inner one failed, so this checks that no
    // part of it stays under the holder.
    EXPECT_EQ(holder.ChildCount(), 0);
}

// The file's limits hold for what its prefabs build: one holding an object that stands on
// itself, and ten objects on ten objects on ten..., are refused, not followed to the end.
TEST_F(PrefabOverlayTest, PrefabsThatMultiplyOrHoldThemselvesAreRefused)
{
    // The loop is in a child here, not in the root's own prefab as in Looks/Loop, so each round
    // adds a level of objects and the nesting limit is the one that stops it.
    Write("Looks/Self", R"(<Object name="Self"><Object prefab="Looks/Self"/></Object>)");
    Write("Looks/Fan0", R"(<Object name="Leaf"><Probe/></Object>)");
    // Each level holds ten of the level below. Fan2 builds 1 + 10 + 100 = 111 objects and Fan5
    // builds 111111, though no file has more than ten children and the nesting stays shallow.
    for (int level = 1; level <= 5; ++level) {
        std::string xml = "<Object name=\"Fan\">";
        for (int i = 0; i < 10; ++i)
            xml += "<Object prefab=\"Looks/Fan" + std::to_string(level - 1) + "\"/>";
        Write("Looks/Fan" + std::to_string(level), xml + "</Object>");
    }
    for (const auto& [xml, expected] :
         {std::pair{"<Object prefab='Looks/Self'/>", "objects nest deeper than"},
          std::pair{"<Object prefab='Looks/Fan5'/>", "builds more than"}}) {
        try {
            engine::BuildObjects(eng.GetWorld(), xml, nullptr, "bad.xml");
            ADD_FAILURE() << "accepted: " << xml;
        } catch (const engine::BuildError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
    // The same construction at a modest size is accepted, so it is the total that is refused and
    // not the repeated use of a prefab.
    const auto roots =
        engine::BuildObjects(eng.GetWorld(), "<Object prefab='Looks/Fan2'/>", nullptr, "ok.xml");
    EXPECT_EQ(roots.at(0)->ChildCount(), 10);
}

} // namespace
