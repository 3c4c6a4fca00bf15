// What the window tests need beyond xdotool: a real close request, the timing of the game's end,
// and holding the game in one of its pauses.
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr int ATOM_FORMAT = 32;
constexpr int EXIT_USAGE = 2;
constexpr std::chrono::milliseconds PAUSE_POLL{1};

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
        std::fprintf(stderr, "probe: window 0x%lx does not exist\n", window);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

// Waits until the file descriptor is readable; false when the deadline passes first.
bool wait_readable(int fd, long long deadline_ms) {
    while (true) {
        const long long left_ms = deadline_ms - wall_clock_ms();
        if (left_ms <= 0) {
            return false;
        }
        pollfd watched{fd, POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left_ms));
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

// Waits for the server to report the window destroyed; false when the deadline passes first.
bool wait_destroyed(Display* display, Window window, long long deadline_ms) {
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == DestroyNotify && event.xdestroywindow.window == window) {
                return true;
            }
        }
        if (!wait_readable(ConnectionNumber(display), deadline_ms)) {
            return false;
        }
    }
}

// Prints "watching" once the window's destruction and the process's end will both be seen, then
// "destroyed MS" and "ended MS", the wall-clock times in milliseconds at which they happened.
// Both are waited for without polling, so a busy machine delays the times little.
int watch_end(Display* display, Window window, pid_t pid, long timeout_ms) {
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (process < 0) {
        std::fprintf(stderr, "probe: process %d: %s\n", pid, std::strerror(errno));
        return EXIT_FAILURE;
    }
    XSelectInput(display, window, StructureNotifyMask);
    XSync(display, False);
    if (window_gone) {
        std::fprintf(stderr, "probe: window 0x%lx is already gone\n", window);
        return EXIT_FAILURE;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    const long long deadline_ms = wall_clock_ms() + timeout_ms;
    if (!wait_destroyed(display, window, deadline_ms)) {
        std::fprintf(stderr, "probe: window 0x%lx still there after %ld ms\n", window, timeout_ms);
        return EXIT_FAILURE;
    }
    std::printf("destroyed %lld\n", wall_clock_ms());
    std::fflush(stdout);
    if (!wait_readable(process, deadline_ms)) {
        std::fprintf(stderr, "probe: process %d still runs after %ld ms\n", pid, timeout_ms);
        return EXIT_FAILURE;
    }
    std::printf("ended %lld\n", wall_clock_ms());
    close(process);
    return EXIT_SUCCESS;
}

// The kernel function the process's main thread waits in, or "" when the process is gone.
std::string waiting_in(pid_t pid) {
    std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
    std::string function;
    std::getline(wchan, function);
    return wchan ? function : "";
}

// Stops the process as soon as its main thread sleeps: the game sleeps only in its pauses, the
// shortest of which lasts 800 ms, and a poll every millisecond cannot miss it.
int hold_pause(pid_t pid, long timeout_ms) {
    const long long deadline_ms = wall_clock_ms() + timeout_ms;
    while (wall_clock_ms() < deadline_ms) {
        if (kill(pid, 0) != 0) {
            std::fprintf(stderr, "probe: process %d has ended\n", pid);
            return EXIT_FAILURE;
        }
        if (waiting_in(pid).find("nanosleep") != std::string::npos) {
            kill(pid, SIGSTOP);
            return EXIT_SUCCESS;
        }
        std::this_thread::sleep_for(PAUSE_POLL);
    }
    std::fprintf(stderr, "probe: process %d did not pause within %ld ms\n", pid, timeout_ms);
    return EXIT_FAILURE;
}

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s close WINDOW | %s watch-end WINDOW PID TIMEOUT_MS"
                 " | %s hold-pause PID TIMEOUT_MS\n",
                 program, program, program);
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 4 && std::strcmp(argv[1], "hold-pause") == 0) {
        return hold_pause(static_cast<pid_t>(std::strtol(argv[2], nullptr, 0)),
                          std::strtol(argv[3], nullptr, 0));
    }
    const bool closing = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool watching = argc == 5 && std::strcmp(argv[1], "watch-end") == 0;
    if (!closing && !watching) {
        return usage(argv[0]);
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "probe: cannot open the display\n");
        return EXIT_FAILURE;
    }
    XSetErrorHandler(note_missing_window);
    const Window window = std::strtoul(argv[2], nullptr, 0);
    const int status =
        closing ? send_close(display, window)
                : watch_end(display, window, static_cast<pid_t>(std::strtol(argv[3], nullptr, 0)),
                            std::strtol(argv[4], nullptr, 0));
    XCloseDisplay(display);
    return status;
}
