#pragma once

#include <QLabel>

namespace tarvel::ui {

// A label that keeps a one-line caption whole when the face's line is taller than the label: the text
// is raised until what it draws below the baseline (the tail of the comma in "1,") fits inside.
// Anything else paints as a QLabel does.
class FittedLabel : public QLabel {
public:
    using QLabel::QLabel;

    // The baseline the caption is drawn on, from the label's top.
    int baseline() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool raised() const;
};

} // namespace tarvel::ui
