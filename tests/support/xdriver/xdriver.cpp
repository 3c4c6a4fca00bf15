// The X driver: Xvfb, the program under test, XTEST input, DAMAGE waits, captures and the end.
#include "xdriver/xdriver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace xdriver {

namespace {

// The longest read_display_number waits for Xvfb to write its display number before it fails.
constexpr double SERVER_TIMEOUT_MS = 30000;  // the longest wait for Xvfb to take clients
// The sleep between two looks for a window or for a window manager.
constexpr std::chrono::milliseconds WINDOW_POLL{10};
// The finer step of reaches_state and await_pause; await_pause depends on it being well under the
// game's 10 ms steps.
constexpr std::chrono::milliseconds PAUSE_POLL{1};
// Format 32 makes the client message's data five longs, which client_message fills as data.l.
constexpr int ATOM_FORMAT = 32;
// try_capture reads pixels of this many bytes straight from memory; other layouts go through
// XGetPixel.
constexpr int BYTES_PER_PIXEL = 4;
// Passed to Xvfb as the screen's depth, giving for instance "800x600x24".
constexpr int COLOUR_DEPTH = 24;
// The child's exit status when chdir or exec fails, so find_window reports a failed start as
// status 127.
constexpr int EXEC_FAILED = 127;

// Set by note_error; each check clears it, makes a request that reaches the server, then reads it,
// so that a BadWindow from an earlier request is not taken for this one.
bool window_gone = false;

// A request on a window that has just gone away fails with BadWindow; that is no error here.
int note_error(Display*, XErrorEvent* error) {
    // Returning from the handler lets Xlib go on, so no X protocol error ends the driver; only
    // BadWindow is recorded.
    if (error->error_code == BadWindow) {
        window_gone = true;
    }
    return 0;
}

// Failure unwinds through the destructors of Process and Server, which kill and reap their
// children.
[[noreturn]] void fail(const std::string& what) {
    throw Failure(what);
}

// Waits until the descriptor is readable; false when the deadline passes first.
bool wait_readable(int fd, double deadline_ms) {
    // Each pass recomputes the time left, so an EINTR retries with the deadline unchanged.
    while (true) {
        const double left_ms = deadline_ms - now_ms();
        if (left_ms <= 0) {
            return false;
        }
        pollfd watched{fd, POLLIN, 0};
        // The +1 rounds a truncated remainder up: with 0.4 ms left, poll gets 1 ms rather than 0,
        // which would return at once and spin until the deadline check.
        const int ready = poll(&watched, 1, static_cast<int>(left_ms) + 1);
        if (ready > 0) {
            return true;
        }
        // A timeout (0) loops back, where the deadline check returns false; any other error ends
        // the wait at once.
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

// Starts a program with the given arguments; in the child, setup runs before the exec.
template <typename Setup>
pid_t spawn(const std::vector<std::string>& args, Setup setup) {
    // The child gets a copy of the parent's memory, so setup's references and args stay valid in
    // it until exec.
    const pid_t pid = fork();
    if (pid < 0) {
        fail(std::string("fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
        setup();
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        // execvp searches PATH only when argv[0] has no slash; it returns only on failure, and
        // _exit then leaves the copied stdio buffers and exit handlers unrun.
        execvp(argv[0], argv.data());
        _exit(EXEC_FAILED);
    }
    return pid;
}

void redirect(int fd, const std::string& path) {
    // When the file cannot be opened, the descriptor keeps what the child inherited.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
        // After dup2 the file is reached through fd, so the extra descriptor is closed.
        dup2(file, fd);
        close(file);
    }
}

// The display number Xvfb writes to its -displayfd pipe once it takes clients.
std::string read_display_number(int fd, pid_t xvfb) {
    std::string number;
    const double deadline = now_ms() + SERVER_TIMEOUT_MS;
    // Xvfb ends the number with a newline; reads come in pieces of up to 16 bytes until one has
    // arrived.
    while (number.empty() || number.back() != '\n') {
        if (!wait_readable(fd, deadline)) {
            fail("Xvfb gave no display number");
        }
        char buffer[16];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // End of file means Xvfb closed the pipe; a non-blocking waitpid tells whether it has
        // already exited, and picks the message.
        if (got <= 0) {
            int status = 0;
            fail(waitpid(xvfb, &status, WNOHANG) == xvfb ? "Xvfb ended at start-up"
                                                         : "Xvfb closed its display pipe");
        }
        number.append(buffer, static_cast<std::size_t>(got));
    }
    // Drops the newline: "3\n" becomes "3", and the constructor makes the name ":3".
    number.pop_back();
    return number;
}

// Where a colour channel stands in a pixel value: the shift of its mask's lowest bit.
int shift_of(unsigned long mask) {
    // A mask of 0xff0000 gives 16; a mask of 0 gives 0, as the loop stops at once.
    int shift = 0;
    while (mask != 0 && ((mask >> shift) & 1) == 0) {
        shift++;
    }
    return shift;
}

// The channels of a captured image's pixel values, found once per capture.
struct Channels {
    unsigned long red_mask, green_mask, blue_mask;
    int red, green, blue;

    explicit Channels(const XImage* image)
        : red_mask(image->red_mask),
          green_mask(image->green_mask),
          blue_mask(image->blue_mask),
          red(shift_of(red_mask)),
          green(shift_of(green_mask)),
          blue(shift_of(blue_mask)) {}

    std::uint32_t rgb(unsigned long pixel) const {
        // Each channel is masked, shifted down to bit 0 and cut to 8 bits, then packed as
        // 0xRRGGBB: with masks 0xff0000, 0xff00 and 0xff, pixel 0x123456 gives 0x123456 again.
        return static_cast<std::uint32_t>(((pixel & red_mask) >> red) & 0xff) << 16 |
               static_cast<std::uint32_t>(((pixel & green_mask) >> green) & 0xff) << 8 |
               static_cast<std::uint32_t>(((pixel & blue_mask) >> blue) & 0xff);
    }
};

// A message about the window, of the type named, with its first value and the current time, as
// window managers and their clients send each other.
XEvent client_message(Display* display, Window window, const char* type, long first) {
    // Zeroing leaves the unused data.l slots at 0.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = ATOM_FORMAT;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = CurrentTime;
    return event;
}

// The window with this caption among the descendants of parent, or 0: a window manager puts each
// program's window inside a frame of its own.
Window find_named(Display* display, Window parent, const std::string& caption) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    // A window that cannot be queried, for one gone meanwhile, counts as holding no match.
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
        return 0;
    }
    // Depth first: each child's own name is checked before its descendants, and the first match
    // ends the search.
    for (unsigned n = 0; n < count && found == 0; n++) {
        char* name = nullptr;
        if (XFetchName(display, children[n], &name) && name != nullptr) {
            // XFetchName's copy of the name belongs to the caller and is freed once compared.
            found = caption == name ? children[n] : 0;
            XFree(name);
        }
        if (found == 0) {
            found = find_named(display, children[n], caption);
        }
    }
    XFree(children);
    return found;
}

}  // namespace

double now_ms() {
    using namespace std::chrono;
    // The steady clock is not moved by changes of the system time; its values only make sense
    // compared with each other.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

Image filled(int width, int height, std::uint32_t colour) {
    return {width, height,
            std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), colour)};
}

