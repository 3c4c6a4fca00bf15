// Tests of the collection reader: a table of small collections with the levels they yield or
// their exact messages, and the writer of the notation.
#include <gtest/gtest.h>

#include <sstream>

#include "levels_support.h"
#include "source.h"

namespace levels_test {
namespace {

// A level as the reader must yield it: its title, where its drawing starts in the file, and the
// drawing read back from the board (empty for a level with errors, which has no board).
struct YieldedLevel {
    // Empty when the reader found no title for the level.
    std::string title;
    // The 1-based line of the drawing's first row. Blank lines and text lines above it still
    // count.
    int line;
    // The 1-based column of the drawing's leftmost cell. A leading '-', '_' or space moves it to
    // 2, as in dash_and_underscore_are_floor.
    int column;
    // The drawing as write_notation gives it back, with trailing floor trimmed. It stays empty for
    // a level with faults, whose rows are never compared.
    std::vector<std::string> rows;
};

// One collection file: its text, and the levels and messages reading it must give.
struct CollectionCase {
    // Names both the test instance and the scratch file the text is written to.
    const char* name;
    const char* text;
    // Listed in the order the reader yields the levels, numbered from 1.
    std::vector<YieldedLevel> levels;
    std::vector<std::string> errors;  // the file's, then each level's, with FILE for the name
};

// The two drawings most cases use. The mirror swaps the man and the target across the box.
const std::vector<std::string> kRoom = {"#####", "#@$.#", "#####"};
const std::vector<std::string> kMirror = {"#####", "#.$@#", "#####"};

// Each row's position is a worked example. In a_level_too_wide the 33 '#' put the fault at 6:33,
// the first column past the board's 32. In a_level_too_tall the 25th row is reported at 25:1.
const CollectionCase kCollectionCases[] = {
    {"one_level", "#####\n#@$.#\n#####\n", {{"", 1, 1, kRoom}}, {}},
    {"title_after_wins_over_text_before",
     "Level one\n#####\n#@$.#\n#####\nTitle: First\nAuthor: Someone\n\n#####\n#.$@#\n#####\n",
     {{"First", 2, 1, kRoom}, {"", 8, 1, kMirror}},
     {}},
    {"text_before_titles_each_level",
     "; a comment, not a title\nAlpha\n#####\n#@$.#\n#####\n\nBeta\n#####\n#.$@#\n#####\n",
     {{"Alpha", 3, 1, kRoom}, {"Beta", 8, 1, kMirror}},
     {}},
    {"comments_and_authors_give_no_title",
     ";Title: in a comment\n  ; indented\nAuthor: Someone\n#####\n#@$.#\n#####\n",
     {{"", 4, 1, kRoom}},
     {}},
    {"a_title_before_the_first_level_names_it",
     "TITLE:   Spaced   \n#####\n#@$.#\n#####\n",
     {{"Spaced", 2, 1, kRoom}},
     {}},
    {"dash_and_underscore_are_floor",
     "-#####\n_#@$.#\n-#####\n--\n__##__\n_#@$.#\n__##__\n",
     {{"", 1, 2, kRoom}, {"", 5, 2, {" ##", "#@$.#", " ##"}}},
     {}},
    {"box_and_man_on_targets_are_read",
     "######\n#+$.*#\n######\n",
     {{"", 1, 1, {"######", "#+$.*#", "######"}}},
     {}},
    {"blank_lines_at_the_ends", "\n  \n\n #####\n #@$.#\n #####\n\n\n", {{"", 4, 2, kRoom}}, {}},
    {"a_floor_line_separates",
     "#####\n#@$.#\n#####\n-----\n#####\n#.$@#\n#####\n",
     {{"", 1, 1, kRoom}, {"", 5, 1, kMirror}},
     {}},
    {"windows_line_ends",
     "Title: W\r\n#####\r\n#@$.#\r\n#####\r\n\r\n#####\r\n#.$@#\r\n#####\r\n",
     {{"W", 2, 1, kRoom}, {"", 6, 1, kMirror}},
     {}},
    {"a_carriage_return_inside_a_line",
     "#####\n#@\r$.#\n#####\n",
     {{"", 1, 1, {}}},
     {"FILE:2:3: level 1: unknown character (byte 0x0d)"}},
    {"unknown_characters",
     "#####\n#@x.#\n#\t  #\n#####\nTitle: Odd\n",
     {{"Odd", 1, 1, {}}},
     {"FILE:2:3: level 1 \"Odd\": unknown character 'x'",
      "FILE:3:2: level 1 \"Odd\": unknown character (byte 0x09)"}},
    {"titles_before_their_drawings",
     "Title: First\n#####\n#@$.#\n#####\n\nTitle: Second\nthe second level\n#####\n#.$@#\n"
     "#####\n",
     {{"First", 2, 1, kRoom}, {"Second", 8, 1, kMirror}},
     {}},
    {"titles_after_their_drawings",
     "#####\n#@$.#\n#####\nTitle: First\n\n#####\n#.$@#\n#####\nTitle: Second\n",
     {{"First", 1, 1, kRoom}, {"Second", 6, 1, kMirror}},
     {}},
    {"a_tab_starts_a_row_of_a_middle_level",
     "#####\n#@$.#\n#####\n\n#####\n\t#@$.#\n#####\n\n#####\n#.$@#\n#####\n",
     {{"", 1, 1, kRoom}, {"", 5, 1, {}}, {"", 9, 1, kMirror}},
     {"FILE:6:1: level 2: unknown character (byte 0x09)"}},
    {"a_tab_starts_the_last_row",
     "#####\n#@$.#\n\t#####\n",
     {{"", 1, 1, {}}},
     {"FILE:3:1: level 1: unknown character (byte 0x09)"}},
    {"other_white_space_starts_a_row",
     "#####\n\v#@$.#\n\f#####\n",
     {{"", 1, 1, {}}},
     {"FILE:2:1: level 1: unknown character (byte 0x0b)",
      "FILE:3:1: level 1: unknown character (byte 0x0c)"}},
    {"tabs_in_lines_that_draw_nothing",
     "Title:\tOne\n#####\n#@$.#\n#####\n \t\n#####\n#.$@#\n#####\n",
     {{"One", 2, 1, kRoom}, {"", 6, 1, kMirror}},
     {"FILE:1:7: unknown character (byte 0x09)", "FILE:5:2: unknown character (byte 0x09)"}},
    {"a_level_too_wide",
     "#####\n#@$.#\n#####\nTitle: Fine\n\n#################################\n#@$.#\nTitle: Wide\n",
     {{"Fine", 1, 1, kRoom}, {"Wide", 6, 1, {}}},
     {"FILE:6:33: level 2 \"Wide\": 33 columns wide, the board has 32"}},
    {"a_level_too_tall",
     "#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#@$.\n#\n",
     {{"", 1, 1, {}}},
     {"FILE:25:1: level 1: 25 rows tall, the board has 24"}},
    {"nothing_drawn", "; only words\nTitle: Nothing\n\n", {}, {"FILE:1:1: no level drawn"}},
};

// The board's cells under the level's drawing, written back in the notation.
std::vector<std::string> drawn_rows(const levels::SourceLevel& level) {
    // The board cells under the drawing, converted into the four flags of Contents, which the
    // WriteNotation test names wall, box, target and man, in that order.
    std::vector<std::vector<levels::Contents>> cells;
    for (int row = level.top; row <= level.top + level.last_line - level.first_line; ++row) {
        cells.emplace_back();
        // The same mapping for columns, from level.left over last_column - first_column + 1 cells.
        for (int col = level.left; col <= level.left + level.last_column - level.first_column;
             ++col) {
            const int code = level.board.code[row][col];
            // The target flag is taken from target_below as well as from the code, so a box or man
            // standing on a target comes out as '*' or '+'.
            cells.back().push_back({code == COD_ZID, code == COD_CUTIE,
                                    code == COD_CENTRU || level.board.target_below[row][col],
                                    code == COD_OM});
        }
    }
    std::vector<std::string> rows;
    // write_notation trims trailing floor and drops trailing empty rows. getline then strips each
    // '\n', so the lines compare directly with the table's rows.
    std::istringstream text(levels::write_notation(cells));
    for (std::string line; std::getline(text, line);) {
        rows.push_back(line);
    }
    return rows;
}

class CollectionTest : public testing::TestWithParam<CollectionCase> {};

// The reader must yield every level with its number, title and position, and the exact messages in
// their order.
TEST_P(CollectionTest, YieldsItsLevelsOrItsExactMessages) {
    const CollectionCase& c = GetParam();
    // Each case gets its own scratch file, named after the case.
    const std::string path = scratch_file(std::string(c.name) + ".txt", c.text);

    const levels::Collection collection = levels::read_collection_file(path);

    // The file's own faults come first, and each level's faults are appended in level order below.
    // This is the order the table's errors list.
    std::vector<std::string> errors = levels::fault_lines(collection.faults, path);
    // all_levels lists the levels the collection yields, in order.
    const std::vector<levels::SourceLevel> levels = all_levels(collection);
    // The collection's count must agree with the number of levels it actually yields.
    EXPECT_EQ(collection.count, static_cast<int>(levels.size()));
    // ASSERT stops here on a mismatch, so the loop never indexes past either vector.
    ASSERT_EQ(levels.size(), c.levels.size());
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
        const levels::SourceLevel& level = levels[i];
        const YieldedLevel& expected = c.levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        // Levels are numbered from 1 in file order, whether or not they have faults.
        EXPECT_EQ(level.number, static_cast<int>(i) + 1);
        EXPECT_EQ(level.title, expected.title);
        EXPECT_EQ(level.first_line, expected.line);
        EXPECT_EQ(level.first_column, expected.column);
        // A level with faults has no board to draw back, so only a faultless level's rows are
        // compared.
        if (!levels::any(level.faults)) {
            EXPECT_EQ(drawn_rows(level), expected.rows);
        }
        const std::vector<std::string> lines = levels::fault_lines(level.faults, path);
        // Gathered after the file's messages, so a message out of order fails the comparison
        // below.
        errors.insert(errors.end(), lines.begin(), lines.end());
    }
    std::vector<std::string> expected_errors;
    // FILE in the table stands for the scratch path, which differs from run to run.
    for (const std::string& error : c.errors) {
        expected_errors.push_back(replace_all(error, "FILE", path));
    }
    // Comparing whole vectors checks the text, the count and the order of the messages together.
    EXPECT_EQ(errors, expected_errors);
}

// Instances are named by the case, as in
// Collections/CollectionTest.YieldsItsLevelsOrItsExactMessages/one_level.
INSTANTIATE_TEST_SUITE_P(Collections, CollectionTest, testing::ValuesIn(kCollectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The writer gives each contents its one character and '!' to what the notation cannot draw.
TEST(WriteNotation, OneCharacterPerContentsAndNoneForTheUndrawable) {
    // A default-constructed Contents must be floor: it is written as a space, and trimmed at a
    // row's end.
    const levels::Contents floor;
    const levels::Contents wall{true, false, false, false};
    const levels::Contents box{false, true, false, false};
    const levels::Contents target{false, false, true, false};
    const levels::Contents man{false, false, false, true};
    const levels::Contents box_on_target{false, true, true, false};
    const levels::Contents man_on_target{false, false, true, true};
    // Man on wall and man on box have no character in the notation, so each must come out as '!'.
    const levels::Contents man_on_wall{true, false, false, true};
    const levels::Contents man_on_box{false, true, false, true};
    // Row 1 gives " #$.@*+" with its two trailing floors trimmed. Row 2 gives "!!" with its floor
    // trimmed. Rows 3 and 4 draw nothing and are dropped, so the text ends after the second line.
    const std::string text = levels::write_notation({
        {floor, wall, box, target, man, box_on_target, man_on_target, floor, floor},
        {man_on_wall, man_on_box, floor},
        {floor},
        {},
    });
    EXPECT_EQ(text, " #$.@*+\n!!\n");
}

}  // namespace
}  // namespace levels_test
