// Linker seams over SDL: presentations, pauses and waits for input are counted, none of them
// sleeps, and the surfaces the game creates are tracked until they are freed.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <vector>

// How many times SDL_Flip was called since the last clear_seams.
extern int flip_count;
// The pauses asked of SDL_Delay since the last clear_seams, in milliseconds, in order.
extern std::vector<Uint32> delays;
// Called at every SDL_Flip when set, before the flip is passed on.
extern std::function<void()> on_flip;
// The bounds, in milliseconds, of the waits for input since the last clear_seams; no wait sleeps.
extern std::vector<int> waits;
// Called at every wait for input when set, so that a test can queue what arrives meanwhile.
extern std::function<void()> on_wait;

void clear_seams();
// Surfaces made by loading, converting or rendering that have not been freed yet.
std::size_t live_surfaces();
