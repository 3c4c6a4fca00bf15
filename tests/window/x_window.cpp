// Does to a window what a window manager would: asks it to close, or watches for it to be
// destroyed.
#include <X11/Xlib.h>
#include <sys/select.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int ATOM_FORMAT = 32;
constexpr int EXIT_USAGE = 2;
constexpr long MS_PER_S = 1000;
constexpr long US_PER_MS = 1000;

bool window_gone = false;

// A request on a window that no longer exists fails with BadWindow: it is gone, which is no error.
int note_missing_window(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow) {
        window_gone = true;
    }
    return 0;
}

long long wall_clock_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Sends the WM_PROTOCOLS message carrying WM_DELETE_WINDOW to the client that owns the window.
int send_close(Display* display, Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = ATOM_FORMAT;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XSync(display, False);
    if (window_gone) {
        std::fprintf(stderr, "x_window: window 0x%lx does not exist\n", window);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

// Waits for an event on the display connection; false when the time is up first.
bool wait_for_event(Display* display, long long deadline_ms) {
    while (XPending(display) == 0) {
        const long long left_ms = deadline_ms - wall_clock_ms();
        if (left_ms <= 0) {
            return false;
        }
        const int fd = ConnectionNumber(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval timeout{static_cast<time_t>(left_ms / MS_PER_S),
                        static_cast<suseconds_t>(left_ms % MS_PER_S * US_PER_MS)};
        if (select(fd + 1, &readable, nullptr, nullptr, &timeout) < 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Prints "watching" once the window's destruction will be reported, then "destroyed MS" with the
// wall-clock time in milliseconds at which the server reported it.
int watch_destroy(Display* display, Window window, long timeout_ms) {
    XSelectInput(display, window, StructureNotifyMask);
    XSync(display, False);
    if (window_gone) {
        std::fprintf(stderr, "x_window: window 0x%lx is already gone\n", window);
        return EXIT_FAILURE;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    const long long deadline_ms = wall_clock_ms() + timeout_ms;
    while (wait_for_event(display, deadline_ms)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == window) {
            std::printf("destroyed %lld\n", wall_clock_ms());
            return EXIT_SUCCESS;
        }
    }
    std::fprintf(stderr, "x_window: window 0x%lx still there after %ld ms\n", window, timeout_ms);
    return EXIT_FAILURE;
}

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s close WINDOW | %s watch-destroy WINDOW TIMEOUT_MS\n", program,
                 program);
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool watch = argc == 4 && std::strcmp(argv[1], "watch-destroy") == 0;
    if (!close && !watch) {
        return usage(argv[0]);
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_window: cannot open the display\n");
        return EXIT_FAILURE;
    }
    XSetErrorHandler(note_missing_window);
    const Window window = std::strtoul(argv[2], nullptr, 0);
    const int status = close ? send_close(display, window)
                             : watch_destroy(display, window, std::strtol(argv[3], nullptr, 0));
    XCloseDisplay(display);
    return status;
}
