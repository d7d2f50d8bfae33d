#include "cli/Commands.h"

int main(int argc, char* argv[]) {
    // The bytes themselves: the arguments are checked for UTF-8 before any is taken as text.
    return hushlattice::cli::run(std::vector<std::string>(argv, argv + argc));
}
