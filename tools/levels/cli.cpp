// Parses the level tool's command line and runs the chosen subcommand.
#include "cli.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <sstream>

#include "analysis.h"
#include "check.h"
#include "convert.h"
#include "evolver.h"
#include "figures.h"
#include "game_file.h"
#include "generator.h"
#include "ideas.h"
#include "solver.h"
#include "source.h"
#include "use.h"

namespace levels {
namespace {

// What the program holds besides the solver's tables, in MiB, with room to spare: the code, the
// level and its push distances (measured at about 4 MiB).
constexpr long kProgramMegabytes = 16;

// The tool's name as installed, in its usage and its messages.
constexpr char kProgram[] = "pellimar-levels";

// The widest line of the usage; a longer form goes on below, indented.
constexpr std::size_t kUsageWidth = 79;

std::string seconds_text(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// What the options of the subcommands set: the searches' request (their limits, the boxes and
// the seed), evolve's rounds, mirroring, least pushes and share of tunnel pushes, and use's first
// level and shipped set (0 for none).
struct Settings {
    GenerateRequest request;
    long rounds = EvolveRequest{}.rounds;
    bool mirror = false;
    long min_pushes = 0;
    long max_tunnel = EvolveRequest{}.max_tunnel_percent;
    bool anneal = false;
    double temperature = EvolveRequest{}.temperature;
    long from = 1;
    long set = 0;
};

// A whole number above 0 written in decimal digits only.
bool parse_count(const std::string& text, long& value) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::atol(text.c_str());
    return value > 0;
}

bool parse_seconds(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && value > 0;
}

// A whole number from 0 written in decimal digits only, within 64 bits.
bool parse_seed(const std::string& text, std::uint64_t& value) {
    if (text.empty() || text.size() > 19 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoull(text);
    return true;
}

// An option of the subcommands: its name, the value it takes as the usage shows it (none for a
// switch), what that value must be, and how it is read into the settings (false when it is not
// that; a switch is read from an empty text).
struct Option {
    const char* name;
    const char* value;
    const char* needs;
    bool (*read)(const std::string& text, Settings& settings);
};

const Option kOptions[] = {
    {"--boxes", "N", "a whole number above 0",
     [](const std::string& text, Settings& settings) {
         long boxes = 0;
         const bool read = parse_count(text, boxes);
         settings.request.boxes = static_cast<int>(boxes);
         return read;
     }},
    {"--seed", "S", "a whole number from 0",
     [](const std::string& text, Settings& settings) {
         return parse_seed(text, settings.request.seed);
     }},
    {"--max-states", "N", "a whole number above 0",
     [](const std::string& text, Settings& settings) {
         return parse_count(text, settings.request.limits.max_states);
     }},
    {"--max-seconds", "S", "a number above 0",
     [](const std::string& text, Settings& settings) {
         return parse_seconds(text, settings.request.limits.max_seconds);
     }},
    {"--max-memory", "M", "a whole number of MiB above 0",
     [](const std::string& text, Settings& settings) {
         return parse_count(text, settings.request.limits.max_megabytes);
     }},
    {"--rounds", "R", "a whole number above 0",
     [](const std::string& text, Settings& settings) {
         return parse_count(text, settings.rounds);
     }},
    {"--mirror", nullptr, "",
     [](const std::string&, Settings& settings) { return settings.mirror = true; }},
    {"--min-pushes", "P", "a whole number above 0",
     [](const std::string& text, Settings& settings) {
         return parse_count(text, settings.min_pushes);
     }},
    {"--max-tunnel", "T", "a whole number from 0 to 100",
     [](const std::string& text, Settings& settings) {
         std::uint64_t percent = 0;
         const bool read = parse_seed(text, percent) && percent <= 100;
         settings.max_tunnel = static_cast<long>(percent);
         return read;
     }},
    {"--anneal", nullptr, "",
     [](const std::string&, Settings& settings) { return settings.anneal = true; }},
    {"--temperature", "T", "a number above 0",
     [](const std::string& text, Settings& settings) {
         return parse_seconds(text, settings.temperature);
     }},
    {"--from", "N", "a level number from 1",
     [](const std::string& text, Settings& settings) { return parse_count(text, settings.from); }},
    {"--set", "N", "the number of a set the game ships after its own",
     [](const std::string& text, Settings& settings) {
         return parse_count(text, settings.set) && settings.set > 1 && settings.set <= kShippedSets;
     }},
};

const Option* option_named(const std::string& name) {
    const auto found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                    [&](const Option& option) { return name == option.name; });
    return found == std::end(kOptions) ? nullptr : found;
}

// What a subcommand is handed: its settings and its operands.
struct Invocation {
    Settings settings;
    std::vector<std::string> operands;
};

// A subcommand: its name, the options it takes in the order its usage shows them, its operands as
// the usage shows them and how many it takes, what it needs when it gets another number, the
// text of its help, and what runs it.
struct Subcommand {
    const char* name;
    std::vector<const char*> options;
    const char* operands;
    std::size_t fewest;
    std::size_t most;
    const char* needs;
    std::string (*help)();
    int (*run)(const Invocation& call, std::ostream& out, std::ostream& err);
};

constexpr std::size_t kAny = static_cast<std::size_t>(-1);  // no most operands

const std::vector<Subcommand>& subcommands();

const Subcommand* subcommand_named(const std::string& name) {
    const std::vector<Subcommand>& all = subcommands();
    const auto found = std::find_if(
        all.begin(), all.end(), [&](const Subcommand& command) { return name == command.name; });
    return found == all.end() ? nullptr : &*found;
}

// The subcommand's form after the tool's name, its options first, broken before the usage's
// width and carried on below the first option.
std::string synopsis(const Subcommand& command, std::size_t indent) {
    std::vector<std::string> words;
    for (const char* name : command.options) {
        const char* value = option_named(name)->value;
        words.push_back(std::string("[") + name +
                        (value != nullptr ? std::string(" ") + value : "") + "]");
    }
    if (command.operands[0] != '\0') {
        words.emplace_back(command.operands);
    }
    std::string text = command.name;
    std::size_t column = indent + text.size();
    const std::size_t carry = column + 1;
    for (const std::string& word : words) {
        if (column + 1 + word.size() > kUsageWidth) {
            text += "\n" + std::string(carry, ' ') + word;
            column = carry + word.size();
        } else {
            text += " " + word;
            column += 1 + word.size();
        }
    }
    return text;
}

// "usage: pellimar-levels FORM", one line for each form, the later ones aligned below it.
std::string usage_lines(const std::vector<std::string>& forms) {
    std::string text;
    for (const std::string& form : forms) {
        text += (text.empty() ? "usage: " : "       ") + std::string(kProgram) + " " + form + "\n";
    }
    return text;
}

const char kExitStatuses[] =
    "exit status: 0 success, 1 a fault in the input or fewer than ten levels to\n"
    "use, 2 no solution (generate: no start fits), 3 the search gave up at its\n"
    "state, time or memory limit, 64 a malformed command line.\n";

// The width of the column of the subcommands' names in the help.
constexpr std::size_t kNameColumn = 9;

// The subcommand's part of the help: its name, and its text beside it line by line.
std::string help_entry(const Subcommand& command) {
    const std::string text = command.help();
    std::string entry = command.name;
    entry.resize(kNameColumn, ' ');
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start) + 1;
        entry +=
            (start == 0 ? "" : std::string(kNameColumn, ' ')) + text.substr(start, end - start);
        start = end;
    }
    return entry;
}

