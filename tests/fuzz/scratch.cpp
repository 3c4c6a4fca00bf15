// Makes the fuzzing process's scratch directory and writes its files.
#include "scratch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::string made_dir;

void remove_scratch_dir() {
    std::filesystem::remove_all(made_dir);
}

}  // namespace

const std::string& scratch_dir() {
    if (made_dir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellimar-fuzz-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        made_dir = pattern;
        std::atexit(remove_scratch_dir);
    }
    return made_dir;
}

// One write through the system call: a stream would allocate its buffer anew at every input.
void write_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd == -1 || write(fd, data, size) != static_cast<ssize_t>(size) || close(fd) != 0) {
        std::abort();
    }
}
