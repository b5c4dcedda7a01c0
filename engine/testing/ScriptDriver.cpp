/*
 * Plays a script against a running engine, one line after another, and stops at the first line
 * that fails. Run watches the log and hands the text to RunLines, which fills in the ${...} parts,
 * splits the line and passes it to Execute, where the argument count is checked and one handler is
 * called. Handlers report trouble by throwing CommandFailed, which RunLines turns into the failure
 * text with the line number. After a command that may have changed the screen, RunLines also
 * checks the texts on it for translation marks and for fit. Names that scripts read and the cache
 * of fitting texts live in the driver and carry over from one run to the next.
 */
#include "engine/testing/ScriptDriver.h"

#include "engine/core/LogWatch.h"
#include "engine/core/Portable.h"
#include "engine/render/ScreenshotRequests.h"

#include "engine/render/TextLayout.h"
#include "engine/testing/ScriptExpression.h"
#include "engine/testing/UIDump.h"
#include "engine/text/Localization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBase.h"
#include "engine/ui/UIDrawable.h"

#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

// Each step is a move followed by a frame: a drag by 50 units goes 5, 10 and so on to 50, and one
// more frame follows the release, 11 in all.
constexpr int DragSteps = 10;

// A command that failed; the message says what, the driver adds the line.
class CommandFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Marked noreturn so that functions such as TextAt and Pointable may end in a call to it without a
// return. RunLines catches the exception, so call it only from code that runs beneath Execute or
// the two screen checks.
[[noreturn]] void Fail(const std::string& what)
{
    throw CommandFailed(what);
}

// The '\r' matters: RunFile reads in binary and getline removes only the '\n', so a script with
// Windows line ends would otherwise keep a '\r' on its last word.
std::string Trim(std::string_view s)
{
    const size_t from = s.find_first_not_of(" \t\r");
    if (from == std::string_view::npos) return {};
    const size_t to = s.find_last_not_of(" \t\r");
    return std::string(s.substr(from, to - from + 1));
}

// A '#' starts a comment only after a blank, because a path may hold one as a child index:
// "Shop/#2 # buy" is cut at the second '#' and gives "Shop/#2".
std::string WithoutComment(const std::string& s)
{
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] == '#' && (s[i - 1] == ' ' || s[i - 1] == '\t')) return Trim(s.substr(0, i));
    return s;
}

// The last quote in the text closes it, so quotes inside survive and what follows is dropped: "a
// "b" c" followed by a remark gives a "b" c. A single opening quote with no partner is ordinary
// text and stays, and a bare pair gives an empty string.
std::string Unquote(const std::string& text)
{
    if (text.size() >= 2 && text.front() == '"') {
        const size_t close = text.rfind('"');
        if (close > 0) return text.substr(1, close - 1);
    }
    return text;
}

// The whole word has to be consumed, so "12px" is refused instead of passing as 12. The text in
// `what` completes the message "expected ..., found ...".
template <class T> T Number(const std::string& word, const char* what)
{
    T value{};
    const auto [end, error] = FromChars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        Fail(std::string("expected ") + what + ", found '" + word + "'");
    return value;
}

// Commands that look at the screen and change nothing on it, its layout included.
bool ReadsOnly(std::string_view command)
{
    // RunLines skips the screen checks after these commands. A command that runs frames or lays
    // out the screen must stay off the list, which is why await-text, dump and pick are missing
    // from it; otherwise what it changed would go unchecked until a later command.
    static const std::set<std::string_view> reading{
        "expect-text",     "expect-shown", "expect-open", "expect-closed", "expect-active",
        "expect-inactive", "expect-log",   "read",        "read-text"};
    return reading.count(command) > 0;
}

// Looks at the ancestors only, not at the object's own ScrollView. With nested scroll views the
// point must lie inside each of them, since one alone is enough to hide it.
bool InsideClips(const GameObject& object, Vec2 p)
{
    for (const GameObject* o = object.Parent(); o; o = o->Parent())
        if (o->GetComponent<ScrollView>() && !RectTransform::ScreenRect(*o).Contains(p))
            return false;
    return true;
}

} // namespace

