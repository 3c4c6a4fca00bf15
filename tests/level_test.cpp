// Loading levels: what each code stores and draws, the stream from level to level, bad files.
#include "play/level.h"

#include <SDL.h>

#include "board_text.h"
#include "fixture.h"
#include "seams.h"
#include "shell/shell.h"

namespace {

using LevelTest = GameTest;

// The 7 is no cell code; it sits at row 2, column 2 to show that such a cell is neither stored nor
// drawn.
const Level SMALL = level_from({
    "#####",
    "#@$.#",
    "# 7 #",
    "#####",
});

TEST_F(LevelTest, EachCodeIsStoredAndDrawnByItsKind) {
    fill_screen(1, 2, 3);
    ASSERT_TRUE(load_levels({SMALL}));
    const Level codes = SMALL;
    for (int r = 0; r < BOARD_ROWS; r++) {
        for (int c = 0; c < BOARD_COLS; c++) {
            const short code = codes[r][c];
            SCOPED_TRACE(testing::Message() << "cell " << r << "," << c << " code " << code);
            // Walls store 1, boxes 2 and targets 3 in their own grids; the c-prefixed copies hold
            // the same values as loaded.
            EXPECT_EQ(lvl[r][c], code == COD_ZID ? 1 : 0);
            EXPECT_EQ(clvl[r][c], lvl[r][c]);
            EXPECT_EQ(cutii[r][c], code == COD_CUTIE ? 2 : 0);
            EXPECT_EQ(ccutii[r][c], cutii[r][c]);
            EXPECT_EQ(centre[r][c], code == COD_CENTRU ? 3 : 0);
        }
    }
    // The one box is counted, and the man's place and his start both read column 1, row 1.
    EXPECT_EQ(nrcutii, 1);
    EXPECT_EQ(xom, 1);
    EXPECT_EQ(yom, 1);
    EXPECT_EQ(cxom, 1);
    EXPECT_EQ(cyom, 1);
    EXPECT_TRUE(cell_shows(0, 0, {wall}));
    EXPECT_TRUE(cell_shows(1, 2, {fundal, cutie}));
    EXPECT_TRUE(cell_shows(1, 3, {centru}));
    EXPECT_TRUE(cell_shows(2, 1, {fundal}));
    // The man is drawn alone, over what the window showed before (his corners are transparent);
    // a cell with an unknown code is not drawn at all.
    const Uint32 before = SDL_MapRGB(screen->format, 1, 2, 3);
    const int middle = CELL_SIZE / 2;
    EXPECT_EQ(pixel_at(screen, CELL_SIZE, CELL_SIZE), before);
    EXPECT_EQ(pixel_at(screen, CELL_SIZE + middle, CELL_SIZE + middle),
              pixel_at(omulet, middle, middle));
    // This point lies two thirds of the way across the cell holding the 7, which keeps the earlier
    // fill.
    EXPECT_EQ(pixel_at(screen, 2 * CELL_SIZE + 2 * CELL_SIZE / 3, 2 * CELL_SIZE + middle), before);
    // Presentations: one after every wall, box and target cell.
    EXPECT_EQ(flip_count, 14 + 1 + 1);
}

TEST_F(LevelTest, TheLastOfSeveralMenIsTheManAndTheOthersAreFloor) {
    ASSERT_TRUE(load_levels({level_from({"@ @", "", " @"}, 3, 4)}));
    // Placed with row offset 3 and column offset 4, the last man, at row 2, column 1, lands at row
    // 5, column 5; the two in row 0 leave only floor.
    EXPECT_EQ(board_text(), board_text({"", "", "", "", "", "     @"}));
    EXPECT_EQ(cxom, 5);
    EXPECT_EQ(cyom, 5);
}

TEST_F(LevelTest, TheLayoutOfTheNumbersInTheFileDoesNotMatter) {
    const Level first = level_from({"####", "#@$.#", "####"}, 2, 7);
    const Level second = level_from({"###", "#.$@#", "#####"}, 10, 1);
    // One number a line, one board row a line, and both levels on a single line: the reader must
    // ignore where the lines break.
    for (int per_line : {1, BOARD_COLS, 2 * BOARD_ROWS * BOARD_COLS}) {
        SCOPED_TRACE(per_line);
        write_level_file(level_text({first, second}, per_line));
        // Setting escape makes incarca_nivel reopen the file at its first level; the second call
        // then reads on to the next level.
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
    // After the second level the man is at column 4; reopening brings back the first level, with
    // him at column 2 and its target at row 1, column 4.
    fin.close();
    escape = 1;
    ASSERT_TRUE(incarca_nivel());
    EXPECT_EQ(escape, 0);
    EXPECT_EQ(xom, 2);
    EXPECT_EQ(centre[1][4], 3);
}

TEST_F(LevelTest, AFileThatCannotBeReadFailsTheLoading) {
    const std::string whole = level_text({SMALL});
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"short", whole.substr(0, whole.size() / 2)},
        {"a word", "1 1 1 wall 1"},
        {"beyond 16 bits", "1 1 40000 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_level_file(c.text);
        escape = 1;
        clear_seams();
        EXPECT_FALSE(incarca_nivel());
        // Flips are counted after the first failure, so the second attempt must fail without
        // presenting anything.
        const int flips = flip_count;
        EXPECT_FALSE(incarca_nivel()) << "the stream stays failed";
        EXPECT_EQ(flip_count, flips) << "nothing is drawn after a failed read";
    }
    fin.close();
    std::remove(LEVEL_FILE);
    // With the stream closed and the file removed, reopening finds no file at all.
    escape = 1;
    EXPECT_FALSE(incarca_nivel()) << "a missing file";
}

TEST_F(LevelTest, NegativeAndLargeCodesAreNotDrawnOrStored) {
    // The first load fills the grids, so the second must also clear these cells rather than leave
    // the old walls in place.
    ASSERT_TRUE(load_levels({level_from({"#@#"})}));
    // The first three codes of the level are replaced by -5, 32767 and -32768, the extremes of a
    // short.
    write_level_file("-5 32767 -32768 " + level_text({level_from({"#@#"})}).substr(6));
    escape = 1;
    ASSERT_TRUE(incarca_nivel());
    for (int c = 0; c < 3; c++) {
        // A zero sum shows that none of the three grids keeps anything at these cells.
        EXPECT_EQ(lvl[0][c] + cutii[0][c] + centre[0][c], 0);
    }
}

}  // namespace
