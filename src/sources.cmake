# The game's code that the desktop and the web builds share: everything but the main function, the
# catalogue of pictures and the two halves of the platform layer (src/shell/shell.cpp on the
# desktop, src/shell/web/ in the browser), relative to src/.
set(PELLIMAR_SHARED_SOURCES
    shell/loading.cpp
    play/board.cpp
    play/level.cpp
    play/moves.cpp
    play/loop.cpp
    menu/menu.cpp
    menu/instr.cpp
    flow/flow.cpp
)
