#pragma once

// FormControls over the window's controls: the text boxes' texts, Label1 and Label3, focus and selection;
// a run-time error goes to the window's report, which ends the program.

#include "core/form/FormControls.h"

#include <windows.h>

#include <array>
#include <functional>
#include <string_view>

namespace tarvel::win {

class WindowControls final : public FormControls {
public:
    WindowControls(const std::array<HWND, FieldCount> &boxes, HWND label1, HWND label3,
                   std::function<void(std::string_view)> report);

    std::string Text(Field field) const override;
    void SetText(Field field, std::string_view text) override;
    void ShowLabel1(bool shown) override;
    void ShowLabel3(bool shown) override;
    void FocusField(Field field) override;
    void SelectText(Field field, int start, int length) override;
    void ReportRunTimeError(std::string_view message) override { report_(message); }

private:
    HWND Box(Field field) const { return boxes_[static_cast<std::size_t>(field)]; }

    std::array<HWND, FieldCount> boxes_;
    HWND label1_;
    HWND label3_;
    std::function<void(std::string_view)> report_;
};

} // namespace tarvel::win
