// fortydays-son: for people who look into save files.
//   fortydays-son lex [FILE]    every token as "LINE:COLUMN TYPE LITERAL", messages on stderr
//   fortydays-son check [FILE]  the lines the game logs when it loads the file as its save
//   fortydays-son dump [FILE]   the stored values as an indented tree
// Without FILE the text is read from standard input. Exit status 0 when the text reads
// (lex: without an illegal token; check and dump: as a usable save store, the game's own
// test), 1 with a message when not, 2 with a message when the file cannot be read.
#include "Son/Core/Lexer.h"
#include "Son/Core/TypeRegistry.h"
#include "Son/Core/Writer.h"
#include "Son/SonScript/SonUtility.h"
#include "System/Data.h"
#include "System/Log.h"
#include "System/SaveFile.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// FILE read as the game reads its save (a folder or an unreadable file gives `reason`), or
// standard input.
std::optional<std::string> ReadInput(const std::string& file, std::string& reason)
{
    if (file.empty()) return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::string text;
    reason = SaveFile::Read(file, text);
    if (!reason.empty()) return std::nullopt;
    return text;
}

// Every line the tool prints, with control characters written out (\n, \x1B, …): a name
// or a literal from the file holding a line break still prints on one line, and one
// holding a terminal's escape sequence shows it as text instead of obeying it.
void PrintLine(std::FILE* out, std::string_view line)
{
    const std::string shown = engine::Utf8::Printable(line);
    std::fwrite(shown.data(), 1, shown.size(), out);
    std::fputc('\n', out);
}

int Lex(const std::string& text)
{
    Son::Lexer lexer;
    const bool lexed = lexer.Execute(text);
    for (const Son::Token& token : lexer.GetTokens()) {
        PrintLine(stdout, std::to_string(token.Line) + ":" + std::to_string(token.Column) + " " +
                              std::string(Son::TokenTypeName(token.Type)) + " " +
                              std::string(token.Literal));
    }
    for (const std::string& error : lexer.GetErrors())
        PrintLine(stderr, error);
    return lexed ? 0 : 1;
}

// The store as the game's load reads it; when it is not usable, the reader's messages and
// the warning the game gives before it sets such a file aside.
std::shared_ptr<SaveMap> ReadStore(const std::string& text)
{
    std::shared_ptr<SaveMap> store = Data::FromText(text);
    if (!store) Log::Warning(Data::UnusableWarning(std::string(Data::NotAStore)));
    return store;
}

// The lines the game logs loading the text, where the game logs them: the success line on
// standard output, the rest on standard error.
int Check(const std::string& text)
{
    if (!ReadStore(text)) return 1;
    Log::Info(Data::LoadedLine);
    return 0;
}

std::string Scalar(const std::any& value)
{
    Son::Output text;
    if (!value.has_value()) return "null";
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "bool true" : "bool false";
    if (const auto* number = std::any_cast<int32_t>(&value))
        return "int " + std::to_string(*number);
    if (const auto* number = std::any_cast<int64_t>(&value))
        return "long " + std::to_string(*number);
    if (const auto* number = std::any_cast<float>(&value)) {
        Son::Writer::WriteFloat(text, *number);
        return "float " + text.Take();
    }
    if (const auto* number = std::any_cast<double>(&value)) {
        Son::Writer::WriteDouble(text, *number);
        return "double " + text.Take();
    }
    if (const auto* string = std::any_cast<std::string>(&value))
        return "string " + Son::Writer::Quoted(*string);
    return std::string("(unknown ") + value.type().name() + ")";
}

void Dump(const std::any& value, const std::string& label, int indent)
{
    const std::string margin(static_cast<size_t>(indent) * 2, ' ');
    const Son::SonType* type = Son::TypeRegistry::Ins().Find(value.type());
    const void* object = type != nullptr ? type->ObjectOf(value) : nullptr;
    if (object == nullptr) {
        PrintLine(stdout, margin + label + (type != nullptr ? "null" : Scalar(value)));
        return;
    }
    const Son::SonType::Children contents = type->Contents(object, *type);
    std::string heading = margin + label + type->FullName;
    if (type->Kind != Son::TypeKind::Class) heading += " (" + std::to_string(contents.size()) + ")";
    PrintLine(stdout, heading);
    for (size_t i = 0; i < contents.size(); ++i) {
        const auto& [key, element] = contents[i];
        std::string childLabel;
        if (type->Kind == Son::TypeKind::List) {
            childLabel = "[" + std::to_string(i) + "] ";
        } else if (type->Kind == Son::TypeKind::Class) {
            childLabel = std::any_cast<const std::string&>(key) + ": ";
        } else {
            const auto* text = std::any_cast<std::string>(&key);
            childLabel = (text != nullptr ? Son::Writer::Quoted(*text) : Scalar(key)) + ": ";
        }
        Dump(element, childLabel, indent + 1);
    }
}

// The tree on standard output, every message on standard error.
int DumpText(const std::string& text)
{
    const engine::LogSink previous = engine::SetLogSink(
        [](engine::LogSeverity, std::string_view line) { PrintLine(stderr, line); });
    const std::shared_ptr<SaveMap> store = ReadStore(text);
    engine::SetLogSink(previous);
    if (!store) return 1;
    Dump(store, "", 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Looks into fortydays save files (Son text)."};
    app.require_subcommand(1);
    std::string file;
    const auto addCommand = [&](const char* name, const char* what) {
        CLI::App* command = app.add_subcommand(name, what);
        command->add_option("FILE", file, "the Son text; standard input when left out");
        return command;
    };
    CLI::App* lex = addCommand("lex", "print every token as LINE:COLUMN TYPE LITERAL");
    CLI::App* check =
        addCommand("check", "print the lines the game logs when it loads the text as its save");
    addCommand("dump", "print the save store the text holds as an indented tree");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    std::string reason;
    const std::optional<std::string> text = ReadInput(file, reason);
    if (!text) {
        PrintLine(stderr, "fortydays-son: " + reason);
        return 2;
    }
    if (lex->parsed()) return Lex(*text);
    if (check->parsed()) return Check(*text);
    return DumpText(*text);
}
