#pragma once

#include <QColor>
#include <QGroupBox>

namespace tarvel::ui {

// A group frame whose caption may have a colour of its own. The colour goes into the frame's own
// painting only, so the frames and labels inside it keep their standard colours.
class CaptionFrame : public QGroupBox {
public:
    explicit CaptionFrame(const QString &caption, QWidget *parent = nullptr);

    void setCaptionColour(const QColor &colour);
    QColor captionColour() const { return captionColour_; }
    // Where the style draws the caption, in the frame's coordinates.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor captionColour_; // invalid: the style's own
};

} // namespace tarvel::ui
