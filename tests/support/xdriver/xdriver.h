// The X driver of the window tests and the window benchmark: a private Xvfb, the game in it, input
// through XTEST, the screen watched through DAMAGE and read with XGetImage, and the game's end.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Xlib's connection; its header stays out of here, since its macros clash with other libraries.
struct _XDisplay;

namespace xdriver {

// A window of the server.
using WindowId = unsigned long;
// The mouse buttons.
constexpr unsigned LEFT_BUTTON = 1;
constexpr unsigned RIGHT_BUTTON = 3;

// A picture of width x height pixels, 0xRRGGBB each, row by row from the top-left corner.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool operator==(const Image& other) const {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
    bool operator!=(const Image& other) const { return !(*this == other); }
};

// An image of the given size filled with one colour.
Image filled(int width, int height, std::uint32_t colour);
// The number of pixels in which two images of the same size differ (all of them if the sizes
// differ).
long differing_pixels(const Image& a, const Image& b);
// Writes an image as a binary PPM file, for a look at a failure.
void write_ppm(const Image& image, const std::string& path);

// Milliseconds on the monotonic clock.
double now_ms();

// The error of the driver: what failed, said plainly.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A private X server: Xvfb on a display number it picks itself (-displayfd), one screen of the
// given size at 24 bits, with the server's key repeat switched on so that a held key repeats as a
// real keyboard does. The driver's own connection reports every drawing on the screen (DAMAGE).
class Server {
  public:
    Server(int width, int height, const std::string& log_path);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    const std::string& name() const { return name_; }  // ":N", for DISPLAY
    _XDisplay* connection() const { return display_; }
    bool key_repeat_on() const;

    // Input through the server itself, as a real mouse and keyboard give it.
    void move_pointer(int x, int y);
    void click(int x, int y, unsigned button);
    void key_down(unsigned long keysym);
    void key_up(unsigned long keysym);
    void tap(unsigned long keysym);
    // Holds a key down for the given time, then releases it.
    void hold(unsigned long keysym, int ms);

    // Drops the damage reports received so far.
    void forget_damage();
    // Waits for the next damage report: its time, or a negative number when none came by then.
    double next_damage(double deadline_ms);
    // Waits for drawing to begin within first_ms and then for first quiet_ms without any: the time
    // of the last report, or a negative number when nothing was drawn.
    double wait_quiet(double quiet_ms, double first_ms);
    // The window's content now.
    Image capture(WindowId window);
    // The window's content now, or nothing when the server cannot read it at this moment, as
    // while a window manager maps it back.
    std::optional<Image> try_capture(WindowId window);
    // The window's width and height.
    std::pair<int, int> size(WindowId window);
    // The class part of the window's WM_CLASS, "" when it has none.
    std::string window_class(WindowId window);
    // Where the window's top-left corner lies on the screen (a window manager moves it).
    std::pair<int, int> origin(WindowId window);

    // Waits until a window manager manages the screen: it names itself on the root window, and
    // maps a window opened here.
    void await_window_manager(double timeout_ms);
    // Opens an ordinary white top-level window over the whole screen, as another program does,
    // and returns once it is on screen.
    WindowId open_cover(double timeout_ms);
    // Waits until the window has the keyboard's focus.
    void await_focus(WindowId window, double timeout_ms);
    // Closes a window opened here, and waits until it is gone.
    void close_cover(WindowId window);
    // Asks the window manager to minimize the window, and waits until it is off the screen.
    void minimize(WindowId window, double timeout_ms);
    // Asks the window manager to bring the window back and give it the keyboard's focus, and
    // waits until it has both.
    void activate(WindowId window, double timeout_ms);

  private:
    unsigned keycode(unsigned long keysym) const;
    void send_to_window_manager(WindowId window, const char* message, long first);
    // Opens the cover without waiting for it.
    WindowId map_cover();
    // Whether the window comes on the screen (or goes off it), and, when asked, has the focus,
    // within the time given; await_state fails when it does not.
    bool reaches_state(WindowId window, bool viewable, bool focused, double timeout_ms);
    void await_state(WindowId window, bool viewable, bool focused, double timeout_ms);

    pid_t xvfb_ = -1;
    std::string name_;
    _XDisplay* display_ = nullptr;
    int damage_event_ = 0;
};

// How a program is started: its binary and arguments, the folder it runs in, and variables added
// to its environment (NAME=VALUE); its output goes to the two files.
struct Launch {
    std::string binary;
    std::vector<std::string> arguments;
    std::string folder;
    std::vector<std::string> environment;
    std::string stdout_path;
    std::string stderr_path;
};

// How a program ended: the wall-clock times, in milliseconds, when its window was destroyed and
// when the process ended, and its exit status (-1 when a signal ended it).
struct End {
    double window_destroyed_ms = 0;
    double process_ended_ms = 0;
    int status = -1;
};

// A program run on the server; killed when it still runs at destruction.
class Process {
  public:
    Process(Server& server, const Launch& launch);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Waits for a top-level window with this caption and returns it.
    WindowId find_window(const std::string& caption, double timeout_ms);
    // The folder from which the process loaded the shared library whose file name begins so,
    // or "" when it loaded none.
    std::string library_folder(const std::string& file_prefix) const;
    // True while the process holds open a file whose path ends so.
    bool holds_open(const std::string& path_suffix) const;
    // Sends the signal, then waits for the process's end: the signal that ended it, or 0 when it
    // exited by itself.
    int end_with_signal(int signal, double timeout_ms);
    // Sends the close request (WM_DELETE_WINDOW) to the window, as a window manager does.
    void request_close(WindowId window);
    // Calls action, then waits for the window's destruction and the process's end.
    template <typename Action>
    End watch_end(WindowId window, double timeout_ms, Action action) {
        const int process = start_watching(window);
        action();
        return finish_watching(window, process, timeout_ms);
    }
    // Waits until the process sleeps in one of its pauses: the time it was seen there.
    double await_pause(double timeout_ms);
    // Stops the process as soon as it sleeps in one of its pauses, so that the screen it paused
    // on can be checked however long that takes; release_pause lets it go on.
    void hold_in_pause(double timeout_ms);
    void release_pause();

  private:
    int start_watching(WindowId window);
    End finish_watching(WindowId window, int process, double timeout_ms);

    Server& server_;
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
    int signal_ = 0;
};

}  // namespace xdriver
