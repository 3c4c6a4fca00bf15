// The text of the tool's faults, made where they are printed, and the lists that hold them.
#include "faults.h"

#include <utility>

#include "board.h"

namespace levels {
namespace {

// A character the notation lacks: the character itself when it prints, its byte in hexadecimal
// otherwise.
std::string character_message(char c) {
    // Casting to unsigned makes bytes above 0x7f compare as large values rather than negative
    // ones; the space itself and control bytes fail the test and are shown in hexadecimal.
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 0x7f) {
        return std::string("unknown character '") + c + '\'';
    }
    // The high four bits and the low four bits each index the digit table: a tab, byte 0x09, gives
    // '0' then '9', so the message ends "byte 0x09)".
    constexpr char kHexDigits[] = "0123456789abcdef";
    return std::string("unknown character (byte 0x") + kHexDigits[byte >> 4] +
           kHexDigits[byte & 0xf] + ')';
}

std::string unstorable_message(const std::string& symbol) {
    // Only '*' is named a box and every other symbol is named the man, which covers the two
    // symbols kUnstorable carries.
    const std::string what = symbol == "*" ? "a box" : "the man";
    return "'" + symbol + "' (" + what +
           " on a target) cannot be stored: the game's file has one code per cell";
}

// A level named on the command line that the file does not hold.
std::string level_choice_message(const Fault& fault) {
    // A source counts all of its levels, but a game file counts only its complete ones, so the
    // noun differs between the branches.
    const bool source = fault.place.form == Form::kSource;
    // fault_message sends only kUnnamedLevel and kNoSuchLevel here, so any kind but the first gets
    // the no-such-level text.
    if (fault.kind == FaultKind::kUnnamedLevel) {
        return source ? counted(fault.a, "level") + ": name one by its number, from 1"
                      : "a game level file (no '#' in it): name a level by its number, from 1";
    }
    return "no level " + fault.word + ", the file has " +
           counted(fault.a, source ? "level" : "complete level");
}

// What is wrong with a room that generate or evolve is to fill.
std::string room_message(const Fault& fault) {
    // This is reached from fault_message's default, so any kind that function does not list lands
    // here. The default case gives the kTargetOutside text, with a and b as the target's row and
    // column.
    switch (fault.kind) {
        case FaultKind::kRoomHoldsBoxes:
            return "a room holds walls, floor and targets only: the generator places boxes and "
                   "man";
        case FaultKind::kRoomWithoutTargets:
            return "the room has no targets";
        case FaultKind::kRoomTooFewTargets:
            return "the room has " + counted(fault.a, "target") + ", fewer than " +
                   std::to_string(fault.b) + " boxes";
        default:
            return "the target at row " + std::to_string(fault.a) + ", column " +
                   std::to_string(fault.b) + " is not enclosed by walls";
    }
}

// What is wrong with a token of the game's level file.
std::string token_message(const Fault& fault) {
    // Only kNotInteger, kOutsideShort and kNotCellCode are sent here; the default case is
    // kNotCellCode, whose valid codes run from 0 to kLastCode.
    switch (fault.kind) {
        case FaultKind::kNotInteger:
            return '"' + fault.word + "\" is not an integer";
        case FaultKind::kOutsideShort:
            return fault.word + " is outside the 16-bit range";
        default:
            return "code " + fault.word + " is not a cell code (0 to " + std::to_string(kLastCode) +
                   ')';
    }
}

}  // namespace

Fault make_fault(Place place, FaultKind kind, long a, long b, std::string word) {
    Fault fault;
    // Place and word are taken by value and moved in, so a caller that passes temporaries builds
    // the fault without copying its strings again.
    fault.place = std::move(place);
    fault.kind = kind;
    fault.a = a;
    fault.b = b;
    fault.word = std::move(word);
    return fault;
}

