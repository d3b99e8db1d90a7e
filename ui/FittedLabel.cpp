#include "ui/FittedLabel.h"

#include <QPainter>

#include <algorithm>

namespace tarvel::ui {

int FittedLabel::baseline() const
{
    const QFontMetrics metrics(font());
    const int inkBelowBaseline = metrics.tightBoundingRect(text()).bottom() + 1;
    return std::min(metrics.ascent(), height() - inkBelowBaseline);
}

bool FittedLabel::raised() const
{
    const QFontMetrics metrics(font());
    return baseline() < metrics.ascent() && metrics.horizontalAdvance(text()) <= width();
}

void FittedLabel::paintEvent(QPaintEvent *event)
{
    if (!raised()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    int x = 0;
    if (alignment() & Qt::AlignRight)
        x = width() - textWidth;
    else if (alignment() & Qt::AlignHCenter)
        x = (width() - textWidth) / 2;
    painter.drawText(QPoint(x, baseline()), text());
}

} // namespace tarvel::ui
