// The main menu: loading and drawing its pictures, and finding the button under a click.
#include "menu/menu.h"

#include "shell/pictures.h"
#include "shell/shell.h"

// Zero rectangles until initbutoane runs, so butoane finds no button before it: the strict test
// fails on an empty rectangle.
buton b_start;
buton b_instructiuni;
buton b_iesi;

namespace {

// Every button shares column BUTON_X and size BUTON_W by BUTON_H; only the top differs, so Start
// spans x 412 to 612 and y 300 to 350.
buton dreptunghi(int y) {
    return {static_cast<float>(BUTON_X), static_cast<float>(y), static_cast<float>(BUTON_W),
            static_cast<float>(BUTON_H)};
}

// The border of a rectangle lies outside it.
bool contine(const buton& b, int x, int y) {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // A click at x 412, on Start's left border, misses; x 413, y 301 hits.
    return fx > b.x && fx < b.x + b.w && fy > b.y && fy < b.y + b.h;
}

}  // namespace

void incarca_butoane() {
    incarca_pozele(Incarcare::cu_meniul);
}

void initbutoane() {
    b_start = dreptunghi(BUTON_START_Y);
    b_instructiuni = dreptunghi(BUTON_INSTRUCTIUNI_Y);
    b_iesi = dreptunghi(BUTON_IESI_Y);
}

void meniu() {
    apply_surface(0, 0, background, screen);
    apply_surface(BUTON_X, BUTON_START_Y, buton_start, screen);
    apply_surface(BUTON_X, BUTON_INSTRUCTIUNI_Y, buton_instructiuni, screen);
    apply_surface(BUTON_X, BUTON_IESI_Y, buton_iesi, screen);
    prezinta_ecranul();
}

int butoane(int x, int y) {
    if (contine(b_start, x, y)) {
        return COD_START;
    }
    if (contine(b_instructiuni, x, y)) {
        return COD_INSTRUCTIUNI;
    }
    if (contine(b_iesi, x, y)) {
        return COD_IESIRE;
    }
    return COD_NICIUN_BUTON;
}

// After this, butoane answers COD_NICIUN_BUTON everywhere until initbutoane runs again.
void reseteaza_butoanele() {
    b_start = b_instructiuni = b_iesi = buton{};
}
