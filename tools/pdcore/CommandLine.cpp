/*
 * Runs the pdcore tool. The first argument is looked up in a table of subcommands, which each
 * command's static registration fills, and the chosen command's run function gets the remaining
 * arguments. Help and version requests are answered before any command runs. Exceptions a command
 * throws become a message on the error stream and an exit status: usage errors give 2, bad values
 * 3 and other failures 1. The help list is built from the same table, sorted by name.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Version.h"

namespace pdcore::cli {

// A function-local static, so the table exists before the first registration uses it, whatever
// order static initialisation runs in across files.
CommandTable& CommandTable::Instance() {
    static CommandTable table;
    return table;
}

// Duplicate names are not checked, so Find returns the first one added.
void CommandTable::Add(Command command) {
    m_commands.push_back(std::move(command));
}

const Command* CommandTable::Find(const std::string& name) const {
    for (const auto& command : m_commands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

// Returns pointers into m_commands. They stay valid only while no command is added, since
// push_back may reallocate the vector.
std::vector<const Command*> CommandTable::All() const {
    std::vector<const Command*> commands;
    for (const auto& command : m_commands) commands.push_back(&command);
    // Sorts a copy of the pointers, so the table keeps its registration order.
    std::sort(commands.begin(), commands.end(), [](const Command* a, const Command* b) { return a->name < b->name; });
    return commands;
}

namespace {

constexpr const char* kExitStatuses =
    "Exit status: 0 success, 1 failure, 2 bad command line, 3 bad value (unknown name, wrong form,\n"
    "not supported by the product).\n";

constexpr const char* kEnvironment =
    "Environment:\n"
    "  PDCORE_DATA_DIR     folder of the data files (default: share/pdcore of the installation)\n"
    "  PDCORE_REGISTRY_DB  file of the stored registry values (default: registry.db in\n"
    "                      $XDG_DATA_HOME/pdcore or ~/.local/share/pdcore)\n"
    "  PDCORE_CACHE_DB     file of the data cache (default: cache.db in the same folder)\n"
    "  PDCORE_LOG_LEVEL    error, warning (default), info, debug or trace\n"
    "  PDCORE_LOG_FILE     file the log is appended to (default: standard error)\n";

// For example, name "dcdl" with "import FILE" gives "pdcore dcdl import FILE". An empty synopsis
// leaves no trailing blank.
std::string Usage(const Command& command, const std::string& arguments) {
    return "pdcore " + command.name + (arguments.empty() ? "" : " " + arguments);
}

void PrintHelp(std::ostream& out) {
    out << "Usage: pdcore [--help] [--version] COMMAND [ARGUMENTS...]\n"
           "       pdcore help COMMAND | pdcore COMMAND --help\n\n"
           "Inspects and drives the printer driver data model.\n\nCommands:\n";
    for (const Command* command : CommandTable::Instance().All()) {
        const std::string usage = command->name + (command->arguments.empty() ? "" : " " + command->arguments);
        out << "  " << usage;
        // Summaries start at column 30: two blanks of indent plus the usage padded to 28.
        // "capabilities" gets 16 blanks of padding. "dcdl export FILE [--product ID]" is 31
        // characters, so its summary moves to the next line, indented 30.
        if (usage.size() < 28) {
            out << std::string(28 - usage.size(), ' ');
        } else {
            out << "\n" << std::string(30, ' ');
        }
        out << command->summary << '\n';
    }
    out << '\n' << kEnvironment << '\n' << kExitStatuses;
}

bool AsksForHelp(const std::vector<std::string>& args) {
    // A flag anywhere counts, so a value that is literally -h also asks for help.
    return std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

}  // namespace

void PrintCommandHelp(const Command& command, std::ostream& out) {
    out << "Usage: " << Usage(command, command.arguments) << '\n';
    for (const std::string& more : command.moreUsages) out << "       " << Usage(command, more) << '\n';
    std::string summary = command.summary;
    // Capitalises the first letter so the summary reads as a sentence. The unsigned char cast
    // keeps toupper defined for bytes above 0x7F.
    if (!summary.empty())
        summary.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(summary.front())));
    out << '\n' << summary << ".\n";
    if (!command.help.empty()) out << '\n' << command.help;
    out << '\n' << kEnvironment << '\n' << kExitStatuses;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // With no arguments at all, the command list goes to the error stream with status 2.
    if (args.empty()) {
        PrintHelp(err);
        return kExitUsage;
    }
    // A bare 'help' gives the general help. 'help NAME' is handled below.
    if (args[0] == "--help" || args[0] == "-h" || (args[0] == "help" && args.size() == 1)) {
        PrintHelp(out);
        return kExitOk;
    }
    if (args[0] == "--version") {
        out << "pdcore " << GetLibraryVersion() << '\n';
        return kExitOk;
    }
    if (args[0] == "help") {
        // Help takes exactly one name. 'help a b' gets the 'expects one command' message with
        // status 2.
        const Command* command = args.size() == 2 ? CommandTable::Instance().Find(args[1]) : nullptr;
        if (command == nullptr) {
            err << "pdcore help: " << (args.size() == 2 ? "unknown command '" + args[1] + "'" : "expects one command")
                << " (see pdcore --help)\n";
            return kExitUsage;
        }
        PrintCommandHelp(*command, out);
        return kExitOk;
    }
    const Command* command = CommandTable::Instance().Find(args[0]);
    if (command == nullptr) {
        err << "pdcore: unknown command '" << args[0] << "' (see pdcore --help)\n";
        return kExitUsage;
    }
    // The command sees only its own arguments, not its name.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (AsksForHelp(rest)) {
        PrintCommandHelp(*command, out);
        return kExitOk;
    }
    // UsageError and BadValue derive from std::runtime_error, so they must be caught before
    // std::exception. KavonException comes before std::exception as well, so its class name is
    // printed.
    try {
        return command->run(rest, out, err);
    } catch (const UsageError& error) {
        err << "pdcore " << command->name << ": " << error.what() << " (see pdcore help " << command->name << ")\n";
        return kExitUsage;
    } catch (const BadValue& error) {
        err << "pdcore " << command->name << ": " << error.what() << '\n';
        return kExitBadValue;
    } catch (const KavonException& error) {
        err << "pdcore " << command->name << ": " << error.GetClassName() << ": " << error.what() << '\n';
        return kExitFailure;
    } catch (const std::exception& error) {
        err << "pdcore " << command->name << ": " << error.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace pdcore::cli
