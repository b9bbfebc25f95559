// Watches a program from outside, on the X server it runs on: how long from its start until a
// named window is first painted, and, if asked, its share of a core and its peak memory while it
// rests after a click into that window. bench/measure runs it on the game and on the floor alike.
//
//   xprobe [--window NAME] [--click X,Y] [--settle S] [--rest S] [--timeout S] -- PROGRAM ARGS...
//
// Prints one line of key=value pairs: startup_ms (start to the window's first paint), and with
// --rest cpu_percent (every thread of the program, over the rest) and peak_kb (VmHWM at its end).
// The program is ended with SIGTERM afterwards. Needs the X server's DAMAGE and XTEST extensions.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

struct Args {
  std::string window = "ラコ";
  bool click = false;
  int clickX = 0;
  int clickY = 0;
  double settle = 2;
  double rest = 0;
  double timeout = 20;
  std::vector<char*> program;
};

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "xprobe: %s\n", why.c_str());
  std::exit(2);
}

Args Parse(int argc, char** argv) {
  Args a;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string k = argv[i];
    if (k == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) Fail(k + " needs a value");
    const std::string v = argv[++i];
    if (k == "--window") {
      a.window = v;
    } else if (k == "--click") {
      if (std::sscanf(v.c_str(), "%d,%d", &a.clickX, &a.clickY) != 2) Fail("--click needs X,Y");
      a.click = true;
    } else if (k == "--settle") {
      a.settle = std::stod(v);
    } else if (k == "--rest") {
      a.rest = std::stod(v);
    } else if (k == "--timeout") {
      a.timeout = std::stod(v);
    } else {
      Fail("unknown option " + k);
    }
  }
  for (; i < argc; ++i) a.program.push_back(argv[i]);
  if (a.program.empty()) Fail("no program given (after --)");
  a.program.push_back(nullptr);
  return a;
}

std::string WindowName(Display* d, Window w) {
  const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    name.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return name;
}

// CPU time of every thread of the process so far, in nanoseconds (the scheduler's own count, not
// the 10 ms ticks of /proc/PID/stat).
long long CpuNs(pid_t pid) {
  long long total = 0;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* tasks = opendir(dir.c_str());
  if (!tasks) return -1;
  while (dirent* e = readdir(tasks)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream in(dir + "/" + e->d_name + "/schedstat");
    long long ns = 0;
    if (in >> ns) total += ns;
  }
  closedir(tasks);
  return total;
}

long PeakKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

double Ms(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Runs the X events until the deadline or until done() says so.
template <typename Done>
bool Pump(Display* d, Steady::time_point deadline, int damageBase, std::map<Window, Damage>& damages,
          Window& painted, const std::string& wanted, Done done) {
  const int fd = ConnectionNumber(d);
  while (!done()) {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == CreateNotify) {
        // Watched from creation, so that no paint after the map is missed.
        const Window w = e.xcreatewindow.window;
        if (!damages.count(w)) damages[w] = XDamageCreate(d, w, XDamageReportNonEmpty);
      } else if (e.type == damageBase + XDamageNotify) {
        const auto* de = reinterpret_cast<XDamageNotifyEvent*>(&e);
        XDamageSubtract(d, de->damage, None, None);
        if (!painted) {
          XWindowAttributes attrs;
          if (XGetWindowAttributes(d, de->drawable, &attrs) && attrs.map_state == IsViewable &&
              WindowName(d, de->drawable) == wanted)
            painted = de->drawable;
        }
      }
      if (done()) return true;
    }
    const auto left = deadline - Steady::now();
    if (left <= Steady::duration::zero()) return false;
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, static_cast<int>(std::max(1.0, Ms(left))));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const Args args = Parse(argc, argv);
  Display* d = XOpenDisplay(nullptr);
  if (!d) Fail("cannot open the display");
  int damageBase = 0, damageError = 0;
  if (!XDamageQueryExtension(d, &damageBase, &damageError)) Fail("the X server has no DAMAGE");
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);

  const auto start = Steady::now();
  const pid_t child = fork();
  if (child < 0) Fail("cannot fork");
  if (child == 0) {
    close(ConnectionNumber(d));
    execvp(args.program[0], args.program.data());
    std::perror("xprobe: exec");
    _exit(127);
  }

  std::map<Window, Damage> damages;
  Window title = 0;
  const auto deadline =
      start + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(args.timeout));
  const bool shown = Pump(d, deadline, damageBase, damages, title, args.window, [&] { return title != 0; });
  const auto paintedAt = Steady::now();
  int status = 0;
  if (!shown || waitpid(child, &status, WNOHANG) != 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    Fail("the window \"" + args.window + "\" was never painted");
  }
  std::ostringstream out;
  out << "startup_ms=" << Ms(paintedAt - start);

  if (args.rest > 0) {
    if (args.click) {
      // Let the window take its first input, then press and release the left button at the point.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      int x = 0, y = 0;
      Window unused;
      XTranslateCoordinates(d, title, root, args.clickX, args.clickY, &x, &y, &unused);
      XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
      XTestFakeButtonEvent(d, 1, True, 20);
      XTestFakeButtonEvent(d, 1, False, 20);
      XFlush(d);
    }
    // Damage events are no longer read: stop them queueing.
    for (auto& [w, dmg] : damages) XDamageDestroy(d, dmg);
    XSelectInput(d, root, NoEventMask);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::duration<double>(args.settle));
    const long long before = CpuNs(child);
    const auto from = Steady::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(args.rest));
    const long long after = CpuNs(child);
    const double wall = Ms(Steady::now() - from) * 1e6;
    if (waitpid(child, &status, WNOHANG) != 0) Fail("the program ended during the rest");
    out << " cpu_percent=" << 100.0 * static_cast<double>(after - before) / wall;
    out << " peak_kb=" << PeakKb(child);
  }
  kill(child, SIGTERM);
  waitpid(child, &status, 0);
  std::printf("%s\n", out.str().c_str());
  XCloseDisplay(d);
  return 0;
}
