/*
 * Lets the calculator read and write the window's boxes as UTF-8 text and switch Label1, through
 * widget pointers it does not own.
 */
#include "ui/WidgetFieldTexts.h"

#include <QLabel>
#include <QLineEdit>

namespace tarvel::ui {

WidgetFieldTexts::WidgetFieldTexts(const std::array<QLineEdit *, FieldCount> &boxes, QLabel *label1)
    : boxes_(boxes), label1_(label1)
{
}

std::string WidgetFieldTexts::Text(Field field) const
{
    return boxes_[static_cast<std::size_t>(field)]->text().toStdString();
}

void WidgetFieldTexts::SetText(Field field, std::string_view text)
{
    QLineEdit *box = boxes_[static_cast<std::size_t>(field)];
    const QString newText = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Compared as QString, after decoding, so equal text leaves the caret and selection alone too.
    if (box->text() == newText)
        return;
    box->setText(newText);
    box->setCursorPosition(0); // a figure wider than its box shows its leading digits
}

void WidgetFieldTexts::ShowLabel1(bool shown)
{
    // Asked relative to the parent, so the answer holds while the window is still hidden.
    if (label1_->isVisibleTo(label1_->parentWidget()) != shown)
        label1_->setVisible(shown);
}

} // namespace tarvel::ui
