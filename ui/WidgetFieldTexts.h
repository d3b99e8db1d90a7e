#pragma once

#include "core/calculator/FieldTexts.h"

#include <array>

class QLabel;
class QLineEdit;

namespace tarvel::ui {

// FieldTexts over the window's text boxes and its warning label Label1.
class WidgetFieldTexts final : public FieldTexts {
public:
    WidgetFieldTexts(const std::array<QLineEdit *, FieldCount> &boxes, QLabel *label1);

    std::string Text(Field field) const override;
    // A box whose text would not change is left alone: no repaint, no change notification.
    void SetText(Field field, std::string_view text) override;
    void ShowLabel1(bool shown) override;

private:
    std::array<QLineEdit *, FieldCount> boxes_;
    QLabel *label1_;
};

} // namespace tarvel::ui
