/*
 * Builds the window with its fixture tables and answers message boxes for the tests. The tables
 * are written before the window is constructed, and the working directory is theirs only during
 * that construction.
 */
#include "WindowHarness.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTest>

#include <filesystem>

namespace tarvel::test {

WindowInFolder::WindowInFolder(const ReferenceTables &tables)
{
    folder_.WriteAll(tables);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Root());
    try {
        window_ = std::make_unique<ui::FormTarvel>();
    } catch (...) {
        // The directory is process-wide: left unrestored, it would carry over into whatever runs
        // after a failed construction.
        std::filesystem::current_path(previous);
        throw;
    }
    std::filesystem::current_path(previous);
}

WindowInFolder::~WindowInFolder() = default;

QLineEdit *WindowInFolder::box(const char *name) const { return window_->findChild<QLineEdit *>(name); }
QLabel *WindowInFolder::label(const char *name) const { return window_->findChild<QLabel *>(name); }
QPushButton *WindowInFolder::button() const { return window_->findChild<QPushButton *>("Command1"); }

bool WindowInFolder::showActive()
{
    window_->show();
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get());
}

ModalWatch::ModalWatch()
{
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // The timer fires inside the box's own event loop, while the code that opened it is still
        // blocked; each tick closes at most one box.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen_ << box->windowTitle() + "\n" + box->text();
            box->done(QMessageBox::Ok);
        }
    });
    timer_.start();
}

QString Localised(QString text) { return text.replace('.', QLocale::system().decimalPoint()); }

} // namespace tarvel::test