// The engine and the output stream are kept as references and must outlive the driver; the host is
// moved into it.
ScriptDriver::ScriptDriver(Engine& engine, ScriptHost host, std::ostream& out)
    : engine(engine), host(std::move(host)), out(out)
{
}

bool ScriptDriver::RunFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        failure = "line 0: cannot read the script " + file.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Run(text.str());
}

bool ScriptDriver::Run(std::string_view script)
{
    // Only the log records start afresh here. The failure text of an earlier run is not cleared,
    // so Failure() has a meaning only after a run that returned false.
    expectedLogs.clear();
    unexpectedLog.clear();
    // The callback only records the line. RunLines looks at the record once the command has
    // finished, so that the error is reported with that command's number. The watch has to stay
    // alive until the last line has run.
    const LogWatch watch([this](LogSeverity severity, std::string_view line) {
        if (severity == LogSeverity::Error) Logged(line);
    });
    // A game that quits early counts as success here, so the declarations below are still checked
    // after it: a script that quits before its declared error came fails, with the line number of
    // the expect-log.
    if (!RunLines(script)) return false;
    // The errors a script declared must have come: a declaration that no longer matches
    // anything would let the next unexpected error through.
    for (const ExpectedLog& expected : expectedLogs)
        if (!expected.seen) {
            failure = "line " + std::to_string(expected.line) + ": no error line containing '" +
                      expected.text + "' was logged";
            return false;
        }
    return true;
}

// The loop does not stop at the first match, so one error line can fulfil several declarations,
// and one declaration covers any number of lines. Of the undeclared errors only the first is kept,
// as later ones are often its consequences.
void ScriptDriver::Logged(std::string_view line)
{
    bool declared = false;
    for (ExpectedLog& expected : expectedLogs)
        if (line.find(expected.text) != std::string_view::npos) declared = expected.seen = true;
    if (!declared && unexpectedLog.empty()) unexpectedLog = std::string(line);
}

bool ScriptDriver::RunLines(std::string_view script)
{
    std::istringstream in{std::string(script)};
    std::string raw;
    // Makes the first command of each run check the screen even if it only reads, since nothing is
    // known yet about the state the run starts from.
    checked = false;
    for (int number = 1; std::getline(in, raw); ++number) {
        // Tested before each line, so the commands after a quit are not run and the script still
        // succeeds.
        if (engine.QuitRequested()) return true;
        const std::string plain = Trim(raw);
        // Comment lines are dropped before substitution, so a ${...} inside one is not evaluated
        // and cannot fail the script.
        if (plain.empty() || plain[0] == '#') continue;
        std::string text;
        try {
            // Substitution comes before splitting, so it works in any part of the line, the
            // command included, and a value with blanks in it becomes several words.
            text = ScriptExpression::Substitute(plain, values, texts);
        } catch (const ScriptExpression::Error& e) {
            failure = "line " + std::to_string(number) + ": " + e.what();
            return false;
        }
        Line line{number, {}, {}, {}};
        const size_t space = text.find_first_of(" \t");
        line.command = text.substr(0, space);
        const std::string args = space == std::string::npos ? "" : Trim(text.substr(space));
        // In these commands a '#' after a blank belongs to TEXT, so the arguments are split
        // without cutting a comment. A new command that ends in TEXT has to be added here.
        const bool hasText = line.command == "type" || line.command == "expect-text" ||
                             line.command == "expect-shown" || line.command == "await-text";
        const size_t gap = args.find_first_of(" \t");
        // For "type Shop/Name  John Smith" this gives "John Smith", with the blanks inside kept as
        // written, which joining the words again would lose.
        line.rest = gap == std::string::npos ? "" : Trim(args.substr(gap));
        std::istringstream words(hasText ? args : WithoutComment(args));
        for (std::string w; words >> w;)
            line.words.push_back(w);
        if (hasText) line.rest = Unquote(line.rest);
        // expect-log has no path before its text, so the text is taken from all the arguments. Its
        // words serve only for the count in Execute.
        if (line.command == "expect-log") line.rest = Unquote(args);
        try {
            Execute(line);
            // A line that only reads leaves the screen as the last check saw it.
            if (!checked || !ReadsOnly(line.command)) {
                // Both checks throw like a handler does, so a text that does not fit is reported
                // at the line that brought it up. After "read, read, click" as the first three
                // lines the checks run at the first and the third.
                ExpectMarked();
                ExpectFitting();
                checked = true;
            }
        } catch (const CommandFailed& e) {
            failure = "line " + std::to_string(number) + ": " + e.what();
            return false;
        }
        // Comes after the command and the checks, so when the command itself fails, its own
        // message is the one reported and not the logged error.
        if (!unexpectedLog.empty()) {
            failure = "line " + std::to_string(number) + ": an error was logged: " + unexpectedLog;
            return false;
        }
    }
    return true;
}

