#pragma once

// A real FormTarvel built in a throw-away working directory with fixture tables, and a watch over
// modal message boxes, which a test must never leave open.

#include "tests/support/TableFixture.h"
#include "ui/FormTarvel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace tarvel::test {

class WindowInFolder {
public:
    explicit WindowInFolder(const ReferenceTables &tables = SimpleTables());
    ~WindowInFolder();
    WindowInFolder(const WindowInFolder &) = delete;
    WindowInFolder &operator=(const WindowInFolder &) = delete;

    ui::FormTarvel &window() { return *window_; }
    QLineEdit *box(const char *name) const;
    QLabel *label(const char *name) const;
    QPushButton *button() const;
    // Shows the window and waits until it is active, with the focus where the window put it.
    bool showActive();

private:
    TableFolder folder_;
    std::unique_ptr<ui::FormTarvel> window_;
};

// Closes every modal message box that opens while it lives, keeping what each said.
class ModalWatch {
public:
    ModalWatch();
    const QStringList &seen() const { return seen_; }

private:
    QTimer timer_;
    QStringList seen_;
};

// The user's decimal separator in place of every point of `text`.
QString Localised(QString text);

} // namespace tarvel::test
