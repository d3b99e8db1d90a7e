#pragma once

// The program's only window. How a keystroke becomes a result:
//
//   user edits Text1 / Text2 / Text6  ->  its change handler
//     -> range check (Text1 <= 444, Text6 <= 84): out of range shows Label3 and marks the dependent
//        results "~~~~~"; otherwise hides Label3 and
//     -> Recalculate(fields, tables): the core reads the inputs through WidgetFieldTexts, runs its three
//        sections and writes the result boxes and Label1 back the same way.
//
//   Enter anywhere -> the hidden default button Command1 -> focus to Text1, Text6, Text2 in turn by
//   FocusStep, that field's text selected, and Recalculate.
//
// The constructor is the load handler: FocusStep = 0, the tables from txt/ under the working directory,
// SelectReadingText. It lets RunTimeError out when the tables cannot be loaded. A run-time error in a
// handler is reported by ReportRunTimeError and ends the program.

#include "core/calculator/FieldTexts.h"
#include "core/tables/ReferenceTables.h"
#include "ui/WidgetFieldTexts.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvel::ui {

inline constexpr const char *WindowCaption = "ТАРВЕЛЬ_1.2";
inline constexpr const char *OutOfRangeMark = "~~~~~";

// The picture in a glass cylinder, 142 x 142: the window's icon and the program's.
QIcon ProgramIcon();

class FormTarvel : public QWidget {
    Q_OBJECT

public:
    explicit FormTarvel(QWidget *parent = nullptr);

    // Which input field the next Enter moves to: 0 Text1, 1 Text6, 2 Text2.
    std::int16_t focusStep() const { return FocusStep; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildControls();
    void ConnectHandlers();

    // The handlers.
    void Text1Change();
    void Text2Change();
    void Text6Change();
    void Command1Click();

    void SelectReadingText();
    void SelectVolumeText();
    void SelectTargetText();
    void Recalculate();
    void LoadReferenceTables();

    // Runs a handler; a run-time error is reported once and the window takes no further input.
    void Guarded(const std::function<void()> &handler);

    QLineEdit *Box(Field field) const { return boxes_[static_cast<std::size_t>(field)]; }

    std::array<QLineEdit *, FieldCount> boxes_{};
    QLabel *label1_ = nullptr;
    QLabel *label3_ = nullptr;
    QPushButton *command1_ = nullptr;
    std::optional<WidgetFieldTexts> fields_;

    ReferenceTables tables_;
    std::string decimalSeparator_;
    std::int16_t FocusStep = 0;
    bool failed_ = false;
};

} // namespace tarvel::ui