void ScriptDriver::Execute(const Line& line)
{
    // The least and the most words each command takes. TEXT is counted by its words, hence the
    // high limit of 1000, and the least is 1 where the text after the path may be empty.
    static const std::map<std::string, std::pair<size_t, size_t>, std::less<>> arity{
        {"frames", {1, 1}},
        {"wait", {1, 1}},
        {"click", {1, 1}},
        {"drag", {3, 3}},
        {"slide", {2, 2}},
        {"type", {1, 1000}},
        {"key", {1, 1}},
        {"expect-text", {1, 1000}},
        {"expect-open", {1, 1}},
        {"expect-closed", {1, 1}},
        {"expect-active", {1, 1}},
        {"expect-inactive", {1, 1}},
        {"dump", {0, 1}},
        {"screenshot", {1, 1}},
        {"quit", {0, 0}},
        {"read", {2, 2}},
        {"read-text", {2, 2}},
        {"click-if-open", {1, 1}},
        {"expect-shown", {1, 1000}},
        {"await-text", {1, 1000}},
        {"expect-log", {1, 1000}},
        {"pick", {2, 2}},
        {"text-floor", {2, 2}}};
    const auto it = arity.find(line.command);
    if (it == arity.end()) Fail("unknown command '" + line.command + "'");
    const auto [least, most] = it->second;
    if (line.words.size() < least || line.words.size() > most)
        Fail("wrong number of arguments for " + line.command);
    // Unknown names were refused above, so only quit reaches the last branch. A command added to
    // the table without a branch of its own would therefore end the game.
    const std::string& c = line.command;
    if (c == "frames")
        Frames(Number<int64_t>(line.words[0], "a frame count"));
    else if (c == "wait")
        Frames(std::llround(Number<double>(line.words[0], "seconds") / Time::FrameSeconds));
    else if (c == "click")
        Click(line);
    else if (c == "click-if-open")
        ClickIfOpen(line);
    else if (c == "drag")
        Drag(line);
    else if (c == "slide")
        Slide(line);
    else if (c == "type")
        Type(line);
    else if (c == "key")
        Keys(line);
    else if (c == "expect-text")
        ExpectText(line);
    else if (c == "await-text")
        AwaitText(line);
    else if (c == "expect-shown")
        ExpectShown(line);
    else if (c == "expect-open" || c == "expect-closed")
        ExpectPanel(line, c == "expect-open");
    else if (c == "expect-active" || c == "expect-inactive")
        ExpectActive(line, c == "expect-active");
    else if (c == "read" || c == "read-text")
        Read(line, c == "read-text");
    else if (c == "dump")
        Dump(line);
    else if (c == "screenshot")
        Screenshot(line);
    else if (c == "expect-log")
        expectedLogs.push_back({line.number, line.rest});
    else if (c == "pick")
        Pick(line);
    else if (c == "text-floor")
        TextFloor(line);
    else
        engine.RequestQuit();
}

