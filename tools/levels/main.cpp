// Entry point of the level tool: hands the command line to its subcommands.
#include <iostream>

#include "cli.h"

int main(int argc, char* argv[]) {
    return levels::run_levels(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                              std::cerr);
}
