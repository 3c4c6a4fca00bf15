// The characters of the level notation and what each draws, shared by its reader and its writer.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>

namespace levels {

// What stands on one cell.
struct Contents {
    bool wall = false;
    bool box = false;
    bool target = false;
    bool man = false;
};

// Written where the notation has no character for what stands on a cell (the man or a box on a
// wall, the man on a box); the reader refuses it like any other unknown character.
constexpr char kUndrawable = '!';

// A character of the notation and what it draws; of several for the same contents, the first
// is the one written.
struct Symbol {
    char symbol;
    Contents contents;
};

inline constexpr Symbol kSymbols[] = {
    {' ', {}},
    {'-', {}},
    {'_', {}},
    {'#', {true, false, false, false}},
    {'$', {false, true, false, false}},
    {'.', {false, false, true, false}},
    {'*', {false, true, true, false}},
    {'@', {false, false, false, true}},
    {'+', {false, false, true, true}},
};

// The contents as a number from 0 to 15, a bit for each thing that may stand on the cell.
constexpr int bits_of(const Contents& contents) {
    return (contents.wall ? 8 : 0) | (contents.box ? 4 : 0) | (contents.target ? 2 : 0) |
           (contents.man ? 1 : 0);
}

// Floor: nothing stands on the cell.
inline bool is_floor(const Contents& contents) {
    return bits_of(contents) == 0;
}

inline constexpr int kNoSymbol = -1;

// For every byte, its place in kSymbols or kNoSymbol: the reader looks up every character.
constexpr std::array<int, 256> symbol_places() {
    std::array<int, 256> places{};
    for (int& place : places) {
        place = kNoSymbol;
    }
    for (std::size_t i = 0; i < std::size(kSymbols); ++i) {
        places[static_cast<unsigned char>(kSymbols[i].symbol)] = static_cast<int>(i);
    }
    return places;
}

inline constexpr std::array<int, 256> kSymbolPlaces = symbol_places();

inline const Symbol* symbol_of(char c) {
    const int place = kSymbolPlaces[static_cast<unsigned char>(c)];
    return place == kNoSymbol ? nullptr : &kSymbols[place];
}

// For all contents, by their bits, the first symbol that draws them, or kUndrawable: the writer
// draws every cell of a level.
constexpr std::array<char, 16> symbols_by_bits() {
    std::array<char, 16> symbols{};
    for (char& symbol : symbols) {
        symbol = kUndrawable;
    }
    for (std::size_t i = std::size(kSymbols); i-- > 0;) {
        symbols[bits_of(kSymbols[i].contents)] = kSymbols[i].symbol;
    }
    return symbols;
}

inline constexpr std::array<char, 16> kSymbolsByBits = symbols_by_bits();

inline char char_of(const Contents& contents) {
    return kSymbolsByBits[bits_of(contents)];
}

}  // namespace levels