// In the pseudo language every text on screen shows its catalogue mark; one that does
// not reached the screen past the catalogue, and the script says where.
void ScriptDriver::ExpectMarked()
{
    // Outside the pseudo language there are no marks to look for, and ExpectFitting does its work
    // instead; at most one of the two examines a given screen.
    Localization& localization = engine.Service<Localization>();
    if (!localization.IsPseudo() || engine.QuitRequested()) return;
    World& world = engine.GetWorld();
    std::vector<TextBase*> shown;
    for (int i = 0; i < world.RootCount(); ++i)
        if (GameObject* root = world.GetRoot(i)) root->GetComponentsInChildren(shown);
    for (const TextBase* text : shown) {
        // Texts flagged literal are exempt, as are disabled ones and those on inactive objects.
        if (!text->IsActiveAndEnabled() || text->literal) continue;
        const std::string seen = text->ShownText();
        if (!localization.Marked(seen))
            Fail(PathOf(text->Object()) + " shows untranslated text \"" + seen + "\"");
    }
}

namespace {

// Whether the object or anything in it would take a press.
bool PointerWithin(const GameObject& object)
{
    // Pointable uses this only to choose its message: an object with nothing pressable in it is
    // told apart from one that is covered.
    if (EventSystem::TakesPointer(object)) return true;
    for (int i = 0; i < object.ChildCount(); ++i)
        if (const GameObject* child = object.GetChild(i); child && PointerWithin(*child))
            return true;
    return false;
}

// True for one ASCII letter or digit. A character of several UTF-8 bytes gives false, so a line
// break between two Chinese characters is not taken for a cut word. The cast is needed because
// isalnum is undefined for negative values.
bool Latin(const std::string& glyph)
{
    const auto c = static_cast<unsigned char>(glyph.empty() ? ' ' : glyph[0]);
    return glyph.size() == 1 && std::isalnum(c);
}

// Why `text`, as shown, does not fit `box`: a line wider than the box, lines taller than
// it, or a Latin word cut in two because it is wider than the box; "" when it fits.
std::string Misfit(const TextBase& text, const std::string& shown, Rect box, TextMetrics& metrics)
{
    const float size = text.FittedSize(metrics, box.w);
    const auto spans = ParseColorTags(shown, text.color, text.richText);
    // Without wrapping the lines are laid out at infinite width, but the check below still
    // measures them against the box, so a long unwrapped line is reported as too wide.
    const float width = text.wrap ? box.w : std::numeric_limits<float>::infinity();
    const auto lines = WrapText(spans, size, width, metrics);
    constexpr float Slack = 1;
    // Where each line starts in the plain text tells whether a break fell at a blank.
    const std::string plain = StripColorTags(shown);
    // The end of the lines matched so far. For "hello world" broken after "hello" it becomes 5,
    // the next character is a blank and the break is fine. For "extraordinary" broken into
    // "extraor" and "dinary" it becomes 7, with 'r' before and 'd' after, so a word was cut.
    size_t at = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].width > box.w + Slack) return "is wider than its box";
        std::string line;
        for (const TextSpan& span : lines[i].spans)
            line += span.text;
        // Searching from `at` steps over blanks that wrapping left out between lines, and keeps a
        // repeated line from matching its earlier occurrence. A line that is not found is passed
        // over and leaves `at` where it was.
        const size_t found = plain.find(line, at);
        if (found == std::string::npos) continue;
        at = found + line.size();
        if (i + 1 == lines.size() || line.empty() || at >= plain.size()) continue;
        const auto before = SplitCodePoints(line);
        // Four bytes are the longest UTF-8 character, so the first one is complete; the rest of
        // the piece is not used.
        const auto after = SplitCodePoints(std::string_view(plain).substr(at, 4));
        if (!after.empty() && Latin(before.back()) && Latin(after.front()))
            return "cuts a word in two";
    }
    const float height = static_cast<float>(lines.size()) * metrics.LineHeight(size);
    if (height > box.h + metrics.LineHeight(size) / 2) return "is taller than its box";
    return "";
}

