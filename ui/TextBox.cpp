#include "ui/TextBox.h"

#include <QPaintEvent>
#include <QPainter>

namespace tarvel::ui {

TextBox::TextBox(QWidget *parent) : QLineEdit(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TextBox::paintEvent(QPaintEvent *event)
{
    if (const QWidget *beneath = parentWidget()) {
        QPainter painter(this);
        painter.fillRect(event->rect(), beneath->palette().color(beneath->backgroundRole()));
    }
    QLineEdit::paintEvent(event);
}

} // namespace tarvel::ui
