// Loading levels: what each code stores and draws, the stream from level to level, bad files.
#include "play/level.h"

#include <SDL.h>

#include <stdexcept>

#include "board_text.h"
#include "fixture.h"
#include "seams.h"
#include "shell/shell.h"

namespace {

using LevelTest = GameTest;

// A small level with a cell of the unknown code 7 at row 2, column 2.
const Level SMALL = [] {
    // Walls enclose a man at row 1, column 1, a box at column 2 and a target at column 3. There
    // are 14 walls in all, the count the presentation tests rely on.
    Level level = level_from({
        "#####",
        "#@$.#",
        "#   #",
        "#####",
    });
    level[2][2] = 7;
    return level;
}();

TEST_F(LevelTest, EachCodeIsStoredAndDrawnByItsKind) {
    // The fill uses a colour no picture has, so it marks whatever the loading leaves undrawn.
    fill_screen(1, 2, 3);
    ASSERT_TRUE(load_levels({SMALL}));
    const Level codes = SMALL;
    for (int r = 0; r < BOARD_ROWS; r++) {
        for (int c = 0; c < BOARD_COLS; c++) {
            const short code = codes[r][c];
            SCOPED_TRACE(testing::Message() << "cell " << r << "," << c << " code " << code);
            // Each kind goes into its own layer with its own value: walls as 1 in lvl, boxes as 2
            // in cutii, targets as 3 in centre. The copies clvl and ccutii must equal lvl and
            // cutii after loading.
            EXPECT_EQ(lvl[r][c], code == COD_ZID ? 1 : 0);
            EXPECT_EQ(clvl[r][c], lvl[r][c]);
            EXPECT_EQ(cutii[r][c], code == COD_CUTIE ? 2 : 0);
            EXPECT_EQ(ccutii[r][c], cutii[r][c]);
            EXPECT_EQ(centre[r][c], code == COD_CENTRU ? 3 : 0);
        }
    }
    // One box, and the man at column 1, row 1 in both the current and the c-prefixed position.
    EXPECT_EQ(nrcutii, 1);
    EXPECT_EQ(xom, 1);
    EXPECT_EQ(yom, 1);
    EXPECT_EQ(cxom, 1);
    EXPECT_EQ(cyom, 1);
    EXPECT_TRUE(cell_shows(0, 0, {wall}));
    EXPECT_TRUE(cell_shows(1, 2, {fundal, cutie}));
    EXPECT_TRUE(cell_shows(1, 3, {centru}));
    EXPECT_TRUE(cell_shows(2, 1, {fundal}));
    // The man stands on the floor tile, whatever the window showed in his cell before; a cell
    // with an unknown code is not drawn at all.
    EXPECT_TRUE(cell_shows(1, 1, {fundal, omulet}));
    // A point inside cell (2, 2), which holds the unknown code 7, must still show the fill colour.
    const Uint32 before = SDL_MapRGB(screen->format, 1, 2, 3);
    EXPECT_EQ(pixel_at(screen, 2 * CELL_SIZE + 2 * CELL_SIZE / 3, 2 * CELL_SIZE + CELL_SIZE / 2),
              before);
}

TEST_F(LevelTest, ALevelIsPresentedAfterEachWallBoxAndTargetAndOnceWhole) {
    // SMALL's 14 walls, one box and one target are each presented as they are read, plus one
    // presentation for the whole level: 17. The man and floor alone give only the final
    // presentation. A wall in the very last cell gives 2, so the cell read last is still presented
    // on its own before the whole level is.
    const struct {
        const char* what;
        Level level;
        int flips;
    } cases[] = {
        {"walls, a box and a target", SMALL, 14 + 1 + 1 + 1},
        {"floor and the man only", level_from({"@"}, 5, 5), 1},
        {"the last wall in the board's last cell",
         level_from({"#"}, BOARD_ROWS - 1, BOARD_COLS - 1), 1 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear_seams();
        ASSERT_TRUE(load_levels({c.level}));
        EXPECT_EQ(flip_count, c.flips);
    }
}

TEST_F(LevelTest, TheLastPresentationShowsTheWholeLevel) {
    fill_screen(1, 2, 3);
    const Level level = level_from({"#####", "#@$.#", "#####"}, 2, 2);
    bool whole = false;
    // on_flip runs at every presentation, so whole ends up holding the check made on the last one:
    // a floor cell far below the level, and the man at (3, 3), drawn over the fill colour.
    on_flip = [&] {
        whole = cell_shows(BOARD_ROWS - 1, 0, {fundal}) && cell_shows(3, 3, {fundal, omulet});
    };
    ASSERT_TRUE(load_levels({level}));
    EXPECT_TRUE(whole) << "the floor below the level and the man are on the presented frame";
}

TEST_F(LevelTest, TheLastOfSeveralMenIsTheManAndTheOthersAreFloor) {
    // There are three men, at (3, 4), (3, 6) and (5, 5). The one read last, in the lowest row, is
    // kept, and the board text shows floor where the others stood.
    ASSERT_TRUE(load_levels({level_from({"@ @", "", " @"}, 3, 4)}));
    EXPECT_EQ(board_text(), board_text({"", "", "", "", "", "     @"}));
    EXPECT_EQ(cxom, 5);
    EXPECT_EQ(cyom, 5);
}

TEST_F(LevelTest, TheLayoutOfTheNumbersInTheFileDoesNotMatter) {
    const Level first = level_from({"####", "#@$.#", "####"}, 2, 7);
    const Level second = level_from({"###", "#.$@#", "#####"}, 10, 1);
    // The same two levels are written one code per line, one board row per line, and then as the
    // whole file on one line.
    for (int per_line : {1, BOARD_COLS, 2 * BOARD_ROWS * BOARD_COLS}) {
        SCOPED_TRACE(per_line);
        // The levels are written and loaded by hand so that one file yields both: the second
        // incarca_nivel call reads on from where the first one stopped.
        write_level_file(level_text({first, second}, per_line));
        escape = 1;
        ASSERT_TRUE(incarca_nivel());
        EXPECT_EQ(board_text(), board_text({"", "", "       ####", "       #@$.#", "       ####"}));
        ASSERT_TRUE(incarca_nivel());
        EXPECT_EQ(board_text(),
                  board_text({"", "", "", "", "", "", "", "", "", "", " ###", " #.$@#", " #####"}));
    }
}

TEST_F(LevelTest, EscapeReopensTheFileAtItsFirstLevel) {
    const Level first = level_from({"#@$.#"}, 1, 1);
    const Level second = level_from({"#.$@#"}, 1, 1);
    write_level_file(level_text({first, second}));
    escape = 1;
    ASSERT_TRUE(incarca_nivel());
    ASSERT_TRUE(incarca_nivel());
    EXPECT_EQ(xom, 4);
    // Closing fin and setting escape again must bring back the first level, with the man at column
    // 2 rather than 4, and must clear escape.
    fin.close();
    escape = 1;
    ASSERT_TRUE(incarca_nivel());
    EXPECT_EQ(escape, 0);
    EXPECT_EQ(xom, 2);
    EXPECT_EQ(centre[1][4], 3);
}

TEST_F(LevelTest, AFileThatCannotBeReadFailsTheLoading) {
    const std::string whole = level_text({SMALL});
    // The flips count the cells read before the failure. An empty file gives none. Half of SMALL's
    // text still holds its 14 walls, box and target, but not the rest of the board. "a word" gives
    // the three codes before the word, and the last case gives the two codes before 40000, which
    // does not fit in a short.
    const struct {
        const char* what;
        std::string text;
        int flips;
    } cases[] = {
        {"empty", "", 0},
        {"short", whole.substr(0, whole.size() / 2), 14 + 1 + 1},
        {"a word", "1 1 1 wall 1", 3},
        {"beyond 16 bits", "1 1 40000 1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_level_file(c.text);
        escape = 1;
        clear_seams();
        EXPECT_FALSE(incarca_nivel());
        const int flips = flip_count;
        EXPECT_EQ(flips, c.flips) << "the cells read before the failure, and no whole level";
        EXPECT_FALSE(incarca_nivel()) << "the stream stays failed";
        EXPECT_EQ(flip_count, flips) << "nothing is drawn after a failed read";
    }
    // With the stream closed and the file removed, reopening finds no file to read.
    fin.close();
    std::remove(LEVEL_FILE);
    escape = 1;
    EXPECT_FALSE(incarca_nivel()) << "a missing file";
}

TEST_F(LevelTest, NegativeAndLargeCodesAreNotDrawnOrStored) {
    ASSERT_TRUE(load_levels({level_from({"#@#"})}));
    // substr(6) drops the text of the first three cells, each a one-digit code with its space, so
    // the odd codes take row 0's cells 0 to 2. 32767 and -32768 are the ends of a short's range.
    // Loading over the earlier level also shows that its walls at columns 0 and 2 are cleared.
    write_level_file("-5 32767 -32768 " + level_text({level_from({"#@#"})}).substr(6));
    escape = 1;
    ASSERT_TRUE(incarca_nivel());
    for (int c = 0; c < 3; c++) {
        EXPECT_EQ(lvl[0][c] + cutii[0][c] + centre[0][c], 0);
    }
}

// The tests' levels are read by the level tool's reader: what the notation does not know, and
// what the game's file cannot hold, is refused rather than turned into some code.
TEST(LevelFrom, RefusesWhatTheLevelFileCannotHold) {
    // Each message must match exactly. The reader counts rows and columns from 1 ('x' at row 1,
    // column 2 is reported as 2:3), while level_from's own message counts from 0.
    const struct {
        std::vector<std::string> rows;
        const char* message;
    } cases[] = {
        {{"#####", "#@x.#"}, "level_from:2:3: unknown character 'x'"},
        {{"#####", "#@$*#"},
         "level_from: row 1, column 3: '*' (a box on a target) cannot be stored: the game's file "
         "has one code per cell"},
        {{"#+#"},
         "level_from: row 0, column 1: '+' (the man on a target) cannot be stored: the game's "
         "file has one code per cell"},
    };
    for (const auto& c : cases) {
        try {
            level_from(c.rows);
            // This is reached only if level_from returned instead of throwing.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
