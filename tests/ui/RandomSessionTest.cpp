// Thousands of random edits and Enters on the real window, checking after every step what must hold
// whatever was typed: the rules of the calculator, not its code.

#include "RandomSessionTest.h"

#include "WindowHarness.h"
#include "core/numbers/NumberText.h"
#include "core/numbers/Rounding.h"

#include <QClipboard>
#include <QLocale>
#include <QTest>

#include <optional>
#include <random>

using tarvel::test::ModalWatch;
using tarvel::test::WindowInFolder;

namespace {

// The number of steps for each data row, with every rule checked after each one.
constexpr int Steps = 2500;
constexpr const char *Inputs[] = {"Text1", "Text2", "Text6"};
// These boxes may show the mark in place of a figure; CheckMarks fails if one of the other results
// ever holds it.
constexpr const char *MarkedResults[] = {"Text3", "Text8", "Text10", "Text16", "Text11"};
constexpr const char *OtherResults[] = {"Text5", "Text7", "Text12", "Text13", "Text14", "Text15"};
const QString Mark = "~~~~~";
// The digits are repeated so that 40 of the 51 characters are digits. Most edits then give usable
// numbers, while signs, separators, blanks and letters still turn up.
const QString Typable = "0123456789012345678901234567890123456789...,,--  ab";

tarvel::ReferenceTables ShippedTables()
{
    tarvel::ReferenceTables tables;
    tarvel::LoadReferenceTables(tables, ".", TARVEL_SOURCE_DIR);
    return tables;
}

tarvel::ReferenceTables NonAscendingTables()
{
    tarvel::ReferenceTables tables = tarvel::test::SimpleTables();
    // Row 700 is set lower than rows 300 and 555, so the densities don't ascend. A lookup that
    // relied on sorted rows could then pick another row than the highest one that matches.
    tables.plotnost[300] = 1.0;
    tables.plotnost[555] = 1.03;
    tables.plotnost[700] = 0.99;
    tables.plotnost[840] = 1.2;
    return tables;
}

// Acts as the user and judges the result: Step does one action and Problems then checks every rule
// against the text in the boxes. It keeps references to the harness and the tables, so both must
// outlive it, and its handlers capture `this`, so the boxes may not be edited once it is gone.
class Session {
public:
    Session(WindowInFolder &harness, const tarvel::ReferenceTables &tables, unsigned seed)
        : harness_(harness), tables_(tables), random_(seed), separator_(QLocale::system().decimalPoint().toStdString())
    {
        for (const char *name : Inputs) {
            QObject::connect(harness_.box(name), &QLineEdit::textChanged, [this, name](const QString &text) {
                // The flag is up for the whole of Step, so a change is reported here only if it
                // arrives between steps.
                if (!userActing_)
                    problems_ << QString("%1 changed to '%2' by the program").arg(name, text);
                // Remembers which of Text1 and Text6 changed last, because CheckErrorLabel judges
                // the label by that box alone. Text2 has no range check.
                if (QString(name) != "Text2")
                    lastRangeChecked_ = name;
            });
        }
    }

    // One random user action; returns what it was, for the report.
    QString Step()
    {
        // Picked before the action is known. Enter ignores it unless no widget has the focus.
        QLineEdit *box = harness_.box(Inputs[Pick(3)]);
        const QString target = box->objectName();
        userActing_ = true;
        QString done;
        // Of ten equal chances, three type a character, one deletes, one replaces a selection, one
        // pastes and the remaining four press Enter.
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2: {
            const QChar c = Typable[Pick(Typable.size())];
            box->setFocus();
            // One more than the length lets the cursor stand after the last character, and keeps
            // Pick's count above zero when the box is empty.
            box->setCursorPosition(Pick(box->text().size() + 1));
            QTest::keyClicks(box, QString(c));
            done = QString("type '%1' into %2").arg(c).arg(target);
            break;
        }
        case 3:
            box->setFocus();
            box->setCursorPosition(Pick(box->text().size() + 1));
            QTest::keyClick(box, Pick(2) ? Qt::Key_Backspace : Qt::Key_Delete);
            done = "delete in " + target;
            break;
        case 4: {
            box->setFocus();
            const int start = Pick(box->text().size() + 1);
            // The selection can't run past the end: with 3 characters and a start of 1, its length
            // is 0 to 2. A length of 0 makes this a plain insertion.
            box->setSelection(start, Pick(box->text().size() - start + 1));
            QTest::keyClicks(box, QString(Typable[Pick(Typable.size())]));
            done = "replace a selection in " + target;
            break;
        }
        case 5: {
            QString pasted;
            // Counting down to and including 0 gives 1 to 9 characters, so the clipboard text is
            // never empty.
            for (int n = Pick(9); n >= 0; --n)
                pasted += Typable[Pick(Typable.size())];
            QApplication::clipboard()->setText(pasted);
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            done = QString("paste '%1' into %2").arg(pasted, target);
            break;
        }
        default:
            // The key and the keypad modifier are drawn separately, so all four combinations
            // occur.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                            Pick(2) ? Qt::Key_Return : Qt::Key_Enter, Pick(2) ? Qt::KeypadModifier : Qt::NoModifier);
            done = "Enter";
            break;
        }
        userActing_ = false;
        return done;
    }

