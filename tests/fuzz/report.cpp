// Keeps the stream that the play target's findings go to.
#include "report.h"

#include <unistd.h>

#include <cstdlib>

namespace {

std::FILE* kept = nullptr;

}  // namespace

void keep_report_stream() {
    const int copy = dup(STDERR_FILENO);
    kept = copy == -1 ? nullptr : fdopen(copy, "w");
    if (kept == nullptr) {
        std::abort();
    }
    setvbuf(kept, nullptr, _IONBF, 0);
}

std::FILE* report_stream() {
    return kept != nullptr ? kept : stderr;
}