long differing_pixels(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) {
        // Images of different sizes count every pixel of the larger: 10x10 against 20x20 gives
        // 400.
        return static_cast<long>(std::max(a.pixels.size(), b.pixels.size()));
    }
    long count = 0;
    for (std::size_t n = 0; n < a.pixels.size(); n++) {
        count += a.pixels[n] != b.pixels[n] ? 1 : 0;
    }
    return count;
}

void write_ppm(const Image& image, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    // The P6 header gives the size and a channel maximum of 255; the pixels follow as three bytes
    // each, red, green, blue.
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (const std::uint32_t pixel : image.pixels) {
        out.put(static_cast<char>(pixel >> 16 & 0xff));
        out.put(static_cast<char>(pixel >> 8 & 0xff));
        out.put(static_cast<char>(pixel & 0xff));
    }
}

// The server must not reset when its last client leaves: SDL closes its first connection before
// it opens the next.
Server::Server(int width, int height, const std::string& log_path) {
    // Xvfb writes its display number into the write end; the driver reads it from the read end.
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        fail(std::string("pipe: ") + std::strerror(errno));
    }
    const std::string screen =
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(COLOUR_DEPTH);
    const int write_end = pipe_fds[1];
    // The write end is handed over by number, as pipe's descriptors stay open across exec.
    xvfb_ = spawn({"Xvfb", "-displayfd", std::to_string(write_end), "-screen", "0", screen,
                   "-nolisten", "tcp", "-noreset"},
                  [&] {
                      close(pipe_fds[0]);
                      redirect(STDOUT_FILENO, log_path);
                      redirect(STDERR_FILENO, log_path);
                  });
    // The parent closes its write end so that when Xvfb ends, the read end reports end of file
    // instead of waiting out the deadline.
    close(write_end);
    name_ = ":" + read_display_number(pipe_fds[0], xvfb_);
    close(pipe_fds[0]);
    // The handler is process-wide and comes before the first connection, so every later request of
    // this driver is covered.
    XSetErrorHandler(note_error);
    display_ = XOpenDisplay(name_.c_str());
    // damage_event_ keeps DAMAGE's first event code, which next_damage adds XDamageNotify to.
    int damage_error = 0, xtest_event = 0, xtest_error = 0, major = 0, minor = 0;
    if (display_ == nullptr || !XDamageQueryExtension(display_, &damage_event_, &damage_error) ||
        !XTestQueryExtension(display_, &xtest_event, &xtest_error, &major, &minor)) {
        fail("no connection to Xvfb " + name_ + " with DAMAGE and XTEST");
    }
    XKeyboardControl control{};
    control.auto_repeat_mode = AutoRepeatModeOn;
    XChangeKeyboardControl(display_, KBAutoRepeatMode, &control);
    // Without a window manager the keyboard goes to the window under the pointer.
    XSetInputFocus(display_, PointerRoot, RevertToPointerRoot, CurrentTime);
    // Raw rectangles report each drawing on the root window and its descendants as it happens,
    // with no need to subtract the damage before the next report.
    XDamageCreate(display_, DefaultRootWindow(display_), XDamageReportRawRectangles);
    // XSync waits until the server has handled every request above, so their errors arrive before
    // the constructor returns.
    XSync(display_, False);
}

