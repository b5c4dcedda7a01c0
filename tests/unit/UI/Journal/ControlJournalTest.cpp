#include "UI/Journal/ControlJournal.h"

#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "unit/UI/ScreenFixture.h"

#include <string>

namespace {

// Rows made the way the journal makes them.
struct Rows : Control {
    using Control::AddControl;
};

class ControlJournalTest : public ScreenFixture {
protected:
    ControlJournal* Row(const std::string& text)
    {
        auto* row = Rows::AddControl<ControlJournal>(&Open<PanelTitle>()->Object());
        if (row) row->Init({3, "事件", text});
        return row;
    }

    static float Height(const engine::GameObject& object)
    {
        return object.GetComponent<engine::RectTransform>()->SizeDelta().y;
    }

    // The lines of the row's body as the output sets them in its box.
    float BodyNeeds(ControlJournal& row)
    {
        engine::GameObject* body = Util::FindName(&row.Object(), "Body_Text");
        auto* text = body->GetComponent<engine::TextBase>();
        engine::TextMetrics& metrics = eng->GetMetrics();
        const float size = metrics.Readable(text->fontSize);
        const float width = row.Object().GetComponent<engine::RectTransform>()->SizeDelta().x +
                            body->GetComponent<engine::RectTransform>()->SizeDelta().x;
        const auto lines =
            engine::WrapText(engine::ParseColorTags(text->ShownText(), text->color, text->richText),
                             size, width, metrics);
        return metrics.LineHeight(size) * static_cast<float>(lines.size());
    }
};

// A phone sets the text larger, and a long entry runs to more lines than the row is drawn
// for: the row grows to hold them, a short one keeps its height.
TEST_F(ControlJournalTest, ARowGrowsWithItsTextsLinesAtThePhonesFloor)
{
    eng->GetMetrics().SetSmallest(28, 24);
    const std::string longText(std::string("有人把你当成卖假货的，在街上把你打了一顿。") +
                               "健康减少五点，" +
                               "你只好去医院看看，又花了一笔钱，心里很不是滋味。");
    ControlJournal* shortRow = Row("健康减少五点。");
    ControlJournal* longRow = Row(longText);
    ASSERT_NE(shortRow, nullptr);
    ASSERT_NE(longRow, nullptr);
    const float drawnFor = Height(shortRow->Object());
    engine::GameObject* body = Util::FindName(&longRow->Object(), "Body_Text");
    EXPECT_GT(BodyNeeds(*longRow), 68);
    EXPECT_GE(Height(*body), BodyNeeds(*longRow));
    // The body keeps its place under the head; the row below it grows by as much.
    EXPECT_FLOAT_EQ(Height(longRow->Object()) - drawnFor, Height(*body) - 68);
    EXPECT_FLOAT_EQ(Height(*Util::FindName(&shortRow->Object(), "Body_Text")), 68);
}

} // namespace
