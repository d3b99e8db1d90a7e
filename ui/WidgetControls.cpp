/*
 * Carries the form rules' reads and writes to the Qt widgets, which it points to but does not own.
 * Text crosses as UTF-8 in both directions, and writes that would change nothing are skipped.
 */
#include "ui/WidgetControls.h"

#include "ui/ErrorReport.h"

#include <QLabel>
#include <QLineEdit>

namespace tarvel::ui {
namespace {

void ShowLabel(QLabel *label, bool shown)
{
    // isVisibleTo gives the label's state even before the window is shown, when isVisible would be
    // false for every label.
    if (label->isVisibleTo(label->parentWidget()) != shown)
        label->setVisible(shown);
}

} // namespace

WidgetControls::WidgetControls(const std::array<QLineEdit *, FieldCount> &boxes, QLabel *label1, QLabel *label3)
    : boxes_(boxes), label1_(label1), label3_(label3)
{
}

std::string WidgetControls::Text(Field field) const { return Box(field)->text().toStdString(); }

void WidgetControls::SetText(Field field, std::string_view text)
{
    QLineEdit *box = Box(field);
    const QString newText = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Setting an input box emits textChanged, which, once connected, runs FormTarvel::FieldChange
    // before setText returns.
    if (box->text() == newText)
        return;
    box->setText(newText);
    box->setCursorPosition(0); // a figure wider than its box shows its leading digits
}

void WidgetControls::ShowLabel1(bool shown) { ShowLabel(label1_, shown); }
void WidgetControls::ShowLabel3(bool shown) { ShowLabel(label3_, shown); }

void WidgetControls::FocusField(Field field) { Box(field)->setFocus(); }

void WidgetControls::SelectText(Field field, int start, int length) { Box(field)->setSelection(start, length); }

void WidgetControls::ReportRunTimeError(std::string_view message)
{
    // The ui:: is needed: the bare name would find this member function instead.
    ui::ReportRunTimeError(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())),
                           label3_->window());
}

} // namespace tarvel::ui
