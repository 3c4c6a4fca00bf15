// A hash table of search positions (the sorted boxes and the man's area), numbered in the order
// they are stored; the solver and the generator keep their own facts about each beside it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace levels {

struct PositionTable {
    int box_count = 0;
    std::vector<std::uint16_t> boxes;   // box_count cells per position, in increasing order
    std::vector<std::uint16_t> areas;   // per position: the lowest cell the man can reach, and
                                        // a fact of the search's own in its multiple of the cells
    std::vector<std::uint64_t> hashes;  // per position
    std::vector<std::int32_t> slots;    // position numbers, kNoPosition for an empty slot
};

constexpr std::int32_t kNoPosition = -1;

// The most positions a new table has room for before any of its lists grows: small, since most
// searches of the level tool's checks end within them, and doubling costs little for those that
// go on.
constexpr std::size_t kFirstPositions = 512;

// An empty table for positions of box_count boxes, with room for `room` of them (at least one,
// kFirstPositions at the most) before any of its lists grows.
PositionTable make_table(int box_count, std::size_t room);

std::uint64_t hash_of(const PositionTable& table, const std::uint16_t* boxes, int area);

// The slot that holds the position, or the empty slot where it belongs.
std::size_t find_slot(const PositionTable& table, const std::uint16_t* boxes, int area,
                      std::uint64_t hash);

// Stores a new position in the empty slot found for it and returns its number; the slots
// double once they are half full.
int add_position(PositionTable& table, std::size_t slot, const std::uint16_t* boxes, int area,
                 std::uint64_t hash);

inline const std::uint16_t* boxes_of(const PositionTable& table, int position) {
    return table.boxes.data() + static_cast<std::size_t>(position) * table.box_count;
}

inline std::size_t position_count(const PositionTable& table) {
    return table.areas.size();
}

template <typename T>
std::size_t bytes_of(const std::vector<T>& items) {
    return items.capacity() * sizeof(T);
}

// The bytes a vector would take anew to hold `more` items beyond its size: growing allocates the
// new block while the old one is still held.
template <typename T>
std::size_t growth_of(const std::vector<T>& items, std::size_t more) {
    if (items.size() + more <= items.capacity()) {
        return 0;
    }
    return (items.size() + std::max(items.size(), more)) * sizeof(T);
}

// The bytes the table holds now.
std::size_t table_bytes(const PositionTable& table);

// The bytes that storing one more position may allocate while the old blocks are still held.
std::size_t table_growth(const PositionTable& table);

}  // namespace levels
