// Linker seams over SDL: presentations and pauses are counted, pauses never sleep, and the
// surfaces the game creates are tracked until they are freed.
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

void clear_seams();
// Surfaces made by loading, converting or rendering that have not been freed yet.
std::size_t live_surfaces();