// Points to the text without owning it, so a list of these holds only while no frame runs that
// could destroy the object.
struct PlacedText {
    const TextBase* text;
    Rect box;
};

// Everything but the text itself that Misfit's answer depends on, the font's language
// included; the text follows the key.
std::string FitKey(const TextBase& text, Rect box, const std::string& language)
{
    // The numbers and flags after the language have a fixed length, so two different sets of
    // values cannot run together into the same key. Any further property that comes to affect
    // Misfit must be added here, or an old answer would be reused for a changed text.
    std::string key = language;
    key += '\n';
    // The numbers' bits, not their digits: this runs for every text after every line.
    for (const float value : {box.w, box.h, text.fontSize, text.minFontSize}) {
        std::array<char, sizeof value> bits{};
        std::memcpy(bits.data(), &value, sizeof value);
        key.append(bits.data(), bits.size());
    }
    key += text.wrap ? 'w' : '-';
    key += text.richText ? 'r' : '-';
    key += '\n';
    return key;
}

// The enabled texts of active objects at and below `object`, with their boxes on the
// screen, in the order the objects come (pre-order). Each box is made from its parent's
// on the way down, instead of from the root up again for every text.
void CollectShown(const GameObject& object, const Rect& outer, std::vector<PlacedText>& out)
{
    // An inactive object hides its whole subtree, so nothing below it is visited.
    if (!object.ActiveSelf()) return;
    const Rect box = RectTransform::ScreenRectIn(object, outer);
    for (auto [component, text] : object.ComponentsOf<TextBase>())
        if (text->Enabled()) out.push_back({text, box});
    for (int i = 0; i < object.ChildCount(); ++i)
        CollectShown(*object.GetChild(i), box, out);
}

} // namespace

// Every text on screen fits its box in the language it is shown in: none runs past its
// box or cuts a word. A box with no size (a layout child not yet laid out) says nothing,
// nor does the pseudo language, whose marks widen every text.
void ScriptDriver::ExpectFitting()
{
    if (engine.QuitRequested() || engine.Service<Localization>().IsPseudo()) return;
    const std::string& language = engine.Service<Localization>().Language();
    World& world = engine.GetWorld();
    std::vector<PlacedText> shown;
    // The roots are placed within the canvas, which is the outermost box that CollectShown passes
    // down.
    const Rect canvas{0, 0, engine.GetCanvas().x, engine.GetCanvas().y};
    for (int i = 0; i < world.RootCount(); ++i)
        if (GameObject* root = world.GetRoot(i)) CollectShown(*root, canvas, shown);
    for (const auto& [text, box] : shown) {
        const std::string seen = text->ShownText();
        if (seen.empty() || box.w <= 0 || box.h <= 0) continue;
        // The key names no object, so two equal labels in boxes of equal size share one entry.
        // Only texts that fit are stored, because a misfit ends the run.
        std::string key = FitKey(*text, box, language);
        key += seen;
        if (fitting.count(key)) continue;
        const std::string why = Misfit(*text, seen, box, engine.GetMetrics());
        if (!why.empty()) Fail(PathOf(text->Object()) + " \"" + seen + "\" " + why);
        fitting.insert(std::move(key));
    }
}

// Ends early when the game asks to quit, so handlers may get back fewer frames than they asked
// for. A count of 0 runs none.
void ScriptDriver::Frames(int64_t count)
{
    if (count < 0) Fail("a negative number of frames");
    for (int64_t i = 0; i < count && !engine.QuitRequested(); ++i) {
        engine.Step(Time::FrameSeconds);
        // Done after each step and not once at the end, so that a request made in one frame is met
        // before the next frame changes the picture.
        DrawRequestedScreenshots(engine);
    }
}

// Built from the object upwards, each parent's name put in front. It holds names only, so siblings
// of the same name give the same path.
std::string ScriptDriver::PathOf(const GameObject& object)
{
    std::string path = object.Name();
    for (const GameObject* o = object.Parent(); o; o = o->Parent())
        path = o->Name() + "/" + path;
    return path;
}

