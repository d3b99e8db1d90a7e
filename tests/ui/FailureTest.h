/*
 * Qt Test runs these private slots as cases, and tablesFolderHint takes its rows from its _data
 * slot.
 */
#pragma once

#include <QObject>

class FailureTest : public QObject {
    Q_OBJECT

private slots:
    void windowLetsTheLoadErrorOut();
    void programReportsALoadErrorAndExitsWithOne();
    void tablesFolderHint_data();
    void tablesFolderHint();
    void programExitsWithZeroWhenTheWindowCloses();
    void arithmeticFaultInAHandlerIsReportedOnceAndEndsTheProgram();
};