// The column at which a form starts after "usage: pellimar-levels ".
std::size_t form_column() {
    return std::string("usage: ").size() + std::string(kProgram).size() + 1;
}

// The whole help: every form, the notation, what each subcommand does and the exit statuses.
std::string tool_help() {
    std::vector<std::string> forms;
    for (const Subcommand& command : subcommands()) {
        forms.push_back(synopsis(command, form_column()));
    }
    forms.emplace_back("--help");
    std::string text = usage_lines(forms) +
                       "\n"
                       "A source is a collection: levels drawn in the text notation ('#' wall,\n"
                       "'@' man, '$' box, '.' target, '*' box on a target, '+' man on a target,\n"
                       "space, '-' or '_' floor), separated by lines that draw nothing: blank\n"
                       "lines, titles, 'Title: ...' and 'Author: ...' lines, comments starting\n"
                       "with ';'. Its levels count from 1. Errors read\n"
                       "FILE:LINE:COL: level N \"TITLE\": message.\n"
                       "Every subcommand takes -h or --help for its own usage (-h is --help\n"
                       "here too), and '--' ends its options.\n"
                       "\n";
    for (const Subcommand& command : subcommands()) {
        text += help_entry(command);
    }
    return text + "\n" + kExitStatuses;
}

// The subcommand's own help: its form and its part of the whole help.
std::string command_help(const Subcommand& command) {
    return usage_lines({synopsis(command, form_column())}) + "\n" + help_entry(command) + "\n" +
           kExitStatuses;
}

