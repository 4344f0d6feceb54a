#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace pdcore::cli {

// Exit statuses of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitBadValue = 3;

// A bad command line: reported on standard error with exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Command {
    std::string name;
    std::string arguments;  // shown in help, e.g. "NAME-OR-ENUM"
    std::string summary;
    std::function<int(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)> run;
};

// The subcommands, in the order help lists them. Each subcommand file registers its own.
class CommandTable {
public:
    static CommandTable& Instance();
    void Add(Command command);
    const Command* Find(const std::string& name) const;
    const std::vector<Command>& All() const noexcept { return m_commands; }

private:
    std::vector<Command> m_commands;
};

// Registers a command at static-initialisation time.
struct CommandRegistration {
    explicit CommandRegistration(Command command) { CommandTable::Instance().Add(std::move(command)); }
};

// Runs the tool on argv; returns the exit status.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pdcore::cli
