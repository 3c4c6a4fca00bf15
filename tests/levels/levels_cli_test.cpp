// Tests of the level tool's command line: the help of the tool and of each subcommand, usage
// errors in one line with status 64, unknown options, '--', and counts in the singular.
#include <gtest/gtest.h>

#include "levels_support.h"

namespace levels_test {
namespace {

// A command line and what it must give: its status, and the one line it must write to the
// standard error, with SUB standing for "pellimar-levels SUBCOMMAND".
struct UsageCase {
    // Each name also names its generated test instance through the lambda at the instantiation, so
    // it may hold only letters, digits and underscores.
    const char* name;
    // The arguments after the program name. The case named nothing leaves it empty, so the tool
    // runs with no arguments at all.
    std::vector<std::string> args;
    // The expected line without its line end, which the test appends. Every occurrence of SUB in
    // it is replaced as plain text.
    const char* err;
};

// The operand paths here are never created, so a case passes only if the tool rejects the command
// line before it opens any file. For example, solve rejects --from, which use accepts.
const UsageCase kUsageCases[] = {
    {"nothing", {}, "pellimar-levels: no subcommand given; see 'pellimar-levels --help'"},
    {"unknown_subcommand",
     {"play"},
     "pellimar-levels: unknown subcommand 'play'; see 'pellimar-levels --help'"},
    {"unknown_option", {"check", "-x", "levels.txt"}, "SUB: unknown option '-x'; see 'SUB --help'"},
    {"another_subcommands_option",
     {"solve", "--from", "2", "levels.txt"},
     "SUB: unknown option '--from'; see 'SUB --help'"},
    {"convert_without_sources",
     {"convert", "out.in"},
     "SUB: needs OUTFILE and at least one SOURCE; see 'SUB --help'"},
    {"check_of_two_files",
     {"check", "a.txt", "b.txt"},
     "SUB: needs exactly one level file; see 'SUB --help'"},
    {"solve_of_three",
     {"solve", "a.txt", "1", "2"},
     "SUB: needs a level source, or a level file and a level number; see 'SUB --help'"},
    {"states_of_0",
     {"solve", "--max-states", "0", "a.txt"},
     "SUB: --max-states needs a whole number above 0; see 'SUB --help'"},
    {"memory_below_0",
     {"solve", "--max-memory", "-1", "a.txt"},
     "SUB: --max-memory needs a whole number of MiB above 0; see 'SUB --help'"},
    {"seconds_missing",
     {"solve", "a.txt", "--max-seconds"},
     "SUB: --max-seconds needs a number above 0; see 'SUB --help'"},
    {"generate_without_a_room",
     {"generate", "--boxes", "2"},
     "SUB: needs a room, or a file of rooms and a level number; see 'SUB --help'"},
    {"boxes_of_0",
     {"generate", "--boxes", "0", "room.txt"},
     "SUB: --boxes needs a whole number above 0; see 'SUB --help'"},
    {"seed_not_a_number",
     {"generate", "--seed", "x", "room.txt"},
     "SUB: --seed needs a whole number from 0; see 'SUB --help'"},
    {"from_0",
     {"use", "c.txt", "--from", "0"},
     "SUB: --from needs a level number from 1; see 'SUB --help'"},
    {"use_of_two",
     {"use", "a.txt", "b.txt"},
     "SUB: needs exactly one collection, or --set; see 'SUB --help'"},
    {"use_of_nothing", {"use"}, "SUB: needs exactly one collection, or --set; see 'SUB --help'"},
    {"use_of_a_set_and_a_collection",
     {"use", "--set", "2", "a.txt"},
     "SUB: needs exactly one collection, or --set; see 'SUB --help'"},
    {"set_of_the_games_own",
     {"use", "--set", "1"},
     "SUB: --set needs the number of a set the game ships after its own; see 'SUB --help'"},
    {"set_beyond_the_shipped",
     {"use", "--set", "3"},
     "SUB: --set needs the number of a set the game ships after its own; see 'SUB --help'"},
    {"tunnel_share_above_100",
     {"evolve", "--max-tunnel", "101", "room.txt"},
     "SUB: --max-tunnel needs a whole number from 0 to 100; see 'SUB --help'"},
    {"reset_of_a_file", {"reset", "x"}, "SUB: takes no operands; see 'SUB --help'"},
    {"help_of_an_unknown_subcommand",
     {"help", "play"},
     "SUB: no subcommand 'play'; see 'SUB --help'"},
};

// The fixture adds nothing; it only binds the parameter type so that each table entry can become
// one instance.
class UsageTest : public testing::TestWithParam<UsageCase> {};

// One check for the whole table: exit status 64, an empty standard output, and exactly one line on
// the standard error.
TEST_P(UsageTest, OneLineNamingTheFaultAndStatus64) {
    const UsageCase& c = GetParam();
    // SUB becomes the tool's name plus the first argument, so {"check", "-x", "levels.txt"} gives
    // "pellimar-levels check". The empty case gets an empty SUB, and neither it nor
    // unknown_subcommand has SUB in its line.
    const std::string sub = c.args.empty() ? "" : "pellimar-levels " + c.args.front();

    // ToolRun carries the exit status and the text of both output streams.
    const ToolRun run = run_tool(c.args);

    // Every case in the table expects 64. The file and level failures tested below give 1, 2 or 3
    // instead.
    EXPECT_EQ(run.status, 64);
    // Nothing, not even part of the help, may reach the standard output on a usage error.
    EXPECT_EQ(run.out, "");
    // The expected text gets a single newline appended, so a second line of advice on the standard
    // error fails the case.
    EXPECT_EQ(run.err, replace_all(c.err, "SUB", sub) + "\n");
}

// Instances are named after the case, so a failure reads as
// CommandLines/UsageTest.OneLineNamingTheFaultAndStatus64/states_of_0.
INSTANTIATE_TEST_SUITE_P(CommandLines, UsageTest, testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every subcommand prints its own usage for -h, --help and help SUBCOMMAND alike.
TEST(Help, EverySubcommandHasItsOwn) {
    // help is itself in the list, so 'help help' must print the help subcommand's own usage.
    for (const char* name : {"convert", "check", "solve", "generate", "use", "reset", "help"}) {
        // Tags every failure in this iteration with the subcommand being checked.
        SCOPED_TRACE(name);
        // The usage printed for 'help NAME' is the reference that the -h and --help runs below
        // must match.
        const ToolRun asked = run_tool({"help", name});
        EXPECT_EQ(asked.status, 0);
        EXPECT_EQ(asked.err, "");
        // rfind(prefix, 0) returns 0 only when the output begins with the prefix, for example
        // "usage: pellimar-levels check".
        EXPECT_EQ(asked.out.rfind("usage: pellimar-levels " + std::string(name), 0), 0u)
            << asked.out;
        // A second usage line, indented under the first, would mean the tool printed the whole
        // help rather than this one subcommand's.
        EXPECT_EQ(asked.out.find("\n       pellimar-levels "), std::string::npos)
            << "the usage of the one subcommand only";
        // Each spelling, placed after the subcommand, must give byte-for-byte the text of 'help
        // NAME' and status 0.
        for (const char* option : {"-h", "--help"}) {
            const ToolRun run = run_tool({name, option});
            EXPECT_EQ(run.status, 0) << option;
            EXPECT_EQ(run.out, asked.out) << option;
        }
    }
}

// The bare tool given --help, -h or help prints one and the same whole help.
TEST(Help, TheWholeHelpForEachWayOfAsking) {
    const ToolRun help = run_tool({"--help"});
    EXPECT_EQ(help.status, 0);
    // The whole help opens with convert's usage. The trailing space keeps a longer subcommand name
    // from matching.
    EXPECT_EQ(help.out.rfind("usage: pellimar-levels convert ", 0), 0u) << help.out;
    // The element type is spelled out because the range-for could not deduce it from nested braces
    // alone.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-h"}, std::vector<std::string>{"help"}}) {
        const ToolRun run = run_tool(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, help.out);
    }
}

// After '--' every argument is an operand, the ones that look like options too.
TEST(Options, DoubleDashEndsThem) {
    // Without '--' this would be the unknown-option usage error with status 64. After '--', '-x'
    // is a path, and the failed open gives status 1.
    const ToolRun check = run_tool({"check", "--", "-x"});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.err, "-x: cannot open: No such file or directory\n");
    // '--help' after '--' must print no help. The standard output stays empty, and the tool tries
    // to open a file of that name.
    const ToolRun help = run_tool({"check", "--", "--help"});
    EXPECT_EQ(help.status, 1);
    EXPECT_EQ(help.out, "");
    EXPECT_EQ(help.err, "--help: cannot open: No such file or directory\n");
}

// A count of one is written in the singular, as in "1 level" and "1 complete level".
TEST(Counts, OneIsSingular) {
    // The scratch file holds exactly one level.
    const std::string one = scratch_file("one.txt", "#####\n#@$.#\n#####\n");
    // Asking for level 2 of a one-level file makes the error state the file's count.
    const ToolRun solve = run_tool({"solve", one, "2"});
    EXPECT_EQ(solve.status, 1);
    EXPECT_EQ(solve.err, one + ": no level 2, the file has 1 level\n");

    const std::string game = scratch_path("one.in");
    std::vector<std::string> args{"convert", game};
    // resize pads the arguments from 2 to 12 with the same path: OUTFILE, then ten sources of one
    // level each.
    args.resize(12, one);
    // ASSERT because the cut file below is built from this output.
    ASSERT_EQ(run_tool(args).status, 0);
    std::string first = read_file(game);
    // Ten levels of equal size: a tenth of the bytes keeps the first level's worth, 1536 of 15360
    // with the 24 lines of 64 bytes per level that the centring test reads.
    first.resize(first.size() / 10);
    const std::string cut = scratch_file("cut.in", first);
    const ToolRun check = run_tool({"check", cut});
    EXPECT_EQ(check.status, 1);
    // check reports how many whole levels it found against the 10 the game reads, with "level" in
    // the singular.
    EXPECT_EQ(check.err, cut + ": 1 complete level, the game reads 10\n");
}

}  // namespace
}  // namespace levels_test