// One line naming the fault, and where to read the usage; the malformed command line's status.
int usage_error(const Subcommand* command, const std::string& fault, std::ostream& err) {
    const std::string name = command != nullptr ? std::string(" ") + command->name : "";
    err << kProgram << name << ": " << fault << "; see '" << kProgram << name << " --help'\n";
    return kExitUsage;
}

bool is_help(const std::string& arg) {
    return arg == "-h" || arg == "--help";
}

// Reads the options and operands of the subcommand into the call; returns what is wrong with
// them, or an empty string. A help option asks for the subcommand's help instead.
std::string parse(const Subcommand& command, const std::vector<std::string>& args, Invocation& call,
                  bool& help) {
    bool options_end = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool is_option = !options_end && arg.size() > 1 && arg[0] == '-';
        if (!is_option) {
            call.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_end = true;
            continue;
        }
        if (is_help(arg)) {
            help = true;
            return "";
        }
        const auto taken = std::find_if(command.options.begin(), command.options.end(),
                                        [&](const char* name) { return arg == name; });
        if (taken == command.options.end()) {
            return "unknown option '" + arg + "'";
        }
        const Option& option = *option_named(arg);
        if (option.value == nullptr) {
            option.read("", call.settings);
            continue;
        }
        if (i + 1 == args.size() || !option.read(args[++i], call.settings)) {
            return arg + " needs " + option.needs;
        }
    }
    const std::size_t count = call.operands.size();
    if (count < command.fewest || count > command.most) {
        return command.needs;
    }
    return "";
}

// Parses the subcommand's arguments and runs it, or prints its help.
int run_subcommand(const Subcommand& command, const std::vector<std::string>& args,
                   std::ostream& out, std::ostream& err) {
    Invocation call;
    bool help = false;
    const std::string fault = parse(command, args, call, help);
    if (help) {
        out << command_help(command);
        return 0;
    }
    if (!fault.empty()) {
        return usage_error(&command, fault, err);
    }
    return command.run(call, out, err);
}

// A level named on the command line: its file, its number and its board, or the errors that
// keep it from being read; drawn when it comes from a collection, not a game level file.
struct NamedLevel {
    SourceLevel level;
    bool drawn = true;
};

// The level of a collection named by its number, or by nothing when it holds one level.
NamedLevel collection_level(const std::vector<std::string>& operands, std::string text) {
    const std::string& path = operands[0];
    const Collection collection = read_collection(path, std::move(text));
    const long count = collection.count;
    long number = 1;
    NamedLevel named;
    std::vector<std::string>& errors = named.level.errors;
    if (!collection.errors.empty()) {
        errors = collection.errors;
        named.level.unlisted = collection.unlisted;
    } else if (operands.size() == 1 && count != 1) {
        errors.push_back(path + ": " + counted(count, "level") +
                         ": name one by its number, from 1");
    } else if (operands.size() == 2 && (!parse_count(operands[1], number) || number > count)) {
        errors.push_back(path + ": no level " + operands[1] + ", the file has " +
                         counted(count, "level"));
    } else {
        named.level = level_at(collection, static_cast<int>(number));
    }
    return named;
}

