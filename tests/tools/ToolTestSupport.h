#pragma once

// Runs the pdcore tool in-process and keeps what it printed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CommandLine.h"

namespace tooltest {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline Outcome RunTool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = pdcore::cli::Run(args, out, err);
    return {status, out.str(), err.str()};
}

// Runs one command with a registry file of its own in the test's temporary folder, so that the
// command's registry values never reach the user's.
inline Outcome RunCommand(const std::string& command, std::vector<std::string> args) {
    setenv("PDCORE_REGISTRY_DB", (::testing::TempDir() + command + "-command-registry.db").c_str(), 1);
    args.insert(args.begin(), command);
    return RunTool(args);
}

inline bool HasLine(const std::string& text, const std::string& line) {
    return text.find("\n" + line + "\n") != std::string::npos;
}

}  // namespace tooltest
