// Start-up and keystroke of tarvel.exe against bare Win32 programs, measured from outside as a user
// meets them, under Wine or Windows. Prints the times and their ratios; it asserts nothing.
//   tarvel_win_bench TARVEL.EXE STATIC_TEXT.EXE PLAIN_BOXES.EXE WORKING_FOLDER [STARTS] [KEYS]
//
// Start-up: from CreateProcess to the program's first visible top-level window, median of STARTS runs.
// Keystroke: a digit typed into Text2 by SendInput, and then Backspace, each until the box shows it
// (read across processes, which the program answers only once it has handled the key, recalculation
// included); in tarvel.exe with a reading and a required content typed first, so that every section runs.

#include "win/ControlIds.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Running {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
};

HWND VisibleWindowOf(DWORD processId)
{
    struct Search {
        DWORD process;
        HWND found;
    } search{processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) CALLBACK -> BOOL {
            auto &s = *reinterpret_cast<Search *>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == s.process && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Starts the program and returns once its window is visible, with the time that took.
Running Start(const std::wstring &program, const std::wstring &folder, double &milliseconds)
{
    Running running;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring command = L"\"" + program + L"\"";
    const auto begin = Clock::now();
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &running.process)) {
        std::fprintf(stderr, "cannot start %ls\n", program.c_str());
        std::exit(1);
    }
    while (!(running.window = VisibleWindowOf(running.process.dwProcessId))) {
        if (Clock::now() - begin > std::chrono::seconds(30)) {
            std::fprintf(stderr, "no window from %ls\n", program.c_str());
            std::exit(1);
        }
        Sleep(0);
    }
    milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    return running;
}

void Stop(Running &running)
{
    PostMessageW(running.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(running.process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(running.process.hProcess, 1);
    CloseHandle(running.process.hThread);
    CloseHandle(running.process.hProcess);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Press(WORD key)
{
    INPUT inputs[2]{};
    for (INPUT &input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

int TextLength(HWND box)
{
    DWORD_PTR length = 0;
    SendMessageTimeoutW(box, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    return static_cast<int>(length);
}

void PressAndWait(WORD key, HWND box, int length)
{
    Press(key);
    while (TextLength(box) != length)
        Sleep(0);
}

double StartUp(const std::wstring &program, const std::wstring &folder, int starts)
{
    std::vector<double> times;
    for (int i = 0; i < starts; ++i) {
        double milliseconds = 0;
        Running running = Start(program, folder, milliseconds);
        times.push_back(milliseconds);
        Stop(running);
    }
    return Median(times);
}

// The program's windows: its top-level window, every child of it, and the windows it owns (the tooltip).
int WindowCount(const std::wstring &program, const std::wstring &folder)
{
    double ignored = 0;
    Running running = Start(program, folder, ignored);
    struct Count {
        DWORD process;
        int windows;
    } count{running.process.dwProcessId, 0};
    EnumWindows(
        [](HWND window, LPARAM data) CALLBACK -> BOOL {
            auto &c = *reinterpret_cast<Count *>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process != c.process)
                return TRUE;
            ++c.windows;
            EnumChildWindows(
                window,
                [](HWND, LPARAM inner) CALLBACK -> BOOL {
                    ++*reinterpret_cast<int *>(inner);
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&c.windows));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    Stop(running);
    return count.windows;
}

// Microseconds per key, typing into Text2.
double Keystroke(const std::wstring &program, const std::wstring &folder, int keys, bool fillInputs)
{
    double ignored = 0;
    Running running = Start(program, folder, ignored);
    SetForegroundWindow(running.window);
    Sleep(300);
    HWND text2 = GetDlgItem(running.window, *tarvel::win::ControlId("Text2"));
    if (fillInputs) {
        // Tab to Text1 and Text6 (the dialog manager's order), a reading and a required content, back to Text2.
        HWND text1 = GetDlgItem(running.window, *tarvel::win::ControlId("Text1"));
        HWND text6 = GetDlgItem(running.window, *tarvel::win::ControlId("Text6"));
        Press(VK_TAB);
        for (const char digit : std::string("080"))
            PressAndWait(static_cast<WORD>(digit), text1, TextLength(text1) + 1);
        Press(VK_TAB);
        for (const char digit : std::string("22"))
            PressAndWait(static_cast<WORD>(digit), text6, TextLength(text6) + 1);
        Press(VK_TAB);
        Sleep(100);
    }
    const auto begin = Clock::now();
    for (int i = 0; i < keys / 2; ++i) {
        PressAndWait('1' + i % 9, text2, 1);
        PressAndWait(VK_BACK, text2, 0);
    }
    const double total = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
    Stop(running);
    return total / (keys / 2 * 2);
}

std::wstring Full(const char *path)
{
    wchar_t buffer[MAX_PATH * 4];
    std::wstring wide(path, path + std::strlen(path));
    GetFullPathNameW(wide.c_str(), MAX_PATH * 4, buffer, nullptr);
    return buffer;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fputs("usage: tarvel_win_bench TARVEL.EXE STATIC_TEXT.EXE PLAIN_BOXES.EXE FOLDER [STARTS] [KEYS]\n",
                   stderr);
        return 2;
    }
    const std::wstring tarvel = Full(argv[1]), staticText = Full(argv[2]), boxes = Full(argv[3]),
                       folder = Full(argv[4]);
    const int starts = argc > 5 ? std::atoi(argv[5]) : 11;
    const int keys = argc > 6 ? std::atoi(argv[6]) : 400;

    StartUp(staticText, folder, 1); // warm the caches
    StartUp(tarvel, folder, 1);
    StartUp(boxes, folder, 1);
    const double tarvelStart = StartUp(tarvel, folder, starts);
    const double staticStart = StartUp(staticText, folder, starts);
    const double boxesStart = StartUp(boxes, folder, starts);
    std::printf("start-up, median of %d: tarvel.exe %.1f ms, one static text %.1f ms: ratio %.2f\n", starts,
                tarvelStart, staticStart, tarvelStart / staticStart);
    std::printf("start-up, median of %d: tarvel.exe %.1f ms (%d windows), the same windows without its work %.1f ms "
                "(%d windows): ratio %.2f (goal <= 1.1)\n",
                starts, tarvelStart, WindowCount(tarvel, folder), boxesStart, WindowCount(boxes, folder),
                tarvelStart / boxesStart);
    const double tarvelKey = Keystroke(tarvel, folder, keys, true);
    const double boxesKey = Keystroke(boxes, folder, keys, false);
    std::printf("keystroke, mean of %d: tarvel.exe %.0f us, the same boxes without arithmetic %.0f us: ratio %.2f "
                "(goal <= 1.2)\n",
                keys, tarvelKey, boxesKey, tarvelKey / boxesKey);
    return 0;
}
