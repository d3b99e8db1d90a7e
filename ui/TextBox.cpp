/*
 * A line edit that fills its own background and rewrites the keypad's comma as a point before
 * QLineEdit handles the key.
 */
#include "ui/TextBox.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

namespace tarvel::ui {

TextBox::TextBox(bool keypadPoint, QWidget *parent) : QLineEdit(parent), keypadPoint_(keypadPoint)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TextBox::paintEvent(QPaintEvent *event)
{
    // An opaque widget gets nothing painted beneath it, so whatever the style leaves uncovered,
    // such as rounded corners, must be filled first.
    if (const QWidget *beneath = parentWidget()) {
        QPainter painter(this);
        painter.fillRect(event->rect(), beneath->palette().color(beneath->backgroundRole()));
    }
    QLineEdit::paintEvent(event);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    if (keypadPoint_ && event->modifiers().testFlag(Qt::KeypadModifier) &&
        (event->key() == Qt::Key_Comma || event->text() == QStringLiteral(","))) {
        QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."), event->isAutoRepeat(),
                        static_cast<quint16>(event->count()));
        QLineEdit::keyPressEvent(&point);
        // The verdict is copied back because Qt looks at the original event to decide whether the
        // parent gets the key.
        event->setAccepted(point.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace tarvel::ui
