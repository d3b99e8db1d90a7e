#include "ui/CaptionFrame.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace tarvel::ui {

CaptionFrame::CaptionFrame(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}

void CaptionFrame::setCaptionColour(const QColor &colour)
{
    captionColour_ = colour;
    update();
}

QRect CaptionFrame::captionRect() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
}

void CaptionFrame::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (captionColour_.isValid()) {
        // Styles differ in which of the two they draw the caption with.
        option.textColor = captionColour_;
        option.palette.setColor(QPalette::WindowText, captionColour_);
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

} // namespace tarvel::ui
