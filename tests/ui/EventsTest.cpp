// What the window does with real key and mouse events: recalculation, the range checks with their
// marks, the Enter cycle, and keys that must do nothing.

#include "EventsTest.h"

#include "WindowHarness.h"

#include <QClipboard>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using tarvel::test::Localised;
using tarvel::test::ModalWatch;
using tarvel::test::WindowInFolder;

EventsTest::EventsTest() = default;
EventsTest::~EventsTest() = default;

// No test here expects a message box: any that opens is closed and fails the test.
void EventsTest::init() { guard_ = std::make_unique<ModalWatch>(); }

// Qt Test runs this after every test function and every data row, so a message box is charged to
// the row that raised it.
void EventsTest::cleanup()
{
    const QStringList seen = guard_->seen();
    // The watch goes before the check: QVERIFY2 returns at once on failure, and a watch left
    // behind would still be alive while the next init builds its own.
    guard_.reset();
    QVERIFY2(seen.isEmpty(), qPrintable("unexpected message box: " + seen.join("; ")));
}

namespace {

// The first key replaces the old text, and every key is an edit of its own: typing "445" also
// passes through "4" and "44", and each of these is recomputed and range-checked on the way.
// Moving the focus this way leaves the window's Enter step as it was.
void Type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

void EventsTest::localeIsTheOneAskedFor()
{
    const QString expected = qEnvironmentVariable("TARVEL_SEPARATOR");
    // The other tests take their expected figures through Localised, so they hold under any
    // separator; this one catches a run that asked for a locale and did not get it.
    if (expected.isEmpty())
        QSKIP("run without TARVEL_SEPARATOR: any locale will do");
    QCOMPARE(QLocale::system().decimalPoint(), expected);
}

// The fixture tables: s = 200 g/l and w = 834 ml/l at 16.6 %; a reading R matches every index <= 2R.
void EventsTest::typingRecomputes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected"); // "Name=text", with points for the user's separator

    // Sugar is 200 * 100 / 1000 = 20 and water 834 * 100 / 1000 = 83.4; Text14 is three times the
    // volume.
    QTest::newRow("wash") << "Text2"
                          << "100" << QStringList{"Text7=20", "Text13=83.4", "Text14=300", "Text15=10.4", "Text12=16"};
    QTest::newRow("fractional volume") << "Text2"
                                       << "12.5" << QStringList{"Text7=2.5", "Text14=37.5"};
    // The number is read up to the comma, so the volume is 12: 200 * 12 / 1000 = 2.4 and 3 * 12 =
    // 36.
    QTest::newRow("comma ends the volume") << "Text2"
                                           << "12,5" << QStringList{"Text7=2.4", "Text14=36"};
    // The last matching index counts: 2 * 80 = 160, shown as 16 %, with vessah[160] = 194 and
    // voda[160] = 840.
    QTest::newRow("reading") << "Text1"
                             << "080" << QStringList{"Text3=16", "Text8=194", "Text10=840", "Text5=10.2"};
    // Index 200 gives 20 %, and the forecast of 12.8 is the one in these rows that brings up
    // Label1.
    QTest::newRow("reading above 12 %") << "Text1"
                                        << "100" << QStringList{"Text3=20", "Text5=12.8"};
    QTest::newRow("target") << "Text6"
                            << "20" << QStringList{"Text11=0"}; // no volume yet
}

void EventsTest::typingRecomputes()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    // A new window for each row, so no figure or label is carried over from the row before.
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    Type(harness.box(qPrintable(field)), typed);
    for (const QString &pair : expected) {
        // The text before the first "=" names the box; what follows is the figure it must show.
        const QString name = pair.section('=', 0, 0);
        QCOMPARE(harness.box(qPrintable(name))->text(), Localised(pair.section('=', 1)));
    }
    // Label1 warns of a forecast above 12: 12.8 for the reading 100, against 10.2 for 080. In the
    // rows without a reading it must stay hidden.
    QCOMPARE(harness.label("Label1")->isVisible(), typed == "100" && field == "Text1");
}

