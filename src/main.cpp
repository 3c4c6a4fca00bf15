// The game's main function: it runs the program and gives its exit status.
#include <SDL.h>

#include "flow/flow.h"

int main(int argc, char* args[]) {
    static_cast<void>(argc);
    static_cast<void>(args);
    return ruleaza_jocul();
}
