// The colours shared by the pictures, so that cells, sprites and screens look of one piece.
#pragma once

#include "canvas.h"

// Floor: muted slate flagstones.
constexpr Rgb kFloor{82, 90, 98};
// Wall: warm terracotta bricks in pale mortar.
constexpr Rgb kBrick{156, 80, 56};
constexpr Rgb kBrickAged{128, 92, 70};
constexpr Rgb kMortar{132, 120, 106};
// Crate: honey-coloured boards, darker recessed planks, iron nails.
constexpr Rgb kWood{212, 152, 82};
constexpr Rgb kWoodDeep{170, 110, 52};
constexpr Rgb kWoodEdge{66, 38, 18};
constexpr Rgb kNail{214, 210, 196};
// Target marker: bright amber on the slate.
constexpr Rgb kAmber{240, 178, 48};
constexpr Rgb kAmberLight{255, 226, 130};
constexpr Rgb kAmberDark{150, 92, 16};
// The man: red cap, blue shirt, navy overalls.
constexpr Rgb kSkin{242, 194, 152};
constexpr Rgb kCap{210, 56, 44};
constexpr Rgb kCapDark{148, 34, 28};
constexpr Rgb kHair{96, 60, 34};
constexpr Rgb kShirt{72, 140, 226};
constexpr Rgb kOveralls{46, 58, 96};
constexpr Rgb kShoe{74, 48, 32};
constexpr Rgb kBelt = kShoe;
constexpr Rgb kBuckle{236, 196, 80};
constexpr Rgb kInk{30, 24, 34};
// Screens: deep warm browns, gold lettering, cream paper.
constexpr Rgb kNight{16, 12, 10};
constexpr Rgb kGold{255, 214, 120};
constexpr Rgb kGoldDeep{214, 132, 44};
constexpr Rgb kTitleRim{46, 22, 8};
// Menu buttons: glossy amber plaques with dark embossed lettering.
constexpr Rgb kButtonTop{250, 204, 118};
constexpr Rgb kButtonBottom{198, 122, 50};
constexpr Rgb kButtonInk{62, 32, 12};
constexpr Rgb kButtonEmboss{255, 236, 190};
constexpr Rgb kCream{250, 240, 220};
constexpr Rgb kPaper{247, 240, 224};
constexpr Rgb kPaperInk{58, 44, 34};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
