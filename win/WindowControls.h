#pragma once

// FormControls over the window's controls: the text boxes' texts, Label1 and Label3, focus and selection.

#include "core/form/FormControls.h"

#include <windows.h>

#include <array>

namespace tarvel::win {

class WindowControls final : public FormControls {
public:
    WindowControls(const std::array<HWND, FieldCount> &boxes, HWND label1, HWND label3);

    std::string Text(Field field) const override;
    void SetText(Field field, std::string_view text) override;
    void ShowLabel1(bool shown) override;
    void ShowLabel3(bool shown) override;
    void FocusField(Field field) override;
    void SelectText(Field field, int start, int length) override;

private:
    HWND Box(Field field) const { return boxes_[static_cast<std::size_t>(field)]; }

    std::array<HWND, FieldCount> boxes_;
    HWND label1_;
    HWND label3_;
};

} // namespace tarvel::win