// The level of a game level file named by its number.
NamedLevel game_file_level(const std::vector<std::string>& operands, const std::string& text) {
    const std::string& path = operands[0];
    const GameFile file = read_game(path, text);
    const long count = static_cast<long>(file.levels.size());
    NamedLevel named;
    named.drawn = false;
    named.level.file = path;
    std::vector<std::string>& errors = named.level.errors;
    long number = 0;
    if (operands.size() == 1) {
        errors.push_back(path +
                         ": a game level file (no '#' in it): name a level by its number, "
                         "from 1");
    } else if (!parse_count(operands[1], number) || number > count) {
        errors.push_back(path + ": no level " + operands[1] + ", the file has " +
                         counted(count, "complete level"));
    } else if (!file.readable[number - 1]) {
        errors.push_back(level_prefix(path, static_cast<int>(number)) +
                         ": has cells that cannot be read (see " + kProgram + " check)");
    } else {
        named.level.number = static_cast<int>(number);
        named.level.board = file.levels[number - 1];
    }
    return named;
}

// The level named by the operands: a file and maybe a number, the level of a collection or of
// a game level file.
NamedLevel named_level(const std::vector<std::string>& operands) {
    std::string text;
    std::string error;
    if (!read_whole_file(operands[0], text, error)) {
        NamedLevel named;
        named.level.errors.push_back(error);
        return named;
    }
    return is_drawing(text) ? collection_level(operands, std::move(text))
                            : game_file_level(operands, text);
}

// The faults that check finds in the level and that keep it from being solved, worded and
// placed as check words and places them.
std::vector<std::string> unsolvable_faults(const NamedLevel& named, const Census& census) {
    std::vector<std::string> messages;
    for (const Fault& fault : level_faults(census)) {
        if (fault.blocks_solving) {
            messages.push_back(named.drawn
                                   ? fault_message(named.level, fault)
                                   : fault_line(named.level.file, named.level.number, fault));
        }
    }
    return messages;
}

// Says which limit stopped a search of the subcommand after storing some states.
int report_gave_up(const std::string& command, SolveOutcome outcome, long states,
                   const SolveLimits& limits, std::ostream& err) {
    err << command << ": gave up after " << counted(states, "state") << ": the ";
    if (outcome == SolveOutcome::kStateLimit) {
        err << "state limit (--max-states " << limits.max_states;
    } else if (outcome == SolveOutcome::kTimeLimit) {
        err << "time limit (--max-seconds " << limits.max_seconds;
    } else {
        err << "memory limit (--max-memory " << limits.max_megabytes;
    }
    err << ") was reached\n";
    return kExitGaveUp;
}

// Prints a push-optimal solution of the level, one with the fewest box changes when the search
// for them proves them within the limits, its figures and the figures of its ideas.
void print_solution(const Board& level, const std::string& moves, const SolveLimits& limits,
                    std::ostream& out) {
    const Ideas ideas = ideas_of(level, moves, limits);
    out << ideas.moves << "\n"
        << figures_line(level, ideas.moves) << "\n"
        << ideas_line(ideas) << "\n";
}

int report_outcome(const Board& level, const SolveResult& result, const SolveLimits& limits,
                   std::ostream& out, std::ostream& err) {
    switch (result.outcome) {
        case SolveOutcome::kSolved:
            print_solution(level, result.moves, limits, out);
            return 0;
        case SolveOutcome::kNoSolution:
            out << "no solution\n";
            return kExitNoSolution;
        default:
            return report_gave_up("solve", result.outcome, result.states, limits, err);
    }
}

int run_convert(const Invocation& call, std::ostream&, std::ostream& err) {
    return convert(call.operands[0],
                   std::vector<std::string>(call.operands.begin() + 1, call.operands.end()), err);
}

int run_check(const Invocation& call, std::ostream& out, std::ostream& err) {
    return check(call.operands[0], out, err);
}

int run_solve(const Invocation& call, std::ostream& out, std::ostream& err) {
    const NamedLevel named = named_level(call.operands);
    const std::string& path = call.operands[0];
    if (print_listed(named.level.errors, named.level.unlisted, path, err)) {
        return 1;
    }
    const Census census = census_of(named.level.board);
    if (print_listed(unsolvable_faults(named, census), 0, path, err)) {
        return 1;
    }
    const SolveLimits& limits = call.settings.request.limits;
    return report_outcome(named.level.board, solve(census, limits, true), limits, out, err);
}

// The room named on the command line, or the errors that keep it from being used.
SourceLevel room_input(const Invocation& call) {
    SourceLevel room = named_level(call.operands).level;
    if (room.errors.empty()) {
        const std::string fault = room_fault(room.board, call.settings.request.boxes);
        if (!fault.empty()) {
            room.errors.push_back(call.operands[0] + ": " + fault);
        }
    }
    return room;
}