// For "Shop/List/#0/Buy" the host supplies the root of Shop, List is searched anywhere below it,
// #0 takes List's first child, and Buy is searched below that child. The message of a failed step
// says how far the walk got.
GameObject& ScriptDriver::Resolve(const std::string& path)
{
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        parts.push_back(part);
    if (parts.empty() || parts[0].empty()) Fail("empty path");
    // A host that sets no findPanelRoot is treated like one with no open panels.
    GameObject* at = host.findPanelRoot ? host.findPanelRoot(parts[0]) : nullptr;
    if (!at) Fail("no open panel named '" + parts[0] + "'");
    std::string walked = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        GameObject* next = nullptr;
        // A lone "#" is looked up as a name; only with something after it is it read as an index.
        if (part.size() > 1 && part[0] == '#')
            next = at->GetChild(Number<int>(part.substr(1), "a child index"));
        else
            next = at->FindDescendant(part);
        if (!next) Fail("no object '" + part + "' below " + walked);
        walked += "/" + part;
        at = next;
    }
    return *at;
}

// The object at `path`, checked to be where a player could put the pointer on it.
GameObject& ScriptDriver::Pointable(const std::string& path)
{
    GameObject& object = Resolve(path);
    if (!object.ActiveInHierarchy()) Fail(path + " is not active");
    EventSystem& events = engine.Service<EventSystem>();
    // The layout has to come before ScreenRect, or the centre would be taken from where the object
    // stood before the latest changes.
    events.Layout();
    const Rect r = RectTransform::ScreenRect(object);
    const Vec2 centre = r.Center();
    // Only the centre has to be on the canvas and inside the scroll views, since that is the point
    // the press goes to; an object partly off the screen can still be clicked.
    if (OpacityGroup::EffectiveAlpha(object) <= 0 || r.w <= 0 || r.h <= 0 ||
        !Rect{0, 0, engine.GetCanvas().x, engine.GetCanvas().y}.Contains(centre) ||
        !InsideClips(object, centre))
        Fail(path + " is not visible");
    GameObject* hit = events.Raycast(centre);
    // The press may land on the object itself, on something inside it, or on an ancestor when the
    // object takes no pointer of its own, such as a label within a button. An object that does
    // take the pointer is not excused by an ancestor being hit in its place.
    if (hit && (hit == &object || hit->IsDescendantOf(object) ||
                (!EventSystem::TakesPointer(object) && object.IsDescendantOf(*hit))))
        return object;
    // An object that nothing in it would take says so first, whatever happens to lie on top.
    if (!hit || !PointerWithin(object)) Fail(path + " does not take the pointer");
    Fail(path + " is covered by " + PathOf(*hit));
}

void ScriptDriver::Click(const Line& line)
{
    const Vec2 p = RectTransform::ScreenRect(Pointable(line.words[0])).Center();
    // Move, press and release all arrive before the next frame, so the game sees a complete click
    // in the one frame that follows.
    engine.Dispatch(PointerMoveEvent{p});
    engine.Dispatch(PointerDownEvent{p});
    engine.Dispatch(PointerUpEvent{p});
    Frames(1);
}

void ScriptDriver::ClickIfOpen(const Line& line)
{
    // The part before the first '/', or the whole path if there is none. Only a closed panel is
    // forgiven: if it is open, a missing or covered object still fails in Click.
    const std::string panel = line.words[0].substr(0, line.words[0].find('/'));
    if (host.findPanelRoot && host.findPanelRoot(panel)) Click(line);
}

