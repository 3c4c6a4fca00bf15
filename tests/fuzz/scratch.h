// A scratch directory for the fuzz targets that hand files to the game or the level tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The fuzzing process's own directory under the system's temporary directory, made at the first
// call and removed at the process's exit.
const std::string& scratch_dir();

// Writes the bytes to a file, replacing what it held.
void write_file(const std::string& path, const std::uint8_t* data, std::size_t size);