// Prints a level that generate or evolve made, or says why there is none.
int report_made(const std::string& command, const Generated& made, const SolveLimits& limits,
                std::ostream& out, std::ostream& err) {
    if (made.outcome == SolveOutcome::kNoSolution) {
        err << command << ": no start in the room keeps every box and the man off the targets\n";
        return kExitNoSolution;
    }
    if (made.outcome != SolveOutcome::kSolved) {
        return report_gave_up(command, made.outcome, made.states, limits, err);
    }
    out << draw_level(made.level) << "\n";
    print_solution(made.level, made.moves, limits, out);
    return 0;
}

int run_generate(const Invocation& call, std::ostream& out, std::ostream& err) {
    const SourceLevel room = room_input(call);
    if (print_listed(room.errors, room.unlisted, call.operands[0], err)) {
        return 1;
    }
    const GenerateRequest& request = call.settings.request;
    return report_made("generate", generate(room.board, request), request.limits, out, err);
}

// True when err is the standard error and that is a terminal, where evolve shows its progress.
bool on_terminal(const std::ostream& err) {
    return &err == &std::cerr && isatty(STDERR_FILENO) != 0;
}

// Writes evolve's progress over one line of a terminal; nothing when err is no terminal.
EvolveProgress progress_on(std::ostream& err, long rounds) {
    if (!on_terminal(err)) {
        return [](long, const Generated&) {};
    }
    return [&err, rounds](long round, const Generated& best) {
        err << "\revolve: round " << round << " of " << rounds << ", best: box lines "
            << best.box_lines << ", box changes " << best.box_changes << ", pushes " << best.pushes
            << std::flush;
    };
}

// The start of evolve's trials named on the command line, or the errors that keep it from being
// used: a level that solve takes, with no box and not the man on a target, as the game's file
// holds a start.
SourceLevel start_input(const Invocation& call) {
    const NamedLevel named = named_level(call.operands);
    SourceLevel start = named.level;
    if (start.errors.empty()) {
        start.errors = unsolvable_faults(named, census_of(start.board));
    }
    const auto& below = start.board.target_below;
    if (start.errors.empty() && std::any_of(below.begin(), below.end(), [](const auto& row) {
            return std::find(row.begin(), row.end(), true) != row.end();
        })) {
        start.errors.push_back(call.operands[0] +
                               ": the start of the trials has a box or the man on a target, "
                               "which the game's file cannot hold");
    }
    return start;
}

int run_evolve(const Invocation& call, std::ostream& out, std::ostream& err) {
    const Settings& settings = call.settings;
    const SourceLevel room = settings.anneal ? start_input(call) : room_input(call);
    if (print_listed(room.errors, room.unlisted, call.operands[0], err)) {
        return 1;
    }
    const EvolveRequest request{settings.request,
                                settings.rounds,
                                settings.mirror,
                                static_cast<int>(settings.min_pushes),
                                static_cast<int>(settings.max_tunnel),
                                settings.anneal,
                                settings.temperature};
    const Evolved evolved = evolve(room.board, request, progress_on(err, settings.rounds));
    if (on_terminal(err) && evolved.rounds > 0) {
        err << "\n";
    }
    if (evolved.made.outcome == SolveOutcome::kSolved &&
        evolved.ended == SolveOutcome::kTimeLimit) {
        err << "evolve: the time limit (--max-seconds " << settings.request.limits.max_seconds
            << ") ended it after " << evolved.rounds << " of " << settings.rounds
            << " rounds, with the best room so far\n";
    }
    if (settings.anneal && evolved.made.outcome == SolveOutcome::kNoSolution) {
        err << "evolve: the start of the trials has no solution\n";
        return kExitNoSolution;
    }
    return report_made("evolve", evolved.made, settings.request.limits, out, err);
}

int run_use(const Invocation& call, std::ostream& out, std::ostream& err) {
    const long set = call.settings.set;
    if ((set > 0) == !call.operands.empty()) {
        const Subcommand* command = subcommand_named("use");
        return usage_error(command, command->needs, err);
    }
    return use(set > 0 ? shipped_set(set) : call.operands[0], call.settings.from, out, err);
}

