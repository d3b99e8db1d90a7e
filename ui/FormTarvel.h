#pragma once

// The program's only window, a thin adapter over the rules of FormHandlers. How a keystroke becomes
// a result:
//
//   user edits Text1 / Text2 / Text6  ->  QLineEdit::textChanged  ->  FieldChange(field) here
//     -> FormHandlers::FieldChange(field) in the core: the range check, Label3 and the "~~~~~" marks,
//        then Recalculate, which reads and writes the boxes and Label1 through WidgetControls.
//
//   Enter anywhere -> the hidden default button Command1 -> FormHandlers::Command1Click: focus and
//   selection by FocusStep, then Recalculate.
//
// The constructor runs the load handler (FormHandlers::Load), which lets RunTimeError out when the
// tables cannot be loaded. A run-time error in a handler is reported by ReportRunTimeError and ends
// the program.

#include "core/form/FormHandlers.h"
#include "ui/WidgetControls.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvel::ui {

// The picture in a glass cylinder, 142 x 142: the window's icon and the program's.
QIcon ProgramIcon();

class FormTarvel : public QWidget {
    Q_OBJECT

public:
    explicit FormTarvel(QWidget *parent = nullptr);

    // Which input field the next Enter moves to: 0 Text1, 1 Text6, 2 Text2.
    std::int16_t focusStep() const { return handlers_->FocusStep(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildControls();
    void ConnectHandlers();

    // The handlers.
    void FieldChange(Field field);
    void Command1Click();

    // Runs a handler of the core; a run-time error is reported once, and the core then takes no more.
    void Guarded(const std::function<void(FormHandlers &)> &handler);

    QLineEdit *Box(Field field) const { return boxes_[static_cast<std::size_t>(field)]; }

    std::array<QLineEdit *, FieldCount> boxes_{};
    QLabel *label1_ = nullptr;
    QLabel *label3_ = nullptr;
    QPushButton *command1_ = nullptr;
    std::optional<WidgetControls> controls_;
    std::optional<FormHandlers> handlers_;
};

} // namespace tarvel::ui