void EventsTest::pastingStopsAtTheLimit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kept");
    QTest::newRow("volume") << "Text2"
                            << "1234";
    QTest::newRow("reading") << "Text1"
                             << "123";
    QTest::newRow("target") << "Text6"
                            << "12";
    QTest::newRow("result") << "Text11"
                            << "123456789";
}

// A paste longer than the box allows is cut to its first characters, not refused: four for Text2,
// three for Text1, two for Text6. Text11 has no such short limit and takes all nine.
void EventsTest::pastingStopsAtTheLimit()
{
    QFETCH(QString, field);
    QFETCH(QString, kept);
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    QApplication::clipboard()->setText("123456789");
    QLineEdit *box = harness.box(qPrintable(field));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), kept);
    // A full input drops one more key, while Text11 grows to ten characters.
    QTest::keyClicks(box, "9");
    QCOMPARE(box->text(), field == "Text11" ? kept + "9" : kept);
}

// The Russian layout gives the number pad's decimal key as a comma: the inputs take it as the point (the
// main keyboard's comma stays a comma, which ends the number: typingRecomputes). A result that takes
// typing gets what the layout gives, as in the Windows window and the page.
void EventsTest::keypadDecimalKeyTypesThePoint()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    QLineEdit *topUp = harness.box("Text11");
    QVERIFY(!topUp->isReadOnly());
    topUp->setFocus();
    QTest::keyClick(topUp, Qt::Key_1);
    // The key pad modifier alone tells this comma from the main keyboard's.
    QTest::keyClick(topUp, Qt::Key_Comma, Qt::KeypadModifier);
    QCOMPARE(topUp->text(), QString("1,"));
    for (const char *name : {"Text2", "Text1", "Text6"}) {
        QLineEdit *box = harness.box(name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_1);
        QTest::keyClick(box, Qt::Key_Comma, Qt::KeypadModifier);
        QCOMPARE(box->text(), QString("1."));
    }
    QLineEdit *volume = harness.box("Text2");
    volume->setFocus();
    // The loop above left "1." in this box; without the selection the new digits would be added to
    // it.
    volume->selectAll();
    QTest::keyClicks(volume, "12");
    QTest::keyClick(volume, Qt::Key_Comma, Qt::KeypadModifier);
    QTest::keyClick(volume, Qt::Key_5);
    QCOMPARE(volume->text(), QString("12.5"));
    QCOMPARE(harness.box("Text7")->text(), Localised("2.5")); // as the typed "12.5"
}

void EventsTest::readingLimit()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    Type(harness.box("Text2"), "10");
    Type(harness.box("Text6"), "20");
    // By the fixture's rule 444 would match up to index 888, but Text3 shows 84, so the lookup
    // stops at index 840. It gives the same 84 for 445, which means the limit comes from the range
    // check and not from the table.
    Type(harness.box("Text1"), "444");
    QVERIFY(!harness.label("Label3")->isVisible());
    QCOMPARE(harness.box("Text3")->text(), QString("84"));
    QVERIFY(harness.label("Label1")->isVisible());
    const QString forecast = harness.box("Text5")->text();
    const QString topUp = harness.box("Text11")->text();
    const QString sugar = harness.box("Text7")->text();

    // Only the last digit is selected. Deleting it first would leave "44", a valid reading, and
    // its recalculation would change the forecast and top-up compared below.
    harness.box("Text1")->setSelection(2, 1);
    QTest::keyClick(harness.box("Text1"), Qt::Key_5); // "444" becomes "445" in one edit
    QCOMPARE(harness.box("Text1")->text(), QString("445"));
    QVERIFY(harness.label("Label3")->isVisible());
    for (const char *marked : {"Text3", "Text8", "Text10", "Text16"})
        QCOMPARE(harness.box(marked)->text(), QString("~~~~~"));
    // A refused reading marks its own four results and stops there: the forecast, the top-up, the
    // sugar and Label1 keep what 444 gave them.
    QCOMPARE(harness.box("Text5")->text(), forecast);
    QCOMPARE(harness.box("Text11")->text(), topUp);
    QCOMPARE(harness.box("Text7")->text(), sugar);
    QVERIFY(harness.label("Label1")->isVisible());

    // Enter recomputes whatever Label3 says: the lookup runs for 445 and writes over the marks.
    QTest::keyClick(harness.box("Text1"), Qt::Key_Return);
    QCOMPARE(harness.box("Text3")->text(), QString("84"));
    // The label belongs to the range check of an edit, which Enter does not run, so it stays up
    // beside the fresh figures.
    QVERIFY(harness.label("Label3")->isVisible());
}