    // Call it after each Step. It takes over what the handlers noted and clears it, so each note
    // is reported once, then adds what the checks find in the window now.
    QStringList Problems()
    {
        QStringList found = problems_;
        problems_.clear();
        CheckMarks(found);
        CheckYeast(found);
        CheckWarning(found);
        CheckErrorLabel(found);
        CheckLookup(found);
        CheckTopUp(found);
        return found;
    }

private:
    // Gives 0 to count - 1, so count must be at least 1; callers add 1 where a text may be empty.
    int Pick(qsizetype count) { return std::uniform_int_distribution<int>(0, int(count) - 1)(random_); }
    QString Text(const char *name) const { return harness_.box(name)->text(); }
    double Typed(const char *name) const { return tarvel::ReadFieldNumber(Text(name).toStdString()); }
    // Nothing comes back for text that is not a number, which lets the checks tell an empty or
    // marked box from one that shows a figure.
    std::optional<double> Shown(const char *name) const
    {
        return tarvel::ReadTableNumber(Text(name).toStdString(), separator_);
    }
    QString Format(double value) const { return QString::fromStdString(tarvel::FormatNumber(value, separator_)); }

    void CheckMarks(QStringList &found) const
    {
        for (const char *name : OtherResults) {
            if (Text(name) == Mark)
                found << QString("%1 holds the mark").arg(name);
        }
        for (const char *name : MarkedResults) {
            // A marked result has three lawful states: empty, the mark, or a readable number.
            if (!Text(name).isEmpty() && Text(name) != Mark && !Shown(name))
                found << QString("%1 holds '%2'").arg(name, Text(name));
        }
    }

    void CheckYeast(QStringList &found) const
    {
        // Compared as formatted text, so the way the figure is written is checked too: 2 in Text7
        // requires 30 in Text14. With no number in Text7 there is nothing to compare.
        if (const auto sugar = Shown("Text7"); sugar && Text("Text14") != Format(*sugar * 15))
            found << QString("Text14 '%1' is not 15 times Text7 '%2'").arg(Text("Text14"), Text("Text7"));
    }

    void CheckWarning(QStringList &found) const
    {
        const auto forecast = Shown("Text5");
        const bool shown = harness_.label("Label1")->isVisibleTo(&harness_.window());
        // The label must show exactly when the forecast in the box is above 12. Row 188 gives
        // 12.04, shown as 12, so no warning; row 189 gives 12.1 and needs one.
        if (shown != (forecast && *forecast > 12))
            found << QString("Label1 %1 with forecast '%2'").arg(shown ? "shown" : "hidden", Text("Text5"));
    }

    void CheckErrorLabel(QStringList &found) const
    {
        // Stays false until Text1 or Text6 has been edited. After that only the last one edited
        // counts: 500 in Text1 calls for the label, and a later 50 in Text6 takes it away although
        // Text1 still holds 500. The limits 444 and 84 are themselves in range.
        bool expected = false;
        if (lastRangeChecked_ == "Text1")
            expected = Typed("Text1") > 444;
        else if (lastRangeChecked_ == "Text6")
            expected = Typed("Text6") > 84;
        if (harness_.label("Label3")->isVisibleTo(&harness_.window()) != expected)
            found << QString("Label3 wrong after an edit of %1").arg(lastRangeChecked_);
    }

    std::optional<int> HighestMatch() const
    {
        // The reading is the thousandths above 1, so 80 means a density of 1.08. A reading of 0
        // gives exactly 1 and counts as no reading.
        const double density = Typed("Text1") / 1000 + 1;
        if (density == 1)
            return std::nullopt;
        // Searching from the top makes the first hit the highest matching row, whatever the order
        // of the densities. Nothing is returned when every row lies above the reading.
        for (int i = tarvel::TableLength - 1; i >= 0; --i) {
            if (tables_.plotnost[std::size_t(i)] <= density)
                return i;
        }
        return std::nullopt;
    }

