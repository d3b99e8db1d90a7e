#pragma once

#include <QObject>

class FailureTest : public QObject {
    Q_OBJECT

private slots:
    void windowLetsTheLoadErrorOut();
    void programReportsALoadErrorAndExitsWithOne();
    void programExitsWithZeroWhenTheWindowCloses();
    void arithmeticFaultInAHandlerIsReportedOnceAndEndsTheProgram();
};