void EventsTest::targetLimit()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    Type(harness.box("Text2"), "10");
    Type(harness.box("Text1"), "080");
    Type(harness.box("Text6"), "84");
    QVERIFY(!harness.label("Label3")->isVisible());
    QCOMPARE(harness.box("Text11")->text(), Localised("6.8")); // (874 - 194) * 10 / 1000
    // The "8" on the way is within the range; the second key makes it 85, the first value refused.
    Type(harness.box("Text6"), "85");
    QVERIFY(harness.label("Label3")->isVisible());
    QCOMPARE(harness.box("Text11")->text(), QString("~~~~~"));
    // A refused target marks Text11 but leaves the reading's figures: 194 is still vessah[160].
    QCOMPARE(harness.box("Text8")->text(), QString("194"));
}

void EventsTest::emptiedInputIsAccepted()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    Type(harness.box("Text1"), "500");
    QVERIFY(harness.label("Label3")->isVisible());
    // The caret stands behind the typed text, so one Backspace makes 500 into 50, which matches up
    // to index 100: 10 %.
    QTest::keyClick(harness.box("Text1"), Qt::Key_Backspace); // "50"
    QVERIFY(!harness.label("Label3")->isVisible());
    QCOMPARE(harness.box("Text3")->text(), QString("10"));
    Type(harness.box("Text6"), "99");
    QVERIFY(harness.label("Label3")->isVisible());
    // One key replaces the selected "99" and leaves no number in the box, which counts as within
    // the range.
    Type(harness.box("Text6"), "x");
    QVERIFY(!harness.label("Label3")->isVisible());
}

void EventsTest::lastRangeCheckedEditDecidesTheErrorLabel()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    Type(harness.box("Text1"), "999");
    QVERIFY(harness.label("Label3")->isVisible());
    // The check looks at the edited field alone and sets the label either way, so a good target
    // hides what the reading put up.
    Type(harness.box("Text6"), "20");
    QVERIFY(!harness.label("Label3")->isVisible()); // although Text1 still holds 999
}

void EventsTest::volumeEditsLeaveTheErrorLabelAlone()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    Type(harness.box("Text6"), "90");
    QVERIFY(harness.label("Label3")->isVisible());
    // The volume has no range check, so this edit neither raises nor clears the label, even with
    // 90 still in Text6.
    Type(harness.box("Text2"), "10");
    QVERIFY(harness.label("Label3")->isVisible());
    QCOMPARE(harness.box("Text7")->text(), QString("2")); // and it recomputed
}

void EventsTest::enterCyclesByFocusStep()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    QCOMPARE(QApplication::focusWidget(), harness.box("Text2"));
    QStringList visited;
    for (int press = 0; press < 4; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited << QApplication::focusWidget()->objectName();
    }
    // Step 0 leads to Text1, 1 to Text6 and 2 to Text2, then round again. Four presses run the
    // step 0, 1, 2, 0 and leave it at 1.
    QCOMPARE(visited, QStringList({"Text1", "Text6", "Text2", "Text1"}));
    QCOMPARE(harness.window().focusStep(), std::int16_t{1});
}

