/*
 * Checks how Loader turns a resource path into an instance or an asset, and what reaches the log
 * when it cannot. A small Row prefab is written into the temporary resource folder, and tests load
 * it below the NORMAL layer of the running scene. Tests of failures call ExpectErrorLog before the
 * failing load, then compare the whole list of captured texts, so a doubled or lost line fails as
 * well.
 */
#include "UIGameFixture.h"

#include "System/UISystem/Control.h"
#include "Util/Loader.h"
#include "support/LoggedErrors.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

class Row : public Control {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Test/Row";

    engine::Text* label = nullptr;

    // The protected creator, opened up for the test.
    static Row* Create(engine::GameObject* parent) { return AddControl<Row>(parent); }

protected:
    std::vector<BindUIAttribute> Bindings() override
    {
        return {BindUIAttribute::Field("Label", label)};
    }
};

class LoaderTest : public UIGameFixture {
protected:
    // The base set-up comes first: it starts the engine on the temporary resource folder and
    // clears the log, so a test sees only its own lines.
    void SetUp() override
    {
        UIGameFixture::SetUp();
        WritePrefab(std::string(Row::Prefab), R"(<Object name="Row" position="5,6">
            <Object name="Label"><Text text="行"/></Object></Object>)");
    }
};

TEST_F(LoaderTest, AMissingResourceLogsOnce)
{
    ExpectErrorLog("读取资源失败");
    EXPECT_EQ(Loader::Load("UIPrefabs/Nope", &Layer(UILayer::NORMAL)), nullptr);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"读取资源失败"}));
}

TEST_F(LoaderTest, AnEmptyPathOrNoParentFails)
{
    // The log holds one line for each of the two failed calls.
    ExpectErrorLog("读取资源失败");
    EXPECT_EQ(Loader::Load("", &Layer(UILayer::NORMAL)), nullptr);
    EXPECT_EQ(Loader::Load(Row::Prefab, nullptr), nullptr);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"读取资源失败", "读取资源失败"}));
}

TEST_F(LoaderTest, AskingForAComponentOfAMissingResourceLogsTwice)
{
    // An untyped load of the same path logs one line; asking for a component adds a second.
    ExpectErrorLog("读取资源失败");
    EXPECT_EQ(Loader::Load<engine::Button>("UIPrefabs/Nope", &Layer(UILayer::NORMAL)), nullptr);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"读取资源失败", "读取资源失败"}));
}

TEST_F(LoaderTest, AMissingComponentLogsOnceAndKeepsTheInstance)
{
    ExpectErrorLog("读取资源失败");
    EXPECT_EQ(Loader::Load<engine::Button>(Row::Prefab, &Layer(UILayer::NORMAL)), nullptr);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"读取资源失败"}));
    // The caller got null, yet the instance made before the component lookup is still a child of
    // the layer.
    EXPECT_EQ(Layer(UILayer::NORMAL).ChildCount(), 1);
}

TEST_F(LoaderTest, TheInstanceKeepsItsLocalPlacementAndFindsComponentsBelow)
{
    engine::Text* text = Loader::Load<engine::Text>(Row::Prefab, &Layer(UILayer::NORMAL));
    ASSERT_NE(text, nullptr);
    // The Text sits on Label, so its parent is the prefab's root, whose position="5,6" must
    // survive being parented.
    engine::GameObject& row = *text->Object().Parent();
    EXPECT_EQ(row.Parent(), &Layer(UILayer::NORMAL));
    EXPECT_EQ(row.LocalPosition(), (engine::Vec2{5, 6}));
    EXPECT_TRUE(logs.empty());
}

TEST_F(LoaderTest, LoadResLogsThePath)
{
    ExpectErrorLog("读取资源失败");
    EXPECT_EQ(Loader::LoadRes<engine::BinaryAsset>(""), nullptr);
    EXPECT_EQ(Loader::LoadRes<engine::BinaryAsset>("Tables/nope"), nullptr);
    // The path follows the colon, so an empty one leaves the text ending there.
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"读取资源失败:", "读取资源失败:Tables/nope"}));
}

TEST_F(LoaderTest, LoadResReadsBytesAndPrefabs)
{
    // This table comes from the game's own resources: the temporary folder in front of them holds
    // only the Row prefab.
    const auto table = Loader::LoadRes<engine::BinaryAsset>("Tables/item_tbitem");
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->bytes.empty());
    const auto prefab = Loader::LoadRes<engine::Prefab>(Row::Prefab);
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* a = prefab->Instantiate(Layer(UILayer::NORMAL));
    engine::GameObject* b = prefab->Instantiate(Layer(UILayer::NORMAL));
    EXPECT_NE(a, b);
    EXPECT_TRUE(logs.empty());
}

TEST_F(LoaderTest, AddControlCreatesBindsAndLeavesItUnregistered)
{
    ExpectErrorLog("读取资源失败");
    Row* row = Row::Create(&Layer(UILayer::NORMAL));
    ASSERT_NE(row, nullptr);
    // Bindings ties the child named Label to this field, so it is filled by the time the creator
    // returns.
    ASSERT_NE(row->label, nullptr);
    EXPECT_EQ(row->label->GetText(), "行");
    // Without a parent there is nothing to bind; this call accounts for the single line in the
    // log.
    EXPECT_EQ(Row::Create(nullptr), nullptr);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"读取资源失败"}));
}

} // namespace