void ScriptDriver::Drag(const Line& line)
{
    // Only the starting point has to be reachable; the drag may end anywhere. The distances are
    // read before the press, so a malformed number fails with no pointer held down.
    const Vec2 from = RectTransform::ScreenRect(Pointable(line.words[0])).Center();
    const Vec2 by{Number<float>(line.words[1], "DX"), Number<float>(line.words[2], "DY")};
    engine.Dispatch(PointerMoveEvent{from});
    engine.Dispatch(PointerDownEvent{from});
    for (int i = 1; i <= DragSteps; ++i) {
        engine.Dispatch(PointerMoveEvent{from + by * (static_cast<float>(i) / DragSteps)});
        Frames(1);
    }
    engine.Dispatch(PointerUpEvent{from + by});
    Frames(1);
}

void ScriptDriver::Slide(const Line& line)
{
    auto* slider = Resolve(line.words[0]).GetComponent<Slider>();
    if (!slider) Fail(line.words[0] + " has no slider");
    // Sets the value on the component itself, without pointer events and without the checks of
    // Pointable, so the slider need not be visible.
    slider->SetValue(Number<float>(line.words[1], "a value"));
    Frames(1);
}

void ScriptDriver::Type(const Line& line)
{
    GameObject& object = Resolve(line.words[0]);
    auto* field = object.GetComponent<InputField>();
    if (!field) Fail(line.words[0] + " has no input field");
    if (!object.ActiveInHierarchy()) Fail(line.words[0] + " is not active");
    if (!field->IsInteractable()) Fail(line.words[0] + " is not interactable");
    // A TextInputEvent names no target, so the field must be selected before the characters are
    // sent. Selecting its content first makes the typing replace the old text instead of adding to
    // it.
    engine.Service<EventSystem>().SetSelected(field);
    field->SelectAll();
    for (const std::string& c : SplitCodePoints(line.rest))
        engine.Dispatch(TextInputEvent{c});
    Frames(1);
}

void ScriptDriver::Keys(const Line& line)
{
    std::vector<Key> keys;
    std::stringstream in(line.words[0]);
    // All names are read before the first key goes down, so an unknown one fails with nothing
    // held.
    for (std::string name; std::getline(in, name, '+');) {
        const Key key = KeyFromName(name);
        if (key == Key::Unknown) Fail("unknown key '" + name + "'");
        keys.push_back(key);
    }
    // For two keys X+Y the order is X down, Y down, one frame, Y up, X up, so both are held during
    // the frame and a modifier written first outlasts the key it modifies.
    for (Key key : keys)
        engine.Dispatch(KeyDownEvent{key});
    Frames(1);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        engine.Dispatch(KeyUpEvent{*it});
}

std::string ScriptDriver::TextAt(const std::string& path)
{
    GameObject& object = Resolve(path);
    // Gives the source text, not the translated one. On an object with both widgets the text
    // widget wins over the input field.
    if (const auto* text = object.GetComponent<TextBase>()) return text->GetText();
    if (const auto* field = object.GetComponent<InputField>()) return field->GetText();
    Fail(path + " has no text widget");
}

void ScriptDriver::ExpectText(const Line& line)
{
    const std::string actual = TextAt(line.words[0]);
    if (actual != line.rest)
        Fail(line.words[0] + ": expected text \"" + line.rest + "\", found \"" + actual + "\"");
}

// Frames on the stepped clock, with a real pause between them, so that what comes from
// outside the game (a server's answer) has the time it needs in the wall clock's seconds.
void ScriptDriver::AwaitText(const Line& line)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(AwaitSeconds);
    // Read before any waiting, so a text that already matches costs no frame, and a path that does
    // not resolve fails at once instead of being waited for.
    std::string actual = TextAt(line.words[0]);
    while (actual != line.rest && !engine.QuitRequested()) {
        if (std::chrono::steady_clock::now() >= end)
            Fail(line.words[0] + ": expected text \"" + line.rest + "\" within " +
                 std::to_string(AwaitSeconds) + " s, found \"" + actual + "\"");
        // At least 20 ms a round, so the 30 seconds allow some 1500 frames at most. The path is
        // resolved again each round because a frame may have replaced the object.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Frames(1);
        actual = TextAt(line.words[0]);
    }
}

