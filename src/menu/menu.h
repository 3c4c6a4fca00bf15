// The main menu: its three buttons, its drawing and the hit test of a click.
#pragma once

// The rectangle of one menu button in window pixels.
struct buton {
    float x, y, w, h;
};

// The buttons' pictures sit at the top-left corners of their rectangles.
constexpr int BUTON_X = 412;
constexpr int BUTON_START_Y = 300;
constexpr int BUTON_INSTRUCTIUNI_Y = 400;
constexpr int BUTON_IESI_Y = 500;
constexpr int BUTON_W = 200;
constexpr int BUTON_H = 50;

// The hit-test codes of the buttons; 0 is no button.
constexpr int COD_NICIUN_BUTON = 0;
constexpr int COD_START = 1;
constexpr int COD_INSTRUCTIUNI = 2;
constexpr int COD_IESIRE = 4;

// The three button rectangles, set once by initbutoane.
extern buton b_start;
extern buton b_instructiuni;
extern buton b_iesi;

// Loads the menu background and the three button pictures.
void incarca_butoane();
// Sets the three button rectangles.
void initbutoane();
// Draws the background and the three buttons and presents the frame.
void meniu();
// The code of the button whose rectangle holds (x, y) strictly inside its border, or 0.
int butoane(int x, int y);
// Puts the buttons' rectangles back as the program starts with them, for a new run:
// the tests and the fuzz target run the game many times in one process.
void reseteaza_butoanele();
