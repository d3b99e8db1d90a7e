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
// tables cannot be loaded. A run-time error in a handler comes back from the core through
// WidgetControls::ReportRunTimeError (ErrorReport.h), which ends the program.
//
// The window is laid out from the control table at its screen's scale, or smaller where it would not fit
// the screen's work area (core/form/WindowFit.h): again when the platform makes its frame known, and when
// the window goes to another screen. Under a dark palette the fixed red and blue take their dark-scheme
// forms (core/form/DarkScheme.h); under a light one they are the table's.

#include "core/form/ControlTable.h"
#include "core/form/FormHandlers.h"
#include "core/form/WindowFit.h"
#include "ui/WidgetControls.h"

#include <QIcon>
#include <QWidget>

#include <QMetaObject>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScreen;

namespace tarvel::ui {

// The picture in a glass cylinder, 142 x 142: the window's icon and the program's.
QIcon ProgramIcon();

class FormTarvel : public QWidget {
    Q_OBJECT

public:
    explicit FormTarvel(QWidget *parent = nullptr);

    // Which input field the next Enter moves to: 0 Text1, 1 Text6, 2 Text2.
    std::int16_t focusStep() const { return handlers_->FocusStep(); }

    // The resolution the controls and fonts are laid out at, and the screen's (both in dots per inch of
    // the screen's own pixels): the same unless the window was made smaller to fit.
    int layoutDpi() const { return layoutDpi_; }
    int screenDpi() const { return screenDpi_; }
    // Empty where the window fits its screen's work area; otherwise, for the user, how much room not even
    // the smallest layout found there.
    QString tooSmallAScreen() const { return tooSmall_; }

    // Places and sizes every control and font for layoutDpi on a screen of screenDpi, and the window's
    // client area with them.
    void LayOut(int layoutDpi, int screenDpi);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void BuildControls();
    void ConnectHandlers();

    // Lays the window out for `screen`, with the frame the platform has made known so far; on opening,
    // or where the window no longer lies inside the work area, it is centred there (a Wayland compositor
    // places it itself).
    void FitTo(const QScreen *screen, bool centre);
    // The table's red and blue, or their dark-scheme forms against what they lie on.
    void ApplyColours();

    // The handlers.
    void FieldChange(Field field);
    void Command1Click();

    QLineEdit *Box(Field field) const { return boxes_[static_cast<std::size_t>(field)]; }

    struct Placed {
        QWidget *widget;
        const Control *control;
    };
    std::vector<Placed> placed_;
    int layoutDpi_ = LayoutDpi;
    int screenDpi_ = LayoutDpi;
    QString tooSmall_;
    bool framed_ = false; // fitted again with the window manager's frame
    QMetaObject::Connection screenWatch_;

    std::array<QLineEdit *, FieldCount> boxes_{};
    QLabel *label1_ = nullptr;
    QLabel *label3_ = nullptr;
    QPushButton *command1_ = nullptr;
    std::optional<WidgetControls> controls_;
    std::optional<FormHandlers> handlers_;
};

} // namespace tarvel::ui