// The connection is closed before Xvfb gets SIGTERM; waitpid reaps it so it does not linger after
// the driver.
Server::~Server() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
    kill(xvfb_, SIGTERM);
    waitpid(xvfb_, nullptr, 0);
}

bool Server::key_repeat_on() const {
    XKeyboardState state;
    XGetKeyboardControl(display_, &state);
    return state.global_auto_repeat == AutoRepeatModeOn;
}

unsigned Server::keycode(unsigned long keysym) const {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    // XKeysymToKeycode returns 0 when no key of the server's keymap gives the keysym.
    if (code == 0) {
        fail("no key for keysym " + std::to_string(keysym));
    }
    return code;
}

void Server::move_pointer(int x, int y) {
    // Screen -1 moves the pointer on the current screen; XFlush sends the request without waiting
    // for any reply.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XFlush(display_);
}

void Server::click(int x, int y, unsigned button) {
    // The pointer moves first so that the press and the release land at x, y.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XFlush(display_);
}

void Server::key_down(unsigned long keysym) {
    XTestFakeKeyEvent(display_, keycode(keysym), True, CurrentTime);
    XFlush(display_);
}

void Server::key_up(unsigned long keysym) {
    XTestFakeKeyEvent(display_, keycode(keysym), False, CurrentTime);
    XFlush(display_);
}

