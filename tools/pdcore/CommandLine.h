#pragma once

#include <functional>
#include <iosfwd>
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

// A value the tool cannot take (unknown name, wrong form, not supported): exit status 3.
class BadValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Command {
    std::string name;
    std::string arguments;  // the synopsis after the name, e.g. "NAME-OR-ENUM"
    std::string summary;    // one line for the command list
    // What `pdcore help NAME` prints after the usage line: what the command does, its options
    // and value forms, one paragraph per blank line, each line within 100 columns.
    std::string help;
    std::function<int(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)> run;
    // Further usage lines, for commands with more than one form.
    std::vector<std::string> moreUsages = {};
};

// The subcommands. Each command lives in a file of its own and registers itself there with one
// CommandRegistration; help lists them by name.
class CommandTable {
public:
    static CommandTable& Instance();
    void Add(Command command);
    const Command* Find(const std::string& name) const;
    // By name.
    std::vector<const Command*> All() const;

private:
    std::vector<Command> m_commands;
};

// Registers a command at static-initialisation time.
struct CommandRegistration {
    explicit CommandRegistration(Command command) { CommandTable::Instance().Add(std::move(command)); }
};

// Prints the help of one command: usage, description, environment, exit statuses.
void PrintCommandHelp(const Command& command, std::ostream& out);

// Runs the tool on argv; returns the exit status.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pdcore::cli
