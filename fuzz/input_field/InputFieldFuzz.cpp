// Types arbitrary bytes into a one-line input field, as SDL or a script would hand them
// over, mixed with compositions, editing keys, selections and drawing. After every step:
// - the text is well-formed UTF-8 and no longer than the character limit;
// - the caret and the selection lie within the characters of the text;
// - an integer field holds only digits after at most one leading minus sign, unless the
//   program set its text;
// - nothing crashes, overflows or leaks.
#include "engine/core/Engine.h"
#include "engine/core/Utf8.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"
#include "engine/resources/ObjectBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Aborts instead of using assert, so the checks also hold in builds with NDEBUG, and libFuzzer
// records the abort as a crash with its input.
void Check(bool condition)
{
    if (!condition) std::abort();
}

// field is a plain pointer into the world that engine owns, so it is valid only as long as engine
// lives.
struct Bench {
    std::unique_ptr<engine::Engine> engine;
    engine::InputField* field = nullptr;
};

// Built on the first call and reused for each later input, so whatever an input leaves behind in
// the engine or the field carries over unless the entry point resets it.
Bench& TheBench()
{
    static Bench bench = [] {
        Bench made;
        const auto dir = std::filesystem::temp_directory_path() / "fortydays-fuzz-input-field";
        std::filesystem::create_directories(dir);
        made.engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, {}, 1});
        engine::GameObject& canvas = made.engine->GetWorld().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        made.engine->GetWorld().Awaken(canvas);
        auto tops = engine::BuildObjects(made.engine->GetWorld(),
                                         R"(<Object name="Field">
              <RectTransform sizeDelta="400,60"/><InputField/></Object>)",
                                         nullptr, "fuzz.xml");
        // The field joins the awakened canvas before it is awakened itself, so it wakes with its
        // parent in place.
        tops.front()->SetParent(&canvas, engine::Placement::KeepLocal);
        made.engine->GetWorld().Awaken(*tops.front());
        made.field = tops.front()->GetComponent<engine::InputField>();
        return made;
    }();
    return bench;
}

// The program's own SetText is not filtered by the content type; typing is.
bool textSet = false;

// Counts in code points, not bytes: "é1" takes three bytes but allows caret positions 0 to 2. The
// limit is checked even after SetText; only the digit rule is lifted then, for the rest of the
// input.
void CheckField(const engine::InputField& field)
{
    const std::string& text = field.GetText();
    Check(engine::Utf8::IsValid(text));
    Check(engine::Utf8::IsValid(field.Composition()));
    const auto chars = engine::SplitCodePoints(text);
    const int count = static_cast<int>(chars.size());
    Check(field.characterLimit <= 0 || count <= field.characterLimit);
    Check(field.SelectionStart() >= 0 && field.SelectionEnd() <= count);
    Check(field.Caret() >= 0 && field.Caret() <= count);
    if (field.contentType == engine::ContentType::IntegerNumber && !textSet) {
        for (size_t i = 0; i < chars.size(); ++i) {
            // The size test rules out multi-byte characters before the first byte is compared.
            // "-12" passes, while "1-2" aborts at index 1, since a minus sign counts only at index
            // 0.
            const bool digit = chars[i].size() == 1 && chars[i][0] >= '0' && chars[i][0] <= '9';
            Check(digit || (i == 0 && chars[i] == "-"));
        }
    }
}

// A key step picks its entry by a byte modulo the size, so reordering or adding keys changes what
// saved corpus inputs do.
constexpr std::array<engine::Key, 10> Keys = {
    engine::Key::Backspace, engine::Key::Delete, engine::Key::Left, engine::Key::Right,
    engine::Key::Home,      engine::Key::End,    engine::Key::A,    engine::Key::Return,
    engine::Key::Tab,       engine::Key::Escape};

// Reads one step from the bytes: an operation byte, then what it needs.
class Steps {
public:
    explicit Steps(std::string_view bytes) : bytes(bytes) {}
    bool Done() const { return at >= bytes.size(); }
    // Past the end it gives 0, so a step cut short by the end of the input still runs.
    uint8_t Byte() { return at < bytes.size() ? static_cast<uint8_t>(bytes[at++]) : 0; }
    std::string Piece()
    {
        // Length is 0 to 15: a byte of 35 asks for 3 bytes. substr shortens the piece at the end
        // of the input, and advancing by its real size keeps `at` within the bytes, where substr
        // cannot throw.
        const size_t length = Byte() % 16;
        const std::string piece(bytes.substr(at, length));
        at += piece.size();
        return piece;
    }

private:
    std::string_view bytes;
    size_t at = 0;
};

// The low three bits of the operation byte choose the step, with typing taking two of the eight
// values; a key step also reads bits 0x10 and 0x20.
void Step(engine::Engine& engine, engine::InputField& field, Steps& steps)
{
    const uint8_t op = steps.Byte();
    switch (op % 8) {
    case 0:
    case 1: engine.Dispatch(engine::TextInputEvent{steps.Piece()}); break;
    case 2: {
        std::string editing = steps.Piece();
        engine.Dispatch(engine::TextEditingEvent{std::move(editing), steps.Byte() % 8});
        break;
    }
    case 3: {
        const engine::Key key = Keys[steps.Byte() % Keys.size()];
        // Shift wins when both bits are set: 0x13 and 0x33 hold Shift, 0x23 holds Control, 0x03
        // nothing. The held key is released after the main one, so no modifier leaks into the next
        // step.
        const engine::Key held = op & 0x10   ? engine::Key::LeftShift
                                 : op & 0x20 ? engine::Key::LeftControl
                                             : engine::Key::Unknown;
        if (held != engine::Key::Unknown) engine.Dispatch(engine::KeyDownEvent{held});
        engine.Dispatch(engine::KeyDownEvent{key});
        engine.Dispatch(engine::KeyUpEvent{key});
        if (held != engine::Key::Unknown) engine.Dispatch(engine::KeyUpEvent{held});
        break;
    }
    case 4:
        field.SetText(steps.Piece());
        textSet = true;
        break;
    case 5: engine::EventSystem::Current().SetSelected(&field); break;
    case 6: {
        engine::DrawList frame;
        engine.Draw(frame);
        field.CaretRect();
        break;
    }
    default: engine.Step(1.0 / 60); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bench& bench = TheBench();
    engine::InputField& field = *bench.field;
    Steps steps(std::string_view(reinterpret_cast<const char*>(data), size));
    const uint8_t setup = steps.Byte();
    engine::EventSystem::Current().SetSelected(nullptr);
    // Bit 0x08 turns the limit on and the low three bits give it: 0x0B means 3 characters, while
    // 0x08 gives 0, which CheckField treats as no limit.
    field.characterLimit = setup & 0x08 ? setup % 8 : 0;
    field.contentType =
        setup & 0x80 ? engine::ContentType::IntegerNumber : engine::ContentType::Standard;
    field.SetTextWithoutNotify("");
    // Cleared only after the field is emptied, because empty text meets the integer rule whatever
    // the previous input left.
    textSet = false;
    engine::EventSystem::Current().SetSelected(&field);
    CheckField(field);
    while (!steps.Done()) {
        Step(*bench.engine, field, steps);
        CheckField(field);
    }
    return 0;
}
