// The game's window: its size, colour depth and caption.
#pragma once

constexpr int WINDOW_WIDTH = 1024;
constexpr int WINDOW_HEIGHT = 768;
constexpr int WINDOW_BPP = 32;
constexpr char WINDOW_CAPTION[] = "Pellimar";
