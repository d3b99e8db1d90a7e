#pragma once

// The Windows window FormTarvel: Win32 controls made from the core's control table, every edit and Enter
// forwarded to FormHandlers, which answer through WindowControls. A key press in Text1:
//
//   EDIT control -> WM_COMMAND EN_CHANGE (ID 101) -> FormTarvel::OnCommand -> FormHandlers::FieldChange
//   -> WindowControls::SetText / ShowLabel1 / ShowLabel3 -> the controls repaint themselves
//
// Enter reaches the hidden default button IDOK through the dialog manager (IsDialogMessage in the
// message loop, DefDlgProc under the window), which sends WM_COMMAND IDOK: FormHandlers::Command1Click.
// The window draws only what the common controls would draw without colour: the labels and the frames'
// captions (owner-drawn statics) and the frames' borders.

#include "core/form/ControlTable.h"
#include "core/form/FormHandlers.h"
#include "win/WindowControls.h"
#include "win/WindowFonts.h"

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel::win {

class FormTarvel {
public:
    // Registers the class, creates the window hidden with every control, and runs the load handler.
    // Lets RunTimeError out when the tables cannot be loaded; the window is gone then.
    static std::unique_ptr<FormTarvel> Create(HINSTANCE instance);
    ~FormTarvel();
    FormTarvel(const FormTarvel &) = delete;
    FormTarvel &operator=(const FormTarvel &) = delete;

    // Centred in the work area of its screen, and scaled down to fit it where it must; the focus where the
    // table puts a fresh window's (FirstFocus).
    void Show(int showCommand);
    HWND Handle() const { return window_; }
    // Mouse messages of the boxes, for their tooltips; the message loop passes every message here.
    void RelayToTooltip(const MSG &message) const;
    // The number pad's decimal key in a box that takes it as the point (TakesKeypadPoint: the inputs),
    // whatever the keyboard layout gives. True when it was typed.
    bool TypeKeypadPoint(const MSG &message) const;

private:
    // One window made from a row of the table, and the rectangle it takes in the window, in twips.
    struct Placed {
        HWND window;
        const Control *control;
        RECT twips;
        bool caption; // the static that draws the caption of the frame `control`
    };

    explicit FormTarvel(HINSTANCE instance);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void BuildControls();
    // Where a control goes at the window's DPI; a frame's caption (`caption`) is measured in `dc`.
    RECT PixelRect(HDC dc, const RECT &twips, const std::wstring &caption) const;
    // Places and fonts again, for a new DPI.
    void Layout(UINT dpi);
    static RECT WorkArea(HMONITOR monitor);
    // The resolution the window is laid out at: the screen's, or less where the window would not fit the
    // work area of `monitor`.
    UINT FittingDpi(UINT screenDpi, HMONITOR monitor) const;
    // The outer size of the window laid out at `layoutDpi`, its frame at the screen's.
    SIZE WindowSize(UINT layoutDpi, UINT screenDpi) const;
    void OnCommand(WPARAM wParam);
    bool DrawItem(const DRAWITEMSTRUCT &item) const;
    void PaintFrame(HWND frame) const;
    // A handler's run-time error: reported over the window, which then closes and ends the program with
    // status 1.
    void ReportAndEnd(std::string_view message);
    const Placed *Find(HWND window) const;
    int Scaled(int twips) const { return MulDiv(twips, static_cast<int>(dpi_), 1440); }

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    UINT screenDpi_ = USER_DEFAULT_SCREEN_DPI; // the screen's resolution, which the frame follows
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;       // the one fonts and places follow: the screen's, or less to fit
    bool shown_ = false;                       // before it is shown, destroying the window ends nothing
    int exitCode_ = 0;
    WindowFonts fonts_;
    std::vector<Placed> placed_;
    std::array<HWND, FieldCount> boxes_{};
    std::array<std::string, FieldCount> inputTexts_{}; // each input's text as its change handler last saw it
    std::optional<WindowControls> controls_;
    std::optional<FormHandlers> handlers_;
};

} // namespace tarvel::win
