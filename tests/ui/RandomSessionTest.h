/*
 * Declares one Qt Test case, run once per data row.
 */
#pragma once

#include <QObject>

class RandomSessionTest : public QObject {
    Q_OBJECT

private slots:
    void session_data();
    void session();
};
