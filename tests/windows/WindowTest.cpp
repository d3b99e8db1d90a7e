// The real tarvel.exe under Wine (or Windows), driven as a user drives it: keys through SendInput, the
// controls found by their fixed IDs, their state read across processes. Every session is also replayed
// on the core's rules in memory (tests/support/SessionReplay.h), and the window must show what the rules
// say.
//   tarvel_window_tests TARVEL.EXE SOURCE_TXT_FOLDER [GoogleTest flags]
// The expected decimal separator comes in TARVEL_SEPARATOR (the locale the test runs in), the expected
// resolution, when not 96 dots per inch, in TARVEL_DPI; TARVEL_SESSION_LOG names where the random session
// writes what it typed and what the window showed.

#include "core/form/ControlTable.h"
#include "core/form/FormHandlers.h"
#include "core/form/TabOrder.h"
#include "tests/support/SessionReplay.h"
#include "tests/support/TableFixture.h"
#include "win/ControlIds.h"
#include "win/Dpi.h"
#include "win/Utf.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tarvel::win {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path TarvelExe;
fs::path SourceTables;

std::string Separator()
{
    const char *separator = std::getenv("TARVEL_SEPARATOR");
    return separator ? separator : ".";
}

// A figure as the locale shows it: "17.7" written with the separator.
std::string Shown(std::string figure)
{
    if (const auto point = figure.find('.'); point != std::string::npos)
        figure.replace(point, 1, Separator());
    return figure;
}

bool Eventually(const std::function<bool()> &condition, std::chrono::milliseconds timeout = 10s)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

std::wstring TextOf(HWND window)
{
    std::wstring text(4096, L'\0');
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                        &length);
    text.resize(length);
    return text;
}

std::wstring ClassOf(HWND window)
{
    std::wstring name(256, L'\0');
    name.resize(static_cast<std::size_t>(GetClassNameW(window, name.data(), static_cast<int>(name.size()))));
    return name;
}

