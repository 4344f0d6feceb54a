#include "CommandLine.h"

#include <ostream>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Version.h"

namespace pdcore::cli {

CommandTable& CommandTable::Instance() {
    static CommandTable table;
    return table;
}

void CommandTable::Add(Command command) {
    m_commands.push_back(std::move(command));
}

const Command* CommandTable::Find(const std::string& name) const {
    for (const auto& command : m_commands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

namespace {

void PrintHelp(std::ostream& out) {
    out << "Usage: pdcore [--help] [--version] COMMAND [ARGUMENTS...]\n\n"
           "Inspects and drives the printer driver data model.\n\nCommands:\n";
    for (const auto& command : CommandTable::Instance().All()) {
        std::string usage = command.name + (command.arguments.empty() ? "" : " " + command.arguments);
        out << "  " << usage;
        out << std::string(usage.size() < 30 ? 30 - usage.size() : 1, ' ') << command.summary << '\n';
    }
    out << "\nExit status: 0 success, 1 failure, 2 bad command line, 3 bad value.\n";
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        if (args.empty()) {
            PrintHelp(err);
            return kExitUsage;
        }
        PrintHelp(out);
        return kExitOk;
    }
    if (args[0] == "--version") {
        out << "pdcore " << GetLibraryVersion() << '\n';
        return kExitOk;
    }
    const Command* command = CommandTable::Instance().Find(args[0]);
    if (command == nullptr) {
        err << "pdcore: unknown command '" << args[0] << "' (see pdcore --help)\n";
        return kExitUsage;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    try {
        return command->run(rest, out, err);
    } catch (const UsageError& error) {
        err << "pdcore " << command->name << ": " << error.what() << '\n';
        return kExitUsage;
    } catch (const KavonException& error) {
        err << "pdcore " << command->name << ": " << error.GetClassName() << ": " << error.what() << '\n';
        return kExitFailure;
    } catch (const std::exception& error) {
        err << "pdcore " << command->name << ": " << error.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace pdcore::cli