void Server::tap(unsigned long keysym) {
    XTestFakeKeyEvent(display_, keycode(keysym), True, CurrentTime);
    XTestFakeKeyEvent(display_, keycode(keysym), False, CurrentTime);
    XFlush(display_);
}

void Server::hold(unsigned long keysym, int ms) {
    key_down(keysym);
    // With the server's key repeat on, the key repeats while this thread sleeps.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    key_up(keysym);
}

void Server::forget_damage() {
    // After XSync every event the server made so far is in the queue, so the loop drops them all,
    // damage reports and others.
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
    }
}

// Queued events are read first, and any that is not a damage report is dropped; only when the
// queue is empty does it wait on the socket, and the next damage report ends the wait, leaving
// later events queued.
double Server::next_damage(double deadline_ms) {
    while (true) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == damage_event_ + XDamageNotify) {
                return now_ms();
            }
        }
        if (!wait_readable(ConnectionNumber(display_), deadline_ms)) {
            return -1;
        }
    }
}

double Server::wait_quiet(double quiet_ms, double first_ms) {
    // A first_ms of 500 and quiet_ms of 100 with drawing at 10, 50 and 120 ms returns the time of
    // 120 once nothing comes by 220; nothing within 500 returns -1 and the loop never runs.
    double last = next_damage(now_ms() + first_ms);
    for (double at = last; at >= 0; at = next_damage(now_ms() + quiet_ms)) {
        last = at;
    }
    return last;
}

Image Server::capture(WindowId window) {
    std::optional<Image> image = try_capture(window);
    if (!image) {
        fail("XGetImage failed");
    }
    return *image;
}

std::optional<Image> Server::try_capture(WindowId window) {
    // size fails first when the window is gone; XGetImage then returns null when the window cannot
    // be read, its error swallowed by note_error.
    const auto [width, height] = size(window);
    XImage* shot = XGetImage(display_, window, 0, 0, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (shot == nullptr) {
        return std::nullopt;
    }
    Image image = filled(width, height, 0);
    const Channels channels(shot);
    for (int y = 0; y < image.height; y++) {
        // bytes_per_line can exceed width times four because of padding, so each row starts from
        // it.
        const char* row = shot->data + static_cast<std::ptrdiff_t>(y) * shot->bytes_per_line;
        for (int x = 0; x < image.width; x++) {
            unsigned long pixel = 0;
            // 32-bit pixels stored least significant byte first are read in one memcpy, which also
            // avoids an unaligned read.
            if (shot->bits_per_pixel == BYTES_PER_PIXEL * 8 && shot->byte_order == LSBFirst) {
                std::uint32_t word;
                std::memcpy(&word, row + x * BYTES_PER_PIXEL, sizeof word);
                pixel = word;
            } else {
                pixel = XGetPixel(shot, x, y);
            }
            image.at(x, y) = channels.rgb(pixel);
        }
    }
    XDestroyImage(shot);
    return image;
}

std::pair<int, int> Server::size(WindowId window) {
    XWindowAttributes attributes;
    // XGetWindowAttributes waits for the server's reply, so a BadWindow from it has set
    // window_gone by the time it returns.
    window_gone = false;
    if (XGetWindowAttributes(display_, window, &attributes) == 0 || window_gone) {
        fail("the window is gone");
    }
    return {attributes.width, attributes.height};
}

std::string Server::window_class(WindowId window) {
    XClassHint hint{};
    // XGetClassHint returns 0 when the window has no WM_CLASS; otherwise both strings are Xlib's
    // and are freed after the class is copied.
    if (XGetClassHint(display_, window, &hint) == 0) {
        return "";
    }
    const std::string name = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

std::pair<int, int> Server::origin(WindowId window) {
    int x = 0, y = 0;
    Window child = 0;
    // The window's corner (0, 0) in root coordinates is its place on the screen.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y};
}

// It names itself before it takes every request, and may miss a window mapped meanwhile: it is
// ready once it has mapped one opened here.
void Server::await_window_manager(double timeout_ms) {
    // How long each probe window is given to come on screen.
    constexpr double PROBE_MS = 1000;
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    const double deadline = now_ms() + timeout_ms;
    while (true) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* value = nullptr;
        // A window manager puts a window on this root property; count > 0 means it has named
        // itself.
        XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &value);
        XFree(value);
        if (count > 0) {
            // The probe is closed whether or not it came on screen; one that did not means the
            // manager is not yet mapping windows, and the loop tries again.
            const Window probe = map_cover();
            const bool mapped = reaches_state(probe, true, false, PROBE_MS);
            close_cover(probe);
            if (mapped) {
                return;
            }
        }
        // The deadline is looked at only after a probe, so the wait can exceed timeout_ms by up to
        // PROBE_MS and WINDOW_POLL.
        if (now_ms() > deadline) {
            fail("no window manager took the screen");
        }
        std::this_thread::sleep_for(WINDOW_POLL);
    }
}