void EventsTest::enterGoesByStepNotByFocus()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    QLineEdit *target = harness.box("Text6");
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    QCOMPARE(QApplication::focusWidget(), target);
    // The click moved the focus but the step is still 0, so Enter goes to Text1 and not on from
    // Text6.
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), harness.box("Text1"));
    QTest::keyClick(harness.box("Text1"), Qt::Key_Tab); // Tab moves the focus, not the step
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), target);
}

void EventsTest::enterSelectsTheField()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    QLineEdit *reading = harness.box("Text1");
    Type(reading, "68");
    // With nothing selected beforehand, the selection found below can only be Enter's work.
    reading->deselect();
    harness.box("Text2")->setFocus();
    QTest::keyClick(harness.box("Text2"), Qt::Key_Return); // step 0: to Text1, already holding "68"
    QCOMPARE(QApplication::focusWidget(), reading);
    QCOMPARE(reading->selectedText(), QString("68"));
    QTest::keyClicks(reading, "7");
    QCOMPARE(reading->text(), QString("7"));  // typing replaces the selection
    QTest::keyClick(reading, Qt::Key_Return); // step 1: to Text6, empty: the caret at its start
    QCOMPARE(harness.box("Text6")->selectedText(), QString());
    QCOMPARE(harness.box("Text6")->cursorPosition(), 0);
}

void EventsTest::returnAndKeypadEnterClickOncePerPress()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    QSignalSpy clicks(harness.button(), &QPushButton::clicked);
    QTest::keyClick(harness.box("Text2"), Qt::Key_Return);
    QCOMPARE(clicks.count(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks.count(), 2);
    QTest::keyClick(harness.box("Text13"), Qt::Key_Return); // a result box inside Frame12
    QCOMPARE(clicks.count(), 3);
    harness.button()->setFocus(); // the button itself, should it ever hold the focus
    // A focused button could answer Return itself while the window answers it too; the count must
    // rise by one, not two.
    QTest::keyClick(harness.button(), Qt::Key_Return);
    QCOMPARE(clicks.count(), 4);
}

void EventsTest::escapeDoesNothing()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    QSignalSpy clicks(harness.button(), &QPushButton::clicked);
    Type(harness.box("Text2"), "10");
    QTest::keyClick(harness.box("Text2"), Qt::Key_Escape);
    // Anything Escape might have put off to the event loop gets time to happen, or the checks
    // would pass too early.
    QTest::qWait(20);
    QVERIFY(harness.window().isVisible());
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(harness.box("Text2")->text(), QString("10"));
    QCOMPARE(QApplication::focusWidget(), harness.box("Text2"));
}

void EventsTest::resultFieldsTakeTypingButStartNothing()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    Type(harness.box("Text2"), "10");
    QLineEdit *water = harness.box("Text13");
    QTest::mouseClick(water, Qt::LeftButton, {}, water->rect().center());
    // The click puts the caret in the middle of the figure; End moves it behind, so the box reads
    // 8.34 followed by "abc".
    QTest::keyClick(water, Qt::Key_End);
    QTest::keyClicks(water, "abc");
    QVERIFY(water->text().endsWith("abc"));
    QCOMPARE(harness.box("Text7")->text(), QString("2"));
    Type(harness.box("Text2"), "20");
    QCOMPARE(water->text(), Localised("16.68")); // the next write replaces what was typed
}

void EventsTest::readOnlyResultsRefuseTyping()
{
    WindowInFolder harness;
    QVERIFY(harness.showActive());
    Type(harness.box("Text2"), "10");
    Type(harness.box("Text1"), "080");
    for (const char *name : {"Text3", "Text7", "Text8"}) {
        QLineEdit *box = harness.box(name);
        const QString before = box->text();
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QTest::keyClicks(box, "5");
        // Set anew in each round, because the copy below leaves the box's own text on the
        // clipboard. None of the three boxes holds "77", so the last comparison fails if the copy
        // did nothing.
        QApplication::clipboard()->setText("77");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), before);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), before);
    }
}