// What the player reads, in the language shown; expect-text compares the source text.
void ScriptDriver::ExpectShown(const Line& line)
{
    const auto* text = Resolve(line.words[0]).GetComponent<TextBase>();
    if (!text) Fail(line.words[0] + " has no text widget");
    const std::string actual = text->ShownText();
    if (actual != line.rest)
        Fail(line.words[0] + ": expected to show \"" + line.rest + "\", shows \"" + actual + "\"");
}

void ScriptDriver::Read(const Line& line, bool whole)
{
    const std::string& name = line.words[0];
    // Only the first character is checked. Numbers and whole texts are kept apart, and reading a
    // name again with the same command replaces its value.
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        Fail("'" + name + "' is not a name");
    const std::string text = TextAt(line.words[1]);
    if (whole) {
        texts[name] = text;
        return;
    }
    try {
        values[name] = ScriptExpression::FirstNumber(text);
    } catch (const ScriptExpression::Error& e) {
        // Turned into a CommandFailed because RunLines catches nothing else around Execute; the
        // expression's own error would escape from Run.
        Fail(line.words[1] + ": " + e.what());
    }
}

void ScriptDriver::ExpectPanel(const Line& line, bool open)
{
    const std::string& type = line.words[0];
    // Three answers are possible: open, closed, or no such type. The last fails in both commands,
    // so a misspelled name cannot pass as a closed panel.
    const auto isOpen = host.isPanelOpen ? host.isPanelOpen(type) : std::nullopt;
    if (!isOpen) Fail("unknown panel type '" + type + "'");
    if (*isOpen != open) Fail(type + (open ? " is not open" : " is open"));
}

void ScriptDriver::ExpectActive(const Line& line, bool active)
{
    // The object has to exist for expect-inactive too; a missing one fails in Resolve. An object
    // below an inactive parent counts as inactive.
    if (Resolve(line.words[0]).ActiveInHierarchy() != active)
        Fail(line.words[0] + (active ? " is not active" : " is active"));
}

void ScriptDriver::Dump(const Line& line)
{
    // Brings the boxes up to date before the tree is printed, as no frame may have run since the
    // last change.
    engine.Service<EventSystem>().Layout();
    if (!line.words.empty()) return DumpTree(Resolve(line.words[0]), out);
    if (host.dumpRoots)
        for (const GameObject* root : host.dumpRoots())
            DumpTree(*root, out);
}

// The path of what a finger pressed at canvas point X Y reaches ("-": nothing), to check
// hit areas without tapping.
void ScriptDriver::Pick(const Line& line)
{
    EventSystem& events = engine.Service<EventSystem>();
    events.Layout();
    const Vec2 p{Number<float>(line.words[0], "x"), Number<float>(line.words[1], "y")};
    const GameObject* picked = events.Pick(p);
    out << (picked ? PathOf(*picked) : "-") << '\n';
}

// Texts found to fit at the old floor say nothing about the new one.
void ScriptDriver::TextFloor(const Line& line)
{
    const float size = Number<float>(line.words[0], "a text size");
    const float squeezed = Number<float>(line.words[1], "a text size");
    // Both sizes are read and checked before either is set, so a failing line leaves the old floor
    // in place. Afterwards RunLines checks the current screen at the new floor, which is not part
    // of the cache key.
    if (size < 0 || squeezed < 0) Fail("a negative text size");
    engine.GetMetrics().SetSmallest(size, squeezed);
    fitting.clear();
}

void ScriptDriver::Screenshot(const Line& line)
{
    Backend& backend = engine.GetBackend();
    if (!backend.DrawsPictures())
        Fail("screenshot needs a backend that draws pictures; this headless run has none");
    DrawList frame;
    // Draws the state as the last command left it, without stepping the game. The file name is a
    // single word, so it cannot contain blanks.
    engine.Draw(frame);
    backend.Present(frame);
    if (!backend.SaveScreenshot(line.words[0])) Fail("cannot write " + line.words[0]);
}

} // namespace engine