int run_reset(const Invocation&, std::ostream& out, std::ostream& err) {
    return reset(out, err);
}

int run_help(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (call.operands.empty()) {
        out << tool_help();
        return 0;
    }
    const Subcommand* command = subcommand_named(call.operands[0]);
    if (command == nullptr) {
        return usage_error(subcommand_named("help"), "no subcommand '" + call.operands[0] + "'",
                           err);
    }
    out << command_help(*command);
    return 0;
}

std::string convert_help() {
    return "writes the game's level file OUTFILE from the levels of the\n"
           "sources, ten in all, each centred on the 32x24 board (an odd spare\n"
           "column or row goes to the right or the bottom). The game's file has\n"
           "one code per cell, so '*' and '+' are refused. Nothing is written\n"
           "when there is an error, nor over a source or an existing file that\n"
           "is not a game level file.\n";
}

std::string check_help() {
    return "reads a collection (a file with a '#' in it) or a level file in\n"
           "the game's format and reports every fault; in the game's format as\n"
           "FILE: level N, row R, column C: message, with rows and columns\n"
           "counted from 0 as the game counts them. A clean file prints one\n"
           "summary per level.\n";
}

std::string solve_help() {
    const SolveLimits defaults;
    return "finds a solution with the fewest pushes for the one level of a\n"
           "source, or for level LEVEL (from 1) of a collection or of a game\n"
           "level file, and prints it in the move notation (u d l r walk,\n"
           "U D L R push) and 'moves: M pushes: P box lines: L box changes: C'.\n"
           "A box line is a run of pushes of one box in one direction, a box\n"
           "change a push of another box than the push before. Of the ways with\n"
           "the fewest pushes to each position it keeps the one with the fewest\n"
           "box lines it has met, then the fewest moves. A second search,\n"
           "whose position is also the last box pushed, proves the fewest box\n"
           "changes among the solutions with the fewest pushes, and prints\n"
           "one that makes them; a third line gives 'dead floor: D of R cells\n"
           "(S %) repeated work: X of P pushes (T %) fewest box changes: F\n"
           "(proven in N positions) difficulty: Q' (see the manual page), F\n"
           "reading 'F to K (the search gave up after N positions)' at a\n"
           "limit. It gives\n"
           "up after storing N positions, after S seconds, or before its\n"
           "tables would hold more than M MiB (defaults: " +
           std::to_string(defaults.max_states) + " positions,\n" +
           seconds_text(defaults.max_seconds) + " seconds, " +
           std::to_string(defaults.max_megabytes) +
           " MiB); the whole program then stays below M + " + std::to_string(kProgramMegabytes) +
           " MiB.\n";
}

std::string generate_help() {
    return "places boxes (as many as ROOM has targets, or N) and the man in\n"
           "ROOM, a source of walls, floor and targets only (or its level LEVEL),\n"
           "at the start farthest from solved in pushes with no box and not the\n"
           "man on a target, proven by a search of every position backwards from\n"
           "the solved ones; each position's way takes of the ways one push\n"
           "nearer the one with the fewest box lines found. Of equally far starts\n"
           "it keeps those whose way takes the most box lines, then the most box\n"
           "changes, and the seed S (default 0) picks among them. It prints the\n"
           "level, a blank line, a solution with the fewest pushes (of that way\n"
           "and the one solve finds, the one with fewer box lines, or one with\n"
           "the fewest box changes when that has fewer) and solve's two figures\n"
           "lines. Its limits are solve's.\n";
}