// Key presses as the keyboard makes them: the virtual key of each character, with Shift where needed.
void Press(WORD key, bool shift = false)
{
    std::vector<INPUT> inputs;
    const auto Add = [&inputs](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (shift)
        Add(VK_SHIFT, false);
    Add(key, false);
    Add(key, true);
    if (shift)
        Add(VK_SHIFT, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

struct Selection {
    int start;
    int end;
    bool operator==(const Selection &) const = default;
};

// One run of tarvel.exe in a working folder.
class Program {
public:
    explicit Program(const fs::path &folder, const fs::path &exe = TarvelExe)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" + exe.wstring() + L"\"";
        if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                            &process_))
            throw std::runtime_error("tarvel.exe does not start");
    }
    // The window of a tarvel.exe that another program started, to be read, and left running.
    explicit Program(HWND window) : window_(window)
    {
        process_.dwThreadId = GetWindowThreadProcessId(window, &process_.dwProcessId);
    }
    ~Program()
    {
        if (!process_.hProcess)
            return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            if (window_)
                PostMessageW(window_, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0)
                TerminateProcess(process_.hProcess, 99);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // The program's visible top-level window of that class, once it is there (nullptr after 30 s).
    HWND WaitForWindow(const wchar_t *windowClass, bool visible = true)
    {
        HWND found = nullptr;
        Eventually(
            [&] {
                found = FindOwnWindow(windowClass, visible);
                return found != nullptr;
            },
            30s);
        return found;
    }
    // The main window, in front, so that keys reach it.
    HWND Open()
    {
        window_ = WaitForWindow(WindowClassName);
        if (!window_)
            throw std::runtime_error("FormTarvel did not appear");
        SetForegroundWindow(window_);
        if (!Eventually([this] { return Focus() == Box(FieldName(FirstFocus())); }))
            throw std::runtime_error("the window did not take the focus");
        return window_;
    }
    std::optional<DWORD> WaitForExit(DWORD milliseconds = 10000) const
    {
        if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        return status;
    }

    HWND Window() const { return window_; }
    HWND Control(std::string_view name) const { return GetDlgItem(window_, *ControlId(name)); }
    HWND Box(std::string_view name) const { return Control(name); }
    std::string Text(std::string_view name) const { return Utf8(TextOf(Control(name))); }
    bool Shown(std::string_view name) const { return IsWindowVisible(Control(name)) != FALSE; }
    HWND Focus() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(process_.dwThreadId, &info);
        return info.hwndFocus;
    }
    Selection SelectionOf(std::string_view name) const
    {
        const auto packed = static_cast<DWORD>(SendMessageW(Box(name), EM_GETSEL, 0, 0));
        return {LOWORD(packed), HIWORD(packed)};
    }

    // Types text as keys into the focused box and waits until that box holds `expected`.
    void Type(std::string_view keys)
    {
        for (const char c : keys) {
            const SHORT scan = VkKeyScanW(static_cast<wchar_t>(c));
            Press(LOBYTE(scan), (HIBYTE(scan) & 1) != 0);
        }
    }

private:
    HWND FindOwnWindow(const wchar_t *windowClass, bool visible) const
    {
        struct Search {
            DWORD process;
            const wchar_t *windowClass;
            bool visible;
            HWND found;
        } search{process_.dwProcessId, windowClass, visible, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) CALLBACK -> BOOL {
                auto &s = *reinterpret_cast<Search *>(data);
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                if (process == s.process && (!s.visible || IsWindowVisible(window)) &&
                    ClassOf(window) == s.windowClass) {
                    s.found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

// The same session on the core's rules, in memory, as the window's front-end feeds them.
class Replay : public test::SessionReplay {
public:
    Replay() : SessionReplay(Separator()) { Load(fs::path(SourceTables).parent_path()); }
};

class WindowTest : public testing::Test {
protected:
    fs::path Root() const { return fs::path(SourceTables).parent_path(); }
};

// The window shows what the rules computed: every box, both labels, the focus.
void ExpectSameAsRules(const Program &program, const Replay &replay)
{
    const bool same = Eventually([&] {
        for (const Field field : AllFields) {
            if (program.Text(FieldName(field)) != replay.Controls().Text(field))
                return false;
        }
        return program.Shown("Label1") == replay.Controls().Label1Shown() &&
               program.Shown("Label3") == replay.Controls().Label3Shown() &&
               program.Focus() == program.Box(FieldName(replay.Controls().Focus()));
    });
    for (const Field field : AllFields)
        EXPECT_EQ(program.Text(FieldName(field)), replay.Controls().Text(field)) << FieldName(field);
    EXPECT_EQ(program.Shown("Label1"), replay.Controls().Label1Shown());
    EXPECT_EQ(program.Shown("Label3"), replay.Controls().Label3Shown());
    EXPECT_EQ(program.Focus(), program.Box(FieldName(replay.Controls().Focus())));
    EXPECT_TRUE(same);
}

TEST_F(WindowTest, OpensAsTheTableSays)
{
    Program program(Root());
    const HWND window = program.Open();
    EXPECT_EQ(Utf8(TextOf(window)), WindowCaption);
    const UINT dpi = WindowDpi(window);
    if (const char *expected = std::getenv("TARVEL_DPI")) {
        EXPECT_EQ(dpi, static_cast<UINT>(std::atoi(expected)));
    }
    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT work = monitor.rcWork;
    const auto Fits = [&work](SIZE size) {
        return size.cx <= work.right - work.left && size.cy <= work.bottom - work.top;
    };
    const auto ClientAt = [](UINT layoutDpi) {
        return SIZE{MulDiv(ClientWidthTwips, static_cast<int>(layoutDpi), 1440),
                    MulDiv(ClientHeightTwips, static_cast<int>(layoutDpi), 1440)};
    };
    // Laid out at the screen's resolution where the window fits the work area, else at the highest that
    // fits: fonts and places scaled together, the proportions kept.
    RECT client{};
    GetClientRect(window, &client);
    UINT layoutDpi = dpi;
    while (layoutDpi > 48 && !Fits(WindowSizeFor(window, ClientAt(layoutDpi), dpi)))
        --layoutDpi;
    EXPECT_EQ(client.right, ClientAt(layoutDpi).cx) << "laid out at " << layoutDpi << " of " << dpi;
    EXPECT_EQ(client.bottom, ClientAt(layoutDpi).cy) << "laid out at " << layoutDpi << " of " << dpi;
    // Centred in the work area, and inside it.
    EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
    EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
    // Every control whole inside the window.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&place), 2);
        SCOPED_TRACE(GetDlgCtrlID(child));
        EXPECT_GE(place.left, 0);
        EXPECT_GE(place.top, 0);
        EXPECT_LE(place.right, client.right);
        EXPECT_LE(place.bottom, client.bottom);
    }

    for (const Control &control : ControlTable()) {
        SCOPED_TRACE(control.name);
        const HWND item = program.Control(control.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(GetParent(item), window);
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(item, GWL_STYLE));
        const bool visible = (style & WS_VISIBLE) != 0;
        switch (control.kind) {
        case ControlKind::TextBox:
            EXPECT_EQ(ClassOf(item), L"Edit");
            EXPECT_EQ(TextOf(item), L"");
            EXPECT_EQ((style & ES_READONLY) != 0, control.readOnly);
            if (control.maxLength > 0) {
                EXPECT_EQ(SendMessageW(item, EM_GETLIMITTEXT, 0, 0), control.maxLength);
            }
            EXPECT_EQ((style & WS_TABSTOP) != 0, IsTabStop(control));
            {
                // A screen reader names an edit by the static text just before it: its frame's caption.
                const HWND before = GetWindow(item, GW_HWNDPREV);
                EXPECT_EQ(ClassOf(before), L"Static");
                EXPECT_EQ(Utf8(TextOf(before)), FindControl(control.frame)->caption);
            }
            break;
        case ControlKind::Frame:
            EXPECT_EQ(ClassOf(item), L"Button");
            EXPECT_EQ(Utf8(TextOf(item)), control.caption);
            EXPECT_EQ(Utf8(TextOf(GetDlgItem(window, CaptionIdBase + *ControlId(control.name) % 100))),
                      control.caption);
            break;
        case ControlKind::Label:
            EXPECT_EQ(ClassOf(item), L"Static");
            EXPECT_EQ(Utf8(TextOf(item)), control.caption);
            break;
        case ControlKind::Button:
            // The default button: never seen, never reached by Tab.
            EXPECT_EQ(GetDlgCtrlID(item), IDOK);
            EXPECT_EQ(ClassOf(item), L"Button");
            EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
            EXPECT_EQ(style & WS_TABSTOP, 0u);
            EXPECT_FALSE(IsWindowVisible(item));
            break;
        }
        if (control.kind != ControlKind::Button) {
            EXPECT_EQ(visible, !control.hiddenAtStart);
        }
    }
    EXPECT_EQ(program.Focus(), program.Box(FieldName(FirstFocus())));

    // One tooltip control, with a tool for every box the table gives a tooltip.
    const HWND tooltip = program.WaitForWindow(L"tooltips_class32", false);
    ASSERT_NE(tooltip, nullptr);
    const auto tips = std::count_if(ControlTable().begin(), ControlTable().end(),
                                    [](const Control &control) { return control.tooltip != nullptr; });
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), tips);

    // The mouse resting on Text14 shows its tooltip.
    RECT box{};
    GetWindowRect(program.Box("Text14"), &box);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv((box.left + box.right) / 2, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = MulDiv((box.top + box.bottom) / 2, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &move, sizeof move);
    EXPECT_TRUE(Eventually([&] { return IsWindowVisible(tooltip) && Utf8(TextOf(tooltip)) == "сухие"; }))
        << Utf8(TextOf(tooltip));
}

// Where Windows lacks the per-monitor calls (7, 8.1), the system resolution and frame stand in for them.
TEST_F(WindowTest, TheSystemResolutionStandsInForThePerMonitorCalls)
{
    ASSERT_NE(SystemDpiCalls().dpiForWindow, nullptr); // Wine has them, as Windows 10
    const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    const UINT dpi = WindowDpi(window);
    if (const char *expected = std::getenv("TARVEL_DPI")) {
        EXPECT_EQ(dpi, static_cast<UINT>(std::atoi(expected)));
    }
    const DpiCalls none;
    EXPECT_EQ(WindowDpi(window, none), dpi);
    const SIZE perMonitor = WindowSizeFor(window, {400, 500}, dpi);
    const SIZE system = WindowSizeFor(window, {400, 500}, dpi, none);
    EXPECT_EQ(system.cx, perMonitor.cx);
    EXPECT_EQ(system.cy, perMonitor.cy);
    EXPECT_GT(system.cy, 500); // a caption and borders
    DestroyWindow(window);
}

TEST_F(WindowTest, ReadmeExamples)
{
    {
        Program program(Root());
        program.Open();
        program.Type("100");
        ASSERT_TRUE(Eventually([&] { return program.Text("Text12") == Shown("14.2"); }));
        EXPECT_EQ(program.Text("Text7"), Shown("17.7"));
        EXPECT_EQ(program.Text("Text13"), Shown("89.07"));
        EXPECT_EQ(program.Text("Text14"), Shown("265.5"));
        EXPECT_EQ(program.Text("Text15"), Shown("9.2"));
        Press(VK_RETURN); // to the reading
        ASSERT_TRUE(Eventually([&] { return program.Focus() == program.Box("Text1"); }));
        program.Type("080");
        ASSERT_TRUE(Eventually([&] { return program.Text("Text5") == Shown("12.4"); }));
        EXPECT_EQ(program.Text("Text3"), Shown("19.3"));
        EXPECT_EQ(program.Text("Text8"), "208");
        EXPECT_EQ(program.Text("Text10"), "871");
        EXPECT_EQ(program.Text("Text16"), Shown("15.632"));
        EXPECT_TRUE(program.Shown("Label1"));
    }
    Program program(Root());
    program.Open();
    program.Type("20");
    Press(VK_RETURN);
    program.Type("070");
    Press(VK_RETURN);
    ASSERT_TRUE(Eventually([&] { return program.Focus() == program.Box("Text6"); }));
    program.Type("22");
    ASSERT_TRUE(Eventually([&] { return program.Text("Text11") == Shown("1.16"); }));
    EXPECT_EQ(program.Text("Text3"), "17");
}

TEST_F(WindowTest, MarksLabel3AndTheEnterCycleAsTheRules)
{
    Program program(Root());
    program.Open();
    Replay replay;
    const auto TypeBoth = [&](Field field, std::string_view keys) {
        program.Type(keys);
        replay.Type(field, keys);
        ExpectSameAsRules(program, replay);
    };
    const auto EnterBoth = [&] {
        Press(VK_RETURN);
        replay.Enter();
        ExpectSameAsRules(program, replay);
    };
    TypeBoth(Field::Text2, "2.5"); // a typed point, in either locale
    EnterBoth();                   // Text1, its text selected
    TypeBoth(Field::Text1, "445"); // out of range: Label3 and the marks
    EXPECT_TRUE(program.Shown("Label3"));
    EXPECT_EQ(program.Text("Text3"), OutOfRangeMark);
    EnterBoth(); // Text6; Enter recomputes over the marks
    TypeBoth(Field::Text6, "85");
    EXPECT_EQ(program.Text("Text11"), OutOfRangeMark);
    EnterBoth(); // back to Text2, "2.5" selected
    EXPECT_EQ(program.SelectionOf("Text2"), (Selection{0, 3}));
    TypeBoth(Field::Text2, "12345"); // replaces the selection; at most four characters
    EXPECT_EQ(program.Text("Text2"), "1234");
    EnterBoth();
    EXPECT_EQ(program.SelectionOf("Text1"), (Selection{0, 3}));
    TypeBoth(Field::Text1, "068");
    EXPECT_FALSE(program.Shown("Label3"));
    // A key that a full box refuses is no change: Label3, shown for Text6, stays.
    EnterBoth(); // Text6
    TypeBoth(Field::Text6, "99");
    EnterBoth();
    EnterBoth(); // Text1, "068" selected
    Press(VK_END);
    replay.MoveCaret(Field::Text1, true);
    TypeBoth(Field::Text1, "5");
    EnterBoth(); // seen to come after the refused key
    EXPECT_TRUE(program.Shown("Label3"));
}

TEST_F(WindowTest, TabVisitsTheInputsOnlyAndEscapeDoesNothing)
{
    Program program(Root());
    program.Open();
    // Round the table's cycle of tab stops from the first focus, once and one step further.
    const std::vector<Field> cycle = TabStops();
    const auto first = std::find(cycle.begin(), cycle.end(), FirstFocus());
    ASSERT_NE(first, cycle.end());
    auto at = static_cast<std::size_t>(first - cycle.begin());
    for (std::size_t step = 0; step <= cycle.size(); ++step) {
        at = (at + 1) % cycle.size();
        const std::string_view next = FieldName(cycle[at]);
        Press(VK_TAB);
        ASSERT_TRUE(Eventually([&] { return program.Focus() == program.Box(next); })) << next;
    }
    Press(VK_TAB, true);
    const std::string_view back = FieldName(cycle[(at + cycle.size() - 1) % cycle.size()]);
    ASSERT_TRUE(Eventually([&] { return program.Focus() == program.Box(back); })) << back;
    Press(VK_ESCAPE);
    program.Type("7"); // still the window, still the same box
    EXPECT_TRUE(Eventually([&] { return program.Text(back) == "7"; }));
    EXPECT_FALSE(program.WaitForExit(0).has_value());
}

TEST_F(WindowTest, TheKeypadDecimalKeyTypesThePointInEveryInput)
{
    Program program(Root());
    program.Open();
    Replay replay;
    // The number pad's key gives the point whatever the layout; the main keyboard's comma ends the number.
    for (const Field field : {Field::Text2, Field::Text1, Field::Text6}) {
        SCOPED_TRACE(FieldName(field));
        ASSERT_TRUE(Eventually([&] { return program.Focus() == program.Box(FieldName(field)); }));
        program.Type("1");
        Press(VK_DECIMAL);
        program.Type("5");
        replay.Type(field, "1.5");
        ExpectSameAsRules(program, replay);
        EXPECT_EQ(program.Text(FieldName(field)).substr(0, 2), "1."); // Text6 takes two characters
        program.Type(",5");
        replay.Type(field, ",5");
        ExpectSameAsRules(program, replay);
        Press(VK_RETURN);
        replay.Enter();
    }
}

// What the window shows, as tarvel_replay writes it (without its FocusStep, which nothing shows).
std::string ShownLine(const Program &program)
{
    std::optional<Field> focus;
    for (const Field field : AllFields) {
        if (program.Focus() == program.Box(FieldName(field)))
            focus = field;
    }
    return test::ShownLine([&program](Field field) { return program.Text(FieldName(field)); }, program.Shown("Label1"),
                           program.Shown("Label3"), focus);
}

// Keys at random, as a hand on the keyboard might press them, and after each the window as the rules say.
// The rules in memory are this build's; the log (TARVEL_SESSION_LOG.in and .shown) lets
// tests/windows/native_session.py hold every figure against a native build's.
TEST_F(WindowTest, ARandomSessionShowsWhatTheRulesCompute)
{
    const char *steps = std::getenv("TARVEL_SESSION_STEPS");
    const int count = steps ? std::atoi(steps) : 500;
    std::mt19937 random(Separator() == "," ? 20261226u : 1979u);
    const auto Pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::string_view typable = "0123456789012345678901234567890123456789..,- ";
    Program program(Root());
    program.Open();
    Replay replay;
    std::ofstream calls;
    std::ofstream shown;
    if (const char *log = std::getenv("TARVEL_SESSION_LOG")) {
        calls.open(std::string(log) + ".in", std::ios::binary);
        shown.open(std::string(log) + ".shown", std::ios::binary);
        ASSERT_TRUE(calls && shown) << log;
    }
    for (int step = 0; step < count; ++step) {
        const Field field = replay.Controls().Focus();
        const std::size_t before = replay.Steps().size();
        std::string done;
        switch (Pick(14)) {
        case 0:
        case 1:
            Press(VK_RETURN);
            replay.Enter();
            done = "Enter";
            break;
        case 2:
            Press(VK_BACK);
            replay.Erase(field, false);
            done = "Backspace";
            break;
        case 3:
            Press(VK_DELETE);
            replay.Erase(field, true);
            done = "Delete";
            break;
        case 4: {
            const bool toEnd = Pick(2) == 1;
            Press(toEnd ? VK_END : VK_HOME);
            replay.MoveCaret(field, toEnd);
            done = toEnd ? "End" : "Home";
            break;
        }
        case 5:
            Press(VK_DECIMAL);
            replay.Type(field, ".");
            done = "the keypad's decimal key";
            break;
        default: {
            const char c = typable[Pick(typable.size())];
            program.Type(std::string(1, c));
            replay.Type(field, std::string(1, c));
            done = std::string("'") + c + "'";
            break;
        }
        }
        ExpectSameAsRules(program, replay);
        ASSERT_FALSE(HasFailure()) << "step " << step << ": " << done << " in " << FieldName(field)
                                   << "; the window shows " << ShownLine(program);
        for (std::size_t call = before; call < replay.Steps().size(); ++call) {
            calls << replay.Steps()[call] << '\n';
            shown << ShownLine(program) << '\n';
        }
    }
    EXPECT_GT(replay.Steps().size(), static_cast<std::size_t>(count) / 2) << "too few keys reached the rules";
}

// The window of a tarvel.exe that tests/windows/xdotool_test.sh started and typed into with X keys: every
// box, both labels and the focus as the rules make them of the same keys, given in TARVEL_TYPED ('|' for
// Enter).
TEST_F(WindowTest, TypedFromOutsideAsTheRules)
{
    const char *typed = std::getenv("TARVEL_TYPED");
    if (!typed)
        GTEST_SKIP() << "the keys come from tests/windows/xdotool_test.sh";
    const HWND window = FindWindowW(WindowClassName, nullptr);
    ASSERT_NE(window, nullptr);
    const Program program(window);
    Replay replay;
    for (const char c : std::string_view(typed)) {
        if (c == '|')
            replay.Enter();
        else
            replay.Type(replay.Controls().Focus(), std::string(1, c));
    }
    ExpectSameAsRules(program, replay);
}

// A program started where the tables are missing or bad: the core's report in a message box, before any
// window, and a failure status once the box is closed.
void ExpectReport(const fs::path &folder, const std::string &needle, const fs::path &exe = TarvelExe)
{
    Program program(folder, exe);
    const HWND box = program.WaitForWindow(L"#32770");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Utf8(TextOf(box)), WindowCaption);
    const std::string text = Utf8(TextOf(GetDlgItem(box, 0xFFFF)));
    EXPECT_TRUE(text.starts_with(RunTimeErrorReport("").substr(0, 20))) << text;
    EXPECT_NE(text.find(needle), std::string::npos) << text;
    EXPECT_EQ(FindWindowW(WindowClassName, nullptr), nullptr);
    SetForegroundWindow(box);
    Press(VK_RETURN);
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(EXIT_FAILURE));
}

