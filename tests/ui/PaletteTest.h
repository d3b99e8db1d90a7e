/*
 * Declares two Qt Test cases that compare drawn windows with reference pictures.
 */
#pragma once

#include <QObject>

class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void lightWindowIsAsItWas();
    void followsAPaletteChangedWhileRunning();
};