std::string evolve_help() {
    return "starts from ROOM (or its level LEVEL), proven as generate proves it,\n"
           "and makes R rounds (default " +
           std::to_string(EvolveRequest{}.rounds) +
           "): each changes the best room so far a\n"
           "little (a wall beside the floor made floor, a floor cell made wall,\n"
           "or a target moved), keeps it enclosed, in one piece and no larger\n"
           "than ROOM, proves its farthest start and keeps it when it scores as\n"
           "high or higher: box lines, then box changes, then pushes. With\n"
           "--mirror each change is made on its mirror image across the room's\n"
           "middle column too, so a symmetric room stays symmetric. With\n"
           "--min-pushes a room whose level takes P pushes or more beats every\n"
           "room whose level does not, and those climb on pushes first. With\n"
           "--max-tunnel a room whose solution makes T or fewer of every hundred\n"
           "pushes along a tunnel (onto a cell between two walls across its way)\n"
           "beats every room whose solution makes more. The seed\n"
           "S decides the changes; the same seed and rounds give the same level.\n"
           "S seconds bound the whole run, N states and M MiB each search; a\n"
           "change whose search passes them is dropped. It prints what generate\n"
           "prints for the best room, and its progress on a terminal's standard\n"
           "error. Rooms of 30 to 50 cells with 3 to 5 boxes take up to a tenth\n"
           "of a second a round, 60 cells with 6 boxes a few seconds: a useful\n"
           "run takes from a second to half an hour.\n"
           "With --anneal ROOM is a start (boxes and man placed, none on a\n"
           "target) and each round is a trial judged by solve: one or two changes\n"
           "to the level last kept (a box or the man moved, a target moved, a\n"
           "cell beside the floor made floor or a floor cell made wall, each\n"
           "mirrored with --mirror), kept when it scores no lower, or else with\n"
           "the chance e^(loss/t), t falling from T (default " +
           seconds_text(EvolveRequest{}.temperature) +
           ") to 0 over\n"
           "the rounds; it prints the best level met and its solution.\n";
}

std::string use_help() {
    return "writes the player's level file,\n"
           "${XDG_DATA_HOME:-$HOME/.local/share}/pellimar/" +
           std::string(LEVEL_FILE) +
           ",\n"
           "from the first ten levels of COLLECTION from level N on (default 1)\n"
           "that the game can play, skipping and naming the others: '*' or '+',\n"
           "too large, faults check finds, or no solution as solve proves\n"
           "within " +
           seconds_text(kUseLimits.max_seconds) +
           " seconds. It prints which level became which level of the game.\n"
           "With fewer than ten it writes nothing. The launcher plays that file.\n"
           "With --set 2 it takes the game's second set of ten levels, installed\n"
           "with it and harder than its own, instead of a COLLECTION; reset\n"
           "brings back the first.\n";
}

std::string reset_help() {
    return "removes the player's level file: the game plays its shipped levels\n"
           "again.\n";
}

std::string help_help() {
    return "prints this help, or the help of SUBCOMMAND.\n";
}

const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> all = {
        {"convert",
         {},
         "OUTFILE SOURCE...",
         2,
         kAny,
         "needs OUTFILE and at least one SOURCE",
         convert_help,
         run_convert},
        {"check", {}, "FILE", 1, 1, "needs exactly one level file", check_help, run_check},
        {"solve",
         {"--max-states", "--max-seconds", "--max-memory"},
         "FILE [LEVEL]",
         1,
         2,
         "needs a level source, or a level file and a level number",
         solve_help,
         run_solve},
        {"generate",
         {"--boxes", "--seed", "--max-states", "--max-seconds", "--max-memory"},
         "ROOM [LEVEL]",
         1,
         2,
         "needs a room, or a file of rooms and a level number",
         generate_help,
         run_generate},
        {"evolve",
         {"--boxes", "--seed", "--rounds", "--mirror", "--min-pushes", "--max-tunnel", "--anneal",
          "--temperature", "--max-states", "--max-seconds", "--max-memory"},
         "ROOM [LEVEL]",
         1,
         2,
         "needs a room, or a file of rooms and a level number",
         evolve_help,
         run_evolve},
        {"use",
         {"--from", "--set"},
         "[COLLECTION]",
         0,
         1,
         "needs exactly one collection, or --set",
         use_help,
         run_use},
        {"reset", {}, "", 0, 0, "takes no operands", reset_help, run_reset},
        {"help", {}, "[SUBCOMMAND]", 0, 1, "takes at most one subcommand", help_help, run_help},
    };
    return all;
}

}  // namespace

int run_levels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return usage_error(nullptr, "no subcommand given", err);
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (is_help(args[0])) {
        out << tool_help();
        return 0;
    }
    const Subcommand* command = subcommand_named(args[0]);
    if (command == nullptr) {
        return usage_error(nullptr, "unknown subcommand '" + args[0] + "'", err);
    }
    return run_subcommand(*command, rest, out, err);
}

}  // namespace levels