TEST_F(WindowTest, MissingTablesAreReportedAndTheProgramFails)
{
    test::TableFolder folder;
    fs::remove_all(folder.Root() / "txt");
    // The core's report, and what to do about it on Windows.
    ExpectReport(folder.Root(), std::string(TablesFolderMissing(Utf8(fs::absolute(folder.Root()).wstring())).what()) +
                                    "\n\nПапка txt должна лежать рядом с tarvel.exe, в папке, из которой программа "
                                    "запускается. Так её запускают ярлык в меню «Пуск» и двойной щелчок по tarvel.exe");
}

// Opened inside the zip, Explorer puts tarvel.exe alone into a temporary folder and starts it there.
TEST_F(WindowTest, StartedFromAZipItSaysToUnpackIt)
{
    std::wstring temp(MAX_PATH + 1, L'\0');
    temp.resize(GetTempPathW(static_cast<DWORD>(temp.size()), temp.data()));
    const std::wstring arch = sizeof(void *) == 8 ? L"x64" : L"x86";
    const fs::path folder =
        fs::path(temp) / (L"Temp1_tarvel-1.2.0-windows-" + arch + L".zip") / (L"tarvel-1.2.0-" + arch);
    fs::create_directories(folder);
    fs::copy_file(TarvelExe, folder / L"tarvel.exe", fs::copy_options::overwrite_existing);
    ExpectReport(folder, "Сначала распакуйте архив целиком", folder / L"tarvel.exe");
    fs::remove_all(folder.parent_path());
}