bool Server::reaches_state(WindowId window, bool viewable, bool focused, double timeout_ms) {
    const double deadline = now_ms() + timeout_ms;
    while (true) {
        XWindowAttributes attributes;
        window_gone = false;
        // A window gone fails at once instead of waiting out the deadline.
        if (XGetWindowAttributes(display_, window, &attributes) == 0 || window_gone) {
            fail("the window is gone");
        }
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        // viewable is compared both ways, so minimize waits for map_state to leave IsViewable; the
        // focus counts only when focused is asked.
        if ((attributes.map_state == IsViewable) == viewable && (!focused || focus == window)) {
            return true;
        }
        if (now_ms() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(PAUSE_POLL);
    }
}

void Server::await_state(WindowId window, bool viewable, bool focused, double timeout_ms) {
    if (!reaches_state(window, viewable, focused, timeout_ms)) {
        fail(std::string("the window did not ") + (viewable ? "come back" : "go away") +
             (focused ? " with the focus" : "") + " in time");
    }
}

// The size and place are asked for as a program given them by its user does, which window
// managers honour.
WindowId Server::map_cover() {
    Screen* screen = DefaultScreenOfDisplay(display_);
    // A white window at 0, 0 the size of the screen, with no border.
    const Window cover = XCreateSimpleWindow(
        display_, DefaultRootWindow(display_), 0, 0, static_cast<unsigned>(WidthOfScreen(screen)),
        static_cast<unsigned>(HeightOfScreen(screen)), 0, 0, WhitePixelOfScreen(screen));
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.width = WidthOfScreen(screen);
    hints.height = HeightOfScreen(screen);
    XSetWMNormalHints(display_, cover, &hints);
    // The caption makes the cover findable by find_named like any program's window.
    XStoreName(display_, cover, "cover");
    // Under a window manager the map is redirected and happens later, which is why open_cover and
    // the probe wait through reaches_state.
    XMapRaised(display_, cover);
    XSync(display_, False);
    return cover;
}

WindowId Server::open_cover(double timeout_ms) {
    const Window cover = map_cover();
    await_state(cover, true, false, timeout_ms);
    return cover;
}

void Server::await_focus(WindowId window, double timeout_ms) {
    await_state(window, true, true, timeout_ms);
}

void Server::close_cover(WindowId window) {
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

void Server::send_to_window_manager(WindowId window, const char* message, long first) {
    XEvent event = client_message(display_, window, message, first);
    // Messages to the window manager go to the root window with the substructure masks, where the
    // manager listens for them.
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
}

void Server::minimize(WindowId window, double timeout_ms) {
    // IconicState in WM_CHANGE_STATE asks for the window to be iconified.
    send_to_window_manager(window, "WM_CHANGE_STATE", IconicState);
    await_state(window, false, false, timeout_ms);
}

// The request says it comes from a pager, a tool the user works with, which the window manager
// obeys at once.
void Server::activate(WindowId window, double timeout_ms) {
    constexpr long FROM_A_PAGER = 2;
    send_to_window_manager(window, "_NET_ACTIVE_WINDOW", FROM_A_PAGER);
    await_state(window, true, true, timeout_ms);
}

Process::Process(Server& server, const Launch& launch) : server_(server) {
    // The binary is found before the program changes to its folder.
    const bool has_path = launch.binary.find('/') != std::string::npos;
    // A bare name is left as it is, for execvp to find through PATH after the chdir.
    std::vector<std::string> args = {has_path ? std::filesystem::absolute(launch.binary).string()
                                              : launch.binary};
    args.insert(args.end(), launch.arguments.begin(), launch.arguments.end());
    pid_ = spawn(args, [&] {
        // A folder that cannot be entered ends the child with EXEC_FAILED, as a failed exec does.
        if (chdir(launch.folder.c_str()) != 0) {
            _exit(EXEC_FAILED);
        }
        // DISPLAY is overwritten, so the program always connects to this server.
        setenv("DISPLAY", server.name().c_str(), 1);
        for (const std::string& variable : launch.environment) {
            // putenv keeps the pointer rather than a copy; the strings live in the child's copy of
            // launch until exec.
            putenv(const_cast<char*>(variable.c_str()));
        }
        redirect(STDOUT_FILENO, launch.stdout_path);
        redirect(STDERR_FILENO, launch.stderr_path);
    });
}

Process::~Process() {
    // running() reaps a program already ended; one still running is killed and reaped here.
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool Process::running() {
    // Once reaped, the pid can no longer be waited for, so the first result is kept in exited_,
    // status_ and signal_.
    if (exited_) {
        return false;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        // status_ is -1 after a signal, and signal_ is 0 after a normal exit.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return false;
    }
    return true;
}

WindowId Process::find_window(const std::string& caption, double timeout_ms) {
    Display* display = server_.connection();
    const double deadline = now_ms() + timeout_ms;
    while (true) {
        // The search runs from the root, since a window manager moves each window into its frame;
        // a window of any program with this caption matches.
        const Window found = find_named(display, DefaultRootWindow(display), caption);
        if (found != 0) {
            return found;
        }
        // A program that ended fails at once with its status, not after the whole timeout.
        if (!running()) {
            fail("the program ended with status " + std::to_string(status_) +
                 " before its window appeared");
        }
        if (now_ms() > deadline) {
            fail("no window captioned '" + caption + "'");
        }
        std::this_thread::sleep_for(WINDOW_POLL);
    }
}

std::string Process::library_folder(const std::string& file_prefix) const {
    // Each mapping line of /proc/PID/maps names its file from the first '/': with prefix "libSDL",
    // "/usr/lib/libSDL-1.2.so.0" gives "/usr/lib".
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::filesystem::path file = line.substr(slash);
        // rfind from position 0 matches only at the start, so this tests whether the file name
        // begins with the prefix.
        if (file.filename().string().rfind(file_prefix, 0) == 0) {
            return file.parent_path().string();
        }
    }
    return "";
}

bool Process::holds_open(const std::string& path_suffix) const {
    std::error_code error;
    // With the error_code overloads, an unreadable fd folder ends the loop and an unreadable link
    // gives an empty path, neither throwing.
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        // Tests whether the link's target ends with path_suffix.
        if (target.size() >= path_suffix.size() &&
            target.compare(target.size() - path_suffix.size(), path_suffix.size(), path_suffix) ==
                0) {
            return true;
        }
    }
    return false;
}

int Process::end_with_signal(int signal, double timeout_ms) {
    // A pidfd becomes readable when the process ends, so the end is waited for without polling; it
    // is opened before the signal while the pid still names this child.
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (process < 0) {
        fail(std::string("pidfd_open: ") + std::strerror(errno));
    }
    kill(pid_, signal);
    const bool ended = wait_readable(process, now_ms() + timeout_ms);
    close(process);
    // running() reaps the process and fills signal_; a process not yet reported ended counts as
    // not ended.
    if (!ended || running()) {
        fail("the process did not end in time after signal " + std::to_string(signal));
    }
    return signal_;
}

void Process::request_close(WindowId window) {
    Display* display = server_.connection();
    // WM_DELETE_WINDOW goes in data.l[0] of a WM_PROTOCOLS message, as a window manager sends it.
    XEvent message =
        client_message(display, window, "WM_PROTOCOLS",
                       static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
    window_gone = false;
    // An empty event mask delivers the message to the client that created the window; XSync makes
    // a BadWindow arrive before the flag is read.
    XSendEvent(display, window, False, NoEventMask, &message);
    XSync(display, False);
    if (window_gone) {
        fail("the window to close is gone");
    }
}

int Process::start_watching(WindowId window) {
    // The pidfd and the DestroyNotify selection are both in place before action runs, so an end
    // that action causes at once is still seen.
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (process < 0) {
        fail(std::string("pidfd_open: ") + std::strerror(errno));
    }
    window_gone = false;
    // StructureNotifyMask on this connection brings the window's DestroyNotify into the driver's
    // own queue.
    XSelectInput(server_.connection(), window, StructureNotifyMask);
    XSync(server_.connection(), False);
    if (window_gone) {
        close(process);
        fail("the window is gone before its end was watched");
    }
    return process;
}

// Both ends are waited for without polling, so that a busy machine delays their times little.
End Process::finish_watching(WindowId window, int process, double timeout_ms) {
    Display* display = server_.connection();
    const double deadline = now_ms() + timeout_ms;
    End end;
    // Every other queued event is consumed here, damage reports included.
    while (end.window_destroyed_ms == 0) {
        while (XPending(display) > 0 && end.window_destroyed_ms == 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == DestroyNotify && event.xdestroywindow.window == window) {
                end.window_destroyed_ms = now_ms();
            }
        }
        // The pidfd is closed before the failure, as the caller never receives it.
        if (end.window_destroyed_ms == 0 && !wait_readable(ConnectionNumber(display), deadline)) {
            close(process);
            fail("the window was not closed in time");
        }
    }
    // One deadline covers both waits; the end time is taken as soon as the pidfd turns readable.
    const bool ended = wait_readable(process, deadline);
    end.process_ended_ms = now_ms();
    close(process);
    // running() reaps the process and fills status_ for the returned End.
    if (!ended || running()) {
        fail("the process did not end in time after its window closed");
    }
    end.status = status_;
    return end;
}

// The game sleeps only in its pauses, the shortest of which lasts 800 ms, in steps of at most
// 10 ms between which it looks for requests to repaint: a look every millisecond at what its main
// thread waits in cannot miss one.
double Process::await_pause(double timeout_ms) {
    const double deadline = now_ms() + timeout_ms;
    // /proc/PID/wchan names the kernel function the main thread waits in, which in a pause
    // contains "nanosleep".
    const std::string wchan_path = "/proc/" + std::to_string(pid_) + "/wchan";
    while (now_ms() < deadline) {
        if (!running()) {
            fail("the process ended while a pause was awaited");
        }
        std::ifstream wchan(wchan_path);
        std::string function;
        std::getline(wchan, function);
        if (function.find("nanosleep") != std::string::npos) {
            return now_ms();
        }
        std::this_thread::sleep_for(PAUSE_POLL);
    }
    // fail never returns, so no value follows it.
    fail("the process did not pause in time");
}

void Process::hold_in_pause(double timeout_ms) {
    // SIGSTOP comes right after the pause is seen, so the process stops within a pause, its screen
    // as it drew it.
    await_pause(timeout_ms);
    kill(pid_, SIGSTOP);
}

void Process::release_pause() {
    // SIGCONT lets the stopped process go on.
    kill(pid_, SIGCONT);
}

}  // namespace xdriver
