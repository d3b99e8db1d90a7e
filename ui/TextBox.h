#pragma once

#include <QLineEdit>

namespace tarvel::ui {

// A text box that paints all of its own rectangle, its corners in the colour of the frame beneath.
// Being opaque, a box whose figure changes repaints alone, without the frames under it: that is most
// of what a keystroke costs.
class TextBox : public QLineEdit {
public:
    // `keypadPoint`: the number pad's decimal key types the point, which numbers are typed with, whatever
    // the layout gives for it (the Russian one a comma, which would end the number); TakesKeypadPoint.
    explicit TextBox(bool keypadPoint, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool keypadPoint_;
};

} // namespace tarvel::ui