// Whatever stands in the way of the tables: a plain report and status 1, never a crash.
TEST_F(WindowTest, WhatStandsInTheWayOfTheTablesIsReported)
{
    {
        SCOPED_TRACE("txt is a file");
        test::TableFolder folder;
        fs::remove_all(folder.Root() / "txt");
        std::FILE *file = _wfopen((folder.Root() / "txt").c_str(), L"wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
        ExpectReport(folder.Root(), "txt\\plotnost.txt");
    }
    {
        SCOPED_TRACE("a table held by another program");
        test::TableFolder folder;
        folder.WriteAll(test::SimpleTables());
        const HANDLE held = CreateFileW((folder.Root() / "txt" / "vessah.txt").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        ExpectReport(folder.Root(), "txt\\vessah.txt");
        CloseHandle(held);
    }
}

TEST_F(WindowTest, ABadTableIsNamedWithItsLine)
{
    test::TableFolder folder;
    folder.WriteAll(test::SimpleTables());
    folder.Write("vessah.txt", "1\n2\n3\n");
    ExpectReport(folder.Root(), "«txt\\vessah.txt» кончается раньше строки 4");
}

// A folder whose tables lie past 260 characters: Windows without long paths cannot open them, Wine can.
// Either way the program works or says so plainly and fails, never a crash.
TEST_F(WindowTest, TablesPastTwoHundredSixtyCharactersWorkOrAreReported)
{
    test::TableFolder scratch;
    fs::path folder = fs::absolute(scratch.Root());
    while (folder.wstring().size() < 250)
        folder /= std::wstring(std::min<std::size_t>(40, 250 - folder.wstring().size()), L'д');
    fs::create_directories(folder / "txt");
    for (const char *name : {"plotnost.txt", "vessah.txt", "voda.txt"})
        fs::copy_file(SourceTables / name, folder / "txt" / name);
    ASSERT_GT((folder / "txt" / "plotnost.txt").wstring().size(), 260u);
    Program program(folder);
    HWND window = nullptr;
    HWND box = nullptr;
    ASSERT_TRUE(Eventually(
        [&] {
            window = FindWindowW(WindowClassName, nullptr);
            box = FindWindowW(L"#32770", Wide(WindowCaption).c_str());
            return (window && IsWindowVisible(window)) || box;
        },
        30s));
    if (window) {
        program.Open();
        program.Type("100");
        EXPECT_TRUE(Eventually([&] { return program.Text("Text7") == Shown("17.7"); })) << program.Text("Text7");
    } else {
        const std::string text = Utf8(TextOf(GetDlgItem(box, 0xFFFF)));
        EXPECT_TRUE(text.starts_with(RunTimeErrorReport("").substr(0, 20))) << text;
        SetForegroundWindow(box);
        Press(VK_RETURN);
        EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(EXIT_FAILURE));
    }
}

TEST_F(WindowTest, StartsInAFolderWithACyrillicName)
{
    test::TableFolder scratch;
    const fs::path folder = scratch.Root() / L"Брага и сусло";
    fs::create_directories(folder / "txt");
    for (const char *name : {"plotnost.txt", "vessah.txt", "voda.txt"})
        fs::copy_file(SourceTables / name, folder / "txt" / name);
    Program program(folder);
    program.Open();
    program.Type("100");
    EXPECT_TRUE(Eventually([&] { return program.Text("Text7") == Shown("17.7"); })) << program.Text("Text7");
}

} // namespace
} // namespace tarvel::win

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    SetProcessDPIAware(); // sizes in the screen's pixels, as the program's
    if (argc != 3) {
        std::fputs("usage: tarvel_window_tests TARVEL.EXE TXT_FOLDER [GoogleTest flags]\n", stderr);
        return 2;
    }
    tarvel::win::TarvelExe = std::filesystem::absolute(argv[1]);
    tarvel::win::SourceTables = std::filesystem::absolute(argv[2]);
    return RUN_ALL_TESTS();
}
