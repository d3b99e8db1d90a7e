// Times a program's cold start to its first mapped window on the X display in $DISPLAY, and reads its
// peak memory at that moment; alternates two programs so both see the same machine.
//   measure_startup RUNS WORKDIR PROGRAM BASELINE
// Prints the median of each and their ratios.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Sample {
    double milliseconds;
    long peakKilobytes;
};

// One connection for all runs: it keeps the server from resetting between them, and sees every
// top-level window that is mapped.
Sample Run(xcb_connection_t *connection, const char *program)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    char *argv[] = {const_cast<char *>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program);
        std::exit(2);
    }
    double milliseconds = -1;
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(event);
        if (mapped) {
            milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // Drop what the killed window sent on its way out.
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
        std::free(event);
    return {milliseconds, usage.ru_maxrss};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fputs("usage: measure_startup RUNS WORKDIR PROGRAM BASELINE\n", stderr);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    if (chdir(argv[2]) != 0) {
        std::perror(argv[2]);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("cannot open the X display\n", stderr);
        return 2;
    }
    std::vector<double> time[2], memory[2];
    for (int run = 0; run < runs + 1; ++run) {
        for (int which = 0; which < 2; ++which) {
            const Sample sample = Run(connection, argv[3 + which]);
            if (run == 0)
                continue; // the first start of each warms the disk cache
            time[which].push_back(sample.milliseconds);
            memory[which].push_back(static_cast<double>(sample.peakKilobytes));
        }
    }
    xcb_disconnect(connection);
    const double programTime = Median(time[0]), baselineTime = Median(time[1]);
    const double programMemory = Median(memory[0]), baselineMemory = Median(memory[1]);
    std::printf("start-up to first mapped window, median of %d runs\n", runs);
    std::printf("  program   %8.1f ms  %8.0f KiB peak\n", programTime, programMemory);
    std::printf("  baseline  %8.1f ms  %8.0f KiB peak\n", baselineTime, baselineMemory);
    std::printf("  ratio     %8.3f     %8.3f      (targets 1.25 and 1.15)\n", programTime / baselineTime,
                programMemory / baselineMemory);
    return 0;
}