std::string fault_message(const Fault& fault) {
    switch (fault.kind) {
        case FaultKind::kCannotOpen:
            return "cannot open: " + fault.word;
        case FaultKind::kCannotRead:
            return "cannot read: " + fault.word;
        case FaultKind::kNoLevelDrawn:
            return "no level drawn";
        case FaultKind::kUnknownCharacter:
            // The word holds the character as its first byte, and character_message decides
            // whether it prints as itself or in hexadecimal.
            return character_message(fault.word[0]);
        case FaultKind::kTooWide:
            return std::to_string(fault.a) + " columns wide, the board has " +
                   std::to_string(BOARD_COLS);
        case FaultKind::kTooTall:
            return std::to_string(fault.a) + " rows tall, the board has " +
                   std::to_string(BOARD_ROWS);
        case FaultKind::kUnstorable:
            return unstorable_message(fault.word);
        case FaultKind::kNoMan:
            return "no man";
        case FaultKind::kAnotherMan:
            return "another man: a level has exactly one";
        case FaultKind::kOpenWalls:
            return "the walls do not enclose the man: he can walk out here";
        case FaultKind::kMoreBoxes:
            return "more boxes (" + std::to_string(fault.a) + ") than targets (" +
                   std::to_string(fault.b) + "): it can never be won";
        case FaultKind::kDeadBox:
            return "this box can never be pushed onto a target";
        case FaultKind::kNotInteger:
        case FaultKind::kOutsideShort:
        case FaultKind::kNotCellCode:
            return token_message(fault);
        case FaultKind::kCutShort:
            return "only " + std::to_string(fault.a) + " of " + std::to_string(kCells) + " cells";
        case FaultKind::kTooFewLevels:
            return counted(fault.a, "complete level") + ", the game reads " +
                   std::to_string(NUMAR_NIVELURI);
        case FaultKind::kUnreadableLevel:
            return std::string("has cells that cannot be read (see ") + kProgram + " check)";
        case FaultKind::kUnnamedLevel:
        case FaultKind::kNoSuchLevel:
            return level_choice_message(fault);
        case FaultKind::kNoSolution:
            return "it has no solution";
        default:
            return room_message(fault);
    }
}

std::string level_name(int number, const std::string& title) {
    std::string name = "level " + std::to_string(number);
    if (!title.empty()) {
        name += " \"" + title + '"';
    }
    return name;
}

std::string place_text(const Place& place) {
    std::string text = place.file;
    if (place.line > 0) {
        text += ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
    }
    if (place.form == Form::kSource) {
        return text + ": " + (place.level > 0 ? level_name(place.level, place.title) + ": " : "");
    }
    if (place.level > 0) {
        text += ": level " + std::to_string(place.level);
    }
    // A game file names a cell only inside a level. Level 4, row 1, column 7 gives "FILE: level 4,
    // row 1, column 7: ", with the line and column first when a token could not be read.
    if (place.level > 0 && place.row >= 0) {
        text += ", row " + std::to_string(place.row) + ", column " + std::to_string(place.col);
    }
    return text + ": ";
}

std::string fault_text(const Fault& fault) {
    const Place& place = fault.place;
    std::string text = place_text(place) + fault_message(fault);
    // Only sources get the board row and column after the message, since for the game file
    // place_text already wrote them.
    if (place.form == Form::kSource && place.row >= 0) {
        text += " (board row " + std::to_string(place.row) + ", column " +
                std::to_string(place.col) + ")";
    }
    return text;
}

void add_faults(FaultList& list, FaultList&& more) {
    // Each fault goes through add_fault, so the cap of kListedFaults holds on the combined list.
    // With 98 faults kept and another list of 5 kept and 2 counted, 2 are moved in and 3 are
    // counted, then its 2 are added, leaving 5 unlisted.
    for (Fault& fault : more.listed) {
        add_fault(list, [&] { return std::move(fault); });
    }
    list.unlisted += more.unlisted;
}

bool any(const FaultList& list) {
    return !list.listed.empty() || list.unlisted > 0;
}

std::vector<std::string> fault_lines(const FaultList& list, const std::string& name) {
    std::vector<std::string> lines;
    // This reserves one slot per kept fault plus the possible "and N more" line.
    lines.reserve(list.listed.size() + 1);
    for (const Fault& fault : list.listed) {
        lines.push_back(fault_text(fault));
    }
    if (list.unlisted > 0) {
        // The counted faults have no place of their own, so the name stands for the whole list.
        lines.push_back(name + ": and " + counted(list.unlisted, "more error"));
    }
    return lines;
}

bool print_faults(const FaultList& list, const std::string& name, std::ostream& err) {
    for (const std::string& line : fault_lines(list, name)) {
        err << line << "\n";
    }
    // add_fault only counts once kListedFaults are kept, so through it a nonzero count always
    // comes with a full list.
    return !list.listed.empty();
}

std::string counted(long count, const std::string& noun) {
    // Only a count of exactly 1 is singular: 0 gives "0 levels" and 2 gives "2 levels".
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace levels
