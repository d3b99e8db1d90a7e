/*
 * Declares the test object whose private slots Qt Test runs in turn, each between init and
 * cleanup; a slot ending in _data fills the table of rows for the slot it is named after.
 */
#pragma once

#include <QObject>

#include <memory>

namespace tarvel::test {
class ModalWatch;
}

class EventsTest : public QObject {
    Q_OBJECT

public:
    EventsTest();
    ~EventsTest() override;

private slots:
    void init();
    void cleanup();

    void localeIsTheOneAskedFor();
    void typingRecomputes_data();
    void typingRecomputes();
    void pastingStopsAtTheLimit_data();
    void pastingStopsAtTheLimit();
    void keypadDecimalKeyTypesThePoint();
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
    /* Lives for one test or data row: init makes it, cleanup reads what it saw and drops it. */
    std::unique_ptr<tarvel::test::ModalWatch> guard_;
};
