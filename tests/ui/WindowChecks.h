#pragma once

// What a user would see wrong with the window as it is laid out and drawn: captions and figures cut
// off, texts that cannot be read against what lies behind them. Shared by the offscreen tests and those
// on a real desktop.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>

class QWidget;

namespace tarvel::test {

// Every caption, label text and widest figure of a box that would not be whole at the window's present
// layout and fonts, each as "Name: what".
QStringList CutOff(const QWidget &window);

// A text as drawn in `area` of a picture: the commonest colour there (what the text lies on), the pixel
// that stands out from it most (the text's own colour, where its strokes are wider than their
// antialiasing) and the bounds of every pixel that differs from the background at all (by more than 1.05:1).
struct Ink {
    QColor background;
    QColor ink;
    QRect bounds; // empty when nothing is drawn
    double contrast() const;
};
Ink InkIn(const QImage &image, const QRect &area);

// The places of the window's texts, in window coordinates, each with its control's name: the frames'
// captions, the labels shown and the inside of every text box.
struct TextPlace {
    QString name;
    QRect area;
    bool large; // the large font: 3:1 is enough
};
QList<TextPlace> TextPlaces(QWidget &window);

// An area of the window in a picture of it taken at another scale (the screen's pixels), rounded inwards
// and a pixel in from each side, so that it holds nothing of the borders around it.
QRect InPicture(const QRect &area, const QImage &picture, const QWidget &window);

// Every text of the window whose ink in the picture stands out from what lies behind it by less than
// its font needs, each as "Name: 2.1:1, #ff0000 on #323232".
QStringList Unreadable(QWidget &window, const QImage &picture);

} // namespace tarvel::test
