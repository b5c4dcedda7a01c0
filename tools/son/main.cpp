// fortydays-son: for people who look into save files.
//   fortydays-son lex [FILE]    every token as "LINE:COLUMN TYPE LITERAL", messages on stderr
//   fortydays-son check [FILE]  the messages the game logs when it loads the file
//   fortydays-son dump [FILE]   the stored values as an indented tree
// Without FILE the text is read from standard input. Exit status 0 when the text reads
// (lex: without an illegal token; check and dump: as a save store), 1 when not, 2 when
// the file cannot be read.
#include "Son/Core/Lexer.h"
#include "Son/Core/TypeRegistry.h"
#include "Son/Core/Writer.h"
#include "Son/SonScript/SonUtility.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

namespace {

std::optional<std::string> ReadInput(const std::string& file)
{
    if (file.empty()) return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void PrintLine(std::FILE* out, std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), out);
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

std::shared_ptr<SaveMap> ReadStore(const std::string& text)
{
    const engine::LogSink previous = engine::SetLogSink(
        [](engine::LogSeverity, std::string_view line) { PrintLine(stderr, line); });
    auto store = SonUtility::FromSon<std::shared_ptr<SaveMap>>(text);
    engine::SetLogSink(previous);
    return store;
}

// Strings as Son writes them, with line breaks and other control characters made visible
// so that one value stays on one line of the tree.
std::string Shown(const std::string& text)
{
    std::string quoted;
    for (char ch : Son::Writer::Quoted(text)) {
        if (ch == '\n') {
            quoted += "\\n";
        } else if (ch == '\r') {
            quoted += "\\r";
        } else if (ch == '\t') {
            quoted += "\\t";
        } else {
            quoted += ch;
        }
    }
    return quoted;
}

std::string Scalar(const std::any& value)
{
    std::string text;
    if (!value.has_value()) return "null";
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "bool true" : "bool false";
    if (const auto* number = std::any_cast<int32_t>(&value))
        return "int " + std::to_string(*number);
    if (const auto* number = std::any_cast<int64_t>(&value))
        return "long " + std::to_string(*number);
    if (const auto* number = std::any_cast<float>(&value)) {
        Son::Writer::WriteFloat(text, *number);
        return "float " + text;
    }
    if (const auto* number = std::any_cast<double>(&value)) {
        Son::Writer::WriteDouble(text, *number);
        return "double " + text;
    }
    if (const auto* string = std::any_cast<std::string>(&value)) return "string " + Shown(*string);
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
            childLabel = (text != nullptr ? Shown(*text) : Scalar(key)) + ": ";
        }
        Dump(element, childLabel, indent + 1);
    }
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
        addCommand("check", "print the messages the game logs when it loads the text");
    addCommand("dump", "print the save store the text holds as an indented tree");
    CLI11_PARSE(app, argc, argv);

    const std::optional<std::string> text = ReadInput(file);
    if (!text) {
        PrintLine(stderr, "cannot read " + file);
        return 2;
    }
    if (lex->parsed()) return Lex(*text);
    const std::shared_ptr<SaveMap> store = ReadStore(*text);
    if (!store) return 1;
    if (!check->parsed()) Dump(store, "", 0);
    return 0;
}
