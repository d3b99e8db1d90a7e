#pragma once

#include "core/form/FormControls.h"

#include <array>

class QLabel;
class QLineEdit;

namespace tarvel::ui {

// FormControls over the window's text boxes and its labels Label1 and Label3; a run-time error goes to
// ReportRunTimeError (ErrorReport.h) over the window, which ends the program.
class WidgetControls final : public FormControls {
public:
    WidgetControls(const std::array<QLineEdit *, FieldCount> &boxes, QLabel *label1, QLabel *label3);

    std::string Text(Field field) const override;
    // A box whose text would not change is left alone: no repaint, no change notification.
    void SetText(Field field, std::string_view text) override;
    void ShowLabel1(bool shown) override;
    void ShowLabel3(bool shown) override;
    void FocusField(Field field) override;
    // QLineEdit ends a selection longer than the text at its end, and leaves the caret at 0 when empty.
    void SelectText(Field field, int start, int length) override;
    void ReportRunTimeError(std::string_view message) override;

private:
    QLineEdit *Box(Field field) const { return boxes_[static_cast<std::size_t>(field)]; }

    std::array<QLineEdit *, FieldCount> boxes_;
    QLabel *label1_;
    QLabel *label3_;
};

} // namespace tarvel::ui
