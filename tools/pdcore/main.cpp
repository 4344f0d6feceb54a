/*
 * Passes the arguments after the program name to Run and returns its exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return pdcore::cli::Run(args, std::cout, std::cerr);
}
