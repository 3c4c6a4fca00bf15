// Stores search positions in an open-addressed table keyed by a random key per box cell and per
// man's area.
#include "position_table.h"

#include <array>

#include "board.h"

namespace levels {
namespace {

constexpr std::uint64_t kHashSeed = 0x9e3779b97f4a7c15ULL;  // the key generator's step
// The next of a fixed sequence of well-mixed 64-bit keys (the splitmix64 generator).
std::uint64_t next_key(std::uint64_t& state) {
    state += kHashSeed;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// A random key per cell for a box there and one for the man's area there.
struct Keys {
    std::array<std::uint64_t, kCells> box;
    std::array<std::uint64_t, kCells> man;
};

// The same keys for every table: drawn once.
const Keys& keys() {
    static const Keys drawn = [] {
        Keys keys{};
        std::uint64_t state = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            keys.box[cell] = next_key(state);
            keys.man[cell] = next_key(state);
        }
        return keys;
    }();
    return drawn;
}

bool same_position(const PositionTable& table, int position, const std::uint16_t* boxes, int area,
                   std::uint64_t hash) {
    return table.hashes[position] == hash && table.areas[position] == area &&
           std::equal(boxes, boxes + table.box_count, boxes_of(table, position));
}

void grow_slots(PositionTable& table) {
    table.slots.assign(table.slots.size() * 2, kNoPosition);
    const std::size_t mask = table.slots.size() - 1;
    for (std::size_t position = 0; position < position_count(table); ++position) {
        std::size_t slot = table.hashes[position] & mask;
        while (table.slots[slot] != kNoPosition) {
            slot = (slot + 1) & mask;
        }
        table.slots[slot] = static_cast<std::int32_t>(position);
    }
}

}  // namespace

PositionTable make_table(int box_count, std::size_t room) {
    PositionTable table;
    table.box_count = box_count;
    room = std::clamp<std::size_t>(room, 1, kFirstPositions);
    // The slots double once half full: the fewest that hold the room at half.
    std::size_t slots = 2;
    while (slots < 2 * room) {
        slots *= 2;
    }
    table.slots.assign(slots, kNoPosition);
    table.boxes.reserve(room * static_cast<std::size_t>(box_count));
    table.areas.reserve(room);
    table.hashes.reserve(room);
    return table;
}

std::uint64_t hash_of(const PositionTable& table, const std::uint16_t* boxes, int area) {
    const Keys& drawn = keys();
    // An area past the board's cells carries another fact of the position in its multiple of the
    // cells (the search for box changes keeps its last box there), mixed in by the key's step.
    std::uint64_t hash =
        drawn.man[area % kCells] ^ (static_cast<std::uint64_t>(area / kCells) * kHashSeed);
    for (int i = 0; i < table.box_count; ++i) {
        hash ^= drawn.box[boxes[i]];
    }
    return hash;
}

std::size_t find_slot(const PositionTable& table, const std::uint16_t* boxes, int area,
                      std::uint64_t hash) {
    const std::size_t mask = table.slots.size() - 1;
    std::size_t slot = hash & mask;
    while (table.slots[slot] != kNoPosition &&
           !same_position(table, table.slots[slot], boxes, area, hash)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

int add_position(PositionTable& table, std::size_t slot, const std::uint16_t* boxes, int area,
                 std::uint64_t hash) {
    const int position = static_cast<int>(position_count(table));
    table.boxes.insert(table.boxes.end(), boxes, boxes + table.box_count);
    table.areas.push_back(static_cast<std::uint16_t>(area));
    table.hashes.push_back(hash);
    table.slots[slot] = position;
    if (position_count(table) * 2 > table.slots.size()) {
        grow_slots(table);
    }
    return position;
}

std::size_t table_bytes(const PositionTable& table) {
    return bytes_of(table.boxes) + bytes_of(table.areas) + bytes_of(table.hashes) +
           bytes_of(table.slots);
}

std::size_t table_growth(const PositionTable& table) {
    std::size_t needed = growth_of(table.boxes, table.box_count) + growth_of(table.areas, 1) +
                         growth_of(table.hashes, 1);
    if ((position_count(table) + 1) * 2 > table.slots.size()) {
        needed += 2 * bytes_of(table.slots);
    }
    return needed;
}

}  // namespace levels
