/*
 * Turns quorrin-cli's words into one run and an exit code, and prints the help. RunCommandLine
 * answers an empty line, the global -h/--help and -V/--version itself, finds the command by name
 * in Commands(), and shows that command's help when its words ask for it. Otherwise RunCommand
 * reads the words through ParseArguments, which turns ReadCommandLine's problem into a UsageError,
 * and then calls the run function. Whatever is thrown while reading or running becomes the exit
 * code: a UsageError gives kExitUsage after the usage hint, and an Error or a filesystem_error
 * gives kExitFailed with its message on err.
 */
#include "Command.h"

#include "quorrin_version.h"
#include "spreadsheet/SystemReason.h"
#include "timecalc/Utf8.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace quorrin::cli {

namespace {

constexpr std::string_view kProgram = "quorrin-cli";
constexpr std::size_t kOptionColumn = 26; // where an option's help begins
constexpr std::string_view kExitCodes =
    "Código de saída: 0 quando o comando foi feito; 1 quando foi recusado ou falhou\n"
    "(a mensagem vai para a saída de erros); 2 quando a linha de comando não serve.\n";

void PrintUsage(const std::string& problem, std::ostream& err)
{
    err << kProgram << ": " << problem << "\nUse \"" << kProgram << " --help\" para ver os comandos.\n";
}

// Each line of `text` after `indent` spaces.
void PrintIndented(std::string_view text, std::size_t indent, std::ostream& out)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        out << std::string(indent, ' ') << text.substr(0, end) << '\n';
        // npos marks a last line without a newline. A trailing newline empties the text, so
        // "a\nb\n" prints two lines and no blank third one.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

void PrintOption(const OptionDefinition& option, std::ostream& out)
{
    std::string head = "  " + std::string(option.name);
    if (option.takesValue())
        head += " " + std::string(option.value);
    std::string_view help = option.help;
    const std::size_t end = help.find('\n');
    // The fit test counts bytes, while the padding counts decoded characters. "  --competencia
    // AAAA-MM" is 23 bytes, and 23 + 2 ≤ 26, so 3 spaces bring the first help line to column 26. A
    // longer head stands alone, and every help line, the first one too, is indented by
    // PrintIndented.
    if (head.size() + 2 > kOptionColumn) {
        out << head << '\n';
    } else {
        out << head << std::string(kOptionColumn - utf8::Decode(head).size(), ' ') << help.substr(0, end) << '\n';
        help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
    }
    PrintIndented(help, kOptionColumn, out);
}

bool AsksForHelp(const std::vector<std::string>& words)
{
    // "--help" anywhere among the words asks for help, even when it is given as an option's value,
    // while "-h" does so only as the first word.
    return std::find(words.begin(), words.end(), "--help") != words.end() || (!words.empty() && words[0] == "-h");
}

} // namespace

const Command* FindCommand(std::string_view name)
{
    for (const Command& command : Commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

CommandLine ParseArguments(const Command& command, const std::vector<std::string>& words)
{
    std::string problem;
    std::optional<CommandLine> line = ReadCommandLine(command.name, words, command.options, problem);
    if (!line)
        throw UsageError(problem);
    return std::move(*line);
}

void PrintHelp(std::ostream& out)
{
    out << "Uso: " << kProgram << " COMANDO [ARGUMENTOS]\n"
        << "\n"
        << "Calcula o cartão de ponto pelas mesmas regras da janela do Quorrin.\n"
        << "\n"
        << "Comandos:\n";
    for (const Command& command : Commands())
        out << "  " << command.name << std::string(12 - command.name.size(), ' ') << command.summary << '\n';
    out << "\n"
        << "Use \"" << kProgram << " COMANDO --help\" para ver os argumentos e as opções de um comando.\n"
        << "\n"
        << kExitCodes << "\n"
        << "Opções:\n"
        << "  -h, --help      mostra esta ajuda\n"
        << "  -V, --version   mostra a versão\n";
}

void PrintHelp(const Command& command, std::ostream& out)
{
    std::string_view forms = command.arguments;
    const char* lead = "Uso: ";
    // The do-while prints one "Uso:" line even when arguments is empty ("Uso: quorrin-cli dias").
    // Each further form goes under the first, after five spaces.
    do {
        const std::size_t end = forms.find('\n');
        out << lead << kProgram << ' ' << command.name;
        if (!forms.empty())
            out << ' ' << forms.substr(0, end);
        out << '\n';
        lead = "     ";
        forms = end == std::string_view::npos ? std::string_view() : forms.substr(end + 1);
    } while (!forms.empty());
    out << '\n';
    PrintIndented(command.description, 0, out);
    if (!command.options.empty()) {
        out << "\nOpções:\n";
        for (const OptionDefinition& option : command.options)
            PrintOption(option, out);
    }
    out << '\n' << kExitCodes;
}

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        PrintUsage("falta o comando.", err);
        return kExitUsage;
    }
    const std::string& name = args[0];
    if (name == "-h" || name == "--help") {
        PrintHelp(out);
        return kExitOk;
    }
    if (name == "-V" || name == "--version") {
        out << kProgram << ' ' << QUORRIN_VERSION << '\n';
        return kExitOk;
    }
    const Command* command = FindCommand(name);
    if (command == nullptr) {
        // A name that is not valid UTF-8 is not echoed.
        PrintUsage(utf8::IsValid(name) ? "comando desconhecido: " + name
                                       : std::string("comando desconhecido, que não é texto UTF-8 válido."),
                   err);
        return kExitUsage;
    }
    const std::vector<std::string> words(args.begin() + 1, args.end());
    if (AsksForHelp(words)) {
        PrintHelp(*command, out);
        return kExitOk;
    }
    // The run function is passed separately so that RunCommand can also be given one that is not
    // the command's own.
    return RunCommand(*command, words, command->run, in, out, err);
}

int RunCommand(const Command& command, const std::vector<std::string>& words, int (*run)(const Invocation&),
               std::istream& in, std::ostream& out, std::ostream& err)
{
    try {
        const CommandLine line = ParseArguments(command, words);
        return run({line, words, in, out, err});
    } catch (const UsageError& usage) {
        PrintUsage(usage.what(), err);
        return kExitUsage;
    } catch (const Error& failure) {
        err << failure.what() << '\n';
        return kExitFailed;
    } catch (const std::filesystem::filesystem_error& failure) {
        // A path the command did not foresee failing: its words are the system's English.
        err << "Não foi possível usar \"" << failure.path1().string()
            << "\": " << spreadsheet::SystemReason(failure.code().value()) << ".\n";
        return kExitFailed;
    }
}

} // namespace quorrin::cli
