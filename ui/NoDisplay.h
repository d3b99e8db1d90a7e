#pragma once

#include <QString>
#include <QtGlobal>

namespace tarvel::ui {

// What the program says when Qt finds no display to open its window on: the displays the environment
// names (DISPLAY for X, WAYLAND_DISPLAY for Wayland; empty where unset) do not answer, or it names none.
QString NoDisplayMessage(const QString &x11Display, const QString &waylandDisplay);

// Qt ends a program that finds no display with an abort and the advice to reinstall it. While one of
// these lives (around the QApplication's construction), a fatal message from Qt is taken for what it
// is there: the program writes NoDisplayMessage to standard error, then what Qt said before it, and ends
// with status 1. Qt's other messages meanwhile are held back and passed on afterwards.
class NoDisplayReport {
public:
    NoDisplayReport();
    ~NoDisplayReport();
    NoDisplayReport(const NoDisplayReport &) = delete;
    NoDisplayReport &operator=(const NoDisplayReport &) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace tarvel::ui
