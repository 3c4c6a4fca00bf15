// Writes the level tool's manual page: manual TEMPLATE OUTFILE.
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli.h"
#include "manual.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: manual TEMPLATE OUTFILE\n";
        // 64 is EX_USAGE in sysexits.h.
        return 64;
    }
    std::ifstream in(argv[1]);
    std::ostringstream page;
    page << in.rdbuf();
    std::ofstream out(argv[2]);
    out << levels::manual_page(page.str(), levels::subcommands());
    out.close();
    // The streams are checked only after the page has been written and closed, so a failed read or
    // write returns 1 even though the output file may exist.
    if (!in || !out) {
        std::cerr << "manual: cannot make " << argv[2] << " from " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
