#pragma once

#include <QObject>

class EventsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void localeIsTheOneAskedFor();
    void typingRecomputes_data();
    void typingRecomputes();
    void pastingStopsAtTheLimit_data();
    void pastingStopsAtTheLimit();
    void readingLimit();
    void targetLimit();
    void emptiedInputIsAccepted();
    void lastRangeCheckedEditDecidesTheErrorLabel();
    void volumeEditsLeaveTheErrorLabelAlone();
    void enterCyclesByFocusStep();
    void enterGoesByStepNotByFocus();
    void enterSelectsTheField();
    void returnAndKeypadEnterClickOncePerPress();
    void escapeDoesNothing();
    void resultFieldsTakeTypingButStartNothing();
    void readOnlyResultsRefuseTyping();

private:
    class ModalGuard;
    ModalGuard *guard_ = nullptr;
};
