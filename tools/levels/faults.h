// Faults in the tool's input as data: where each lies and what it is, and the lists that keep the
// first hundred of them; their text is made only where they are printed.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace levels {

// The tool's name as installed, in its usage and its messages.
constexpr char kProgram[] = "pellimar-levels";

// How a file names its places: a source in the notation by line and column from 1 and its levels
// by number and title; the game's level file by level and by row and column from 0 (and by line
// and column only for a token it cannot read).
enum class Form { kSource, kGameFile };

// Where a fault lies: its file, and as much of the rest as it concerns (0 or -1 for none). In a
// source a cell with no line of the drawing is named by its board row and column after the text.
struct Place {
    std::string file;
    Form form = Form::kSource;
    int line = 0;
    int column = 0;
    int level = 0;
    std::string title;
    int row = -1;
    int col = -1;
};

// What is wrong; the numbers (a, b) and the word of a fault say what each kind needs.
enum class FaultKind {
    kCannotOpen,          // word: the system's reason
    kCannotRead,          // word: the system's reason
    kNoLevelDrawn,        //
    kUnknownCharacter,    // word: the character
    kTooWide,             // a: the drawing's columns
    kTooTall,             // a: the drawing's rows
    kUnstorable,          // word: '*' or '+'
    kNoMan,               //
    kAnotherMan,          //
    kOpenWalls,           // the man can walk off the board: no fault for a solution
    kMoreBoxes,           // a: boxes, b: targets
    kDeadBox,             //
    kNotInteger,          // word: the token
    kOutsideShort,        // word: the token
    kNotCellCode,         // word: the token
    kCutShort,            // a: the cells of the last level
    kTooFewLevels,        // a: the complete levels
    kUnreadableLevel,     //
    kUnnamedLevel,        // a: the levels of the file
    kNoSuchLevel,         // word: the number asked for, a: the levels of the file
    kNoSolution,          //
    kRoomHoldsBoxes,      //
    kRoomWithoutTargets,  //
    kRoomTooFewTargets,   // a: targets, b: boxes asked for
    kTargetOutside,       // a: the target's row, b: its column
};

struct Fault {
    Place place;
    FaultKind kind = FaultKind::kCannotOpen;
    long a = 0;
    long b = 0;
    std::string word;
};

Fault make_fault(Place place, FaultKind kind, long a = 0, long b = 0, std::string word = "");

// What the fault says without its place.
std::string fault_message(const Fault& fault);

// "PLACE: message", as it is printed.
std::string fault_text(const Fault& fault);

// "FILE[:LINE:COL]: [level N \"TITLE\": ]" in a source, "FILE[:LINE:COL][: level N[, row R,
// column C]]: " in the game's level file: what comes before a message about the place.
std::string place_text(const Place& place);

// "level N \"TITLE\"", the title left out when the level has none.
std::string level_name(int number, const std::string& title);

// The most faults a list keeps: the others are counted only, so that the faults of a damaged
// file take no more room than these.
constexpr std::size_t kListedFaults = 100;

// Faults in the order found: the first kListedFaults, and the count of the others.
struct FaultList {
    std::vector<Fault> listed;
    long unlisted = 0;
};

// Adds the fault that make() gives, or counts it when the list is full; make is called only for
// a fault that is kept.
template <typename Make>
void add_fault(FaultList& list, Make make) {
    if (list.listed.size() < kListedFaults) {
        list.listed.push_back(make());
    } else {
        ++list.unlisted;
    }
}

// Adds the faults of another list, moved from it, and its count of the others.
void add_faults(FaultList& list, FaultList&& more);

// True when the list holds a fault.
bool any(const FaultList& list);

// The lines the list prints: each fault, then "NAME: and N more errors" for those not kept.
std::vector<std::string> fault_lines(const FaultList& list, const std::string& name);

// Prints the list's lines to err; true when there are any.
bool print_faults(const FaultList& list, const std::string& name, std::ostream& err);

// "1 NOUN" or "N NOUNs": a count and what it counts, singular or plural as the count needs.
std::string counted(long count, const std::string& noun);

}  // namespace levels