    // While Text1 holds a reading the lookup finds, Text3 shows the highest row whose density is not
    // above it, and the row's figures: unless Text1 is out of range and the marks stand.
    void CheckLookup(QStringList &found) const
    {
        const std::optional<int> row = HighestMatch();
        if (Text("Text3") == Mark) {
            // The mark is wrong only if a row matches and the reading is within range; otherwise
            // it may stand, and the figures aren't checked.
            if (row && Typed("Text1") <= 444)
                found << "Text3 marked for an accepted reading";
            return;
        }
        if (!row)
            return;
        const auto i = std::size_t(*row);
        // Three results follow from the row: row 200 needs 20 in Text3, its rounded weight in
        // Text8, and 200 / 15.62 = 12.8 in Text5.
        if (Text("Text3") != Format(*row / 10.0))
            found << QString("Text3 '%1' for row %2").arg(Text("Text3")).arg(*row);
        if (Text("Text8") != Format(tarvel::RoundDecimals(tables_.vessah[i], 0)))
            found << QString("Text8 '%1' for row %2").arg(Text("Text8")).arg(*row);
        if (Text("Text5") != Format(tarvel::RoundDecimals(*row / 15.62, 1)))
            found << QString("Text5 '%1' for row %2").arg(Text("Text5")).arg(*row);
    }

    // While a required content in range stands and Text8 shows grams, Text11 is the sugar to add
    // against those grams, for the volume typed.
    void CheckTopUp(QStringList &found) const
    {
        const double target = Typed("Text6");
        // Above 0 and up to 84 keeps the index below within the table, as 84 leads to row 840. A
        // mark in either box leaves nothing to compare.
        if (!(target > 0 && target <= 84) || Text("Text8") == Mark || Text("Text11") == Mark)
            return;
        // Takes the rounded figure shown in Text8, not the table's own value, so the expected
        // sugar starts from what the user sees.
        const double grams = Typed("Text8");
        const auto row = std::size_t(tarvel::RoundToIndex(target * 10));
        // With 200 in the target row, 150 shown and a volume of 100, (200 - 150) * 100 / 1000
        // gives 5. The result is negative when the grams shown exceed the target.
        const QString expected =
            Format(tarvel::RoundDecimals(((tables_.vessah[row] - grams) * Typed("Text2")) / 1000, 2));
        if (Text("Text11") != expected)
            found << QString("Text11 '%1', expected '%2'").arg(Text("Text11"), expected);
    }

    WindowInFolder &harness_;
    const tarvel::ReferenceTables &tables_;
    std::mt19937 random_;
    std::string separator_;
    bool userActing_ = false;
    // Empty until the first edit of Text1 or Text6.
    QString lastRangeChecked_;
    QStringList problems_;
};

} // namespace

void RandomSessionTest::session_data()
{
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<unsigned>("seed");
    // Fixed seeds repeat the same choices on each run, so a failing step can be reached again.
    QTest::newRow("shipped tables") << true << 20261222u;
    QTest::newRow("non-ascending tables") << false << 1234567u;
}

void RandomSessionTest::session()
{
    QFETCH(bool, shipped);
    QFETCH(unsigned, seed);
    // Declared before the session, which keeps a reference to it and checks against these same
    // values.
    const tarvel::ReferenceTables tables = shipped ? ShippedTables() : NonAscendingTables();
    WindowInFolder harness(tables);
    QVERIFY(harness.showActive());
    ModalWatch watch;
    Session session(harness, tables, seed);
    QStringList recent;
    for (int step = 0; step < Steps; ++step) {
        recent << session.Step();
        // Keeps the last 12 actions for the failure report.
        if (recent.size() > 12)
            recent.removeFirst();
        // Any modal message also counts as a problem, since no input here should lead to one.
        // Checking after each step stops the run at the first action that breaks a rule.
        const QStringList problems = session.Problems() + watch.seen();
        if (!problems.isEmpty()) {
            QString inputs;
            for (const char *name : Inputs)
                inputs += QString(" %1='%2'").arg(name, harness.box(name)->text());
            QFAIL(qPrintable(QString("step %1: %2\ninputs:%3\nlast steps: %4")
                                 .arg(step)
                                 .arg(problems.join("; "), inputs, recent.join(" | "))));
        }
    }
}
