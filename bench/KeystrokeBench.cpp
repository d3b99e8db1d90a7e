// One keystroke in Text1 of the real window (handler, recalculation, repaint) against its floor: the
// same keystroke into a plain window of the same boxes whose result boxes are just given the texts
// the real window showed, with no arithmetic at all. Each iteration types a digit and deletes it.
// The two run in turns, in random order, several times (a shared machine's load comes and goes); the
// medians and their ratio are printed.
//   QT_QPA_PLATFORM=offscreen build/release/bench/tarvel_keystroke_bench [--benchmark_repetitions=N]

#include "core/form/ControlTable.h"
#include "ui/FormTarvel.h"
#include "ui/WindowFonts.h"
#include "ui/WindowStyle.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <unistd.h> // isatty

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char *ResultBoxes[] = {"Text3",  "Text5",  "Text7",  "Text8",  "Text10", "Text11",
                                       "Text12", "Text13", "Text14", "Text15", "Text16"};

std::unique_ptr<tarvel::ui::FormTarvel> RealWindow()
{
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(TARVEL_SOURCE_DIR);
    auto window = std::make_unique<tarvel::ui::FormTarvel>();
    std::filesystem::current_path(previous);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    QTest::keyClicks(window->findChild<QLineEdit *>("Text2"), "100");
    QTest::keyClicks(window->findChild<QLineEdit *>("Text6"), "22");
    QTest::keyClicks(window->findChild<QLineEdit *>("Text1"), "06");
    return window;
}

using Texts = std::map<QString, QString>;

Texts ResultTexts(QWidget &window)
{
    Texts texts;
    for (const char *name : ResultBoxes)
        texts[name] = window.findChild<QLineEdit *>(name)->text();
    return texts;
}

// Where a container of the table lies in the window (the window itself: at 0, 0).
QPoint ContainerOffset(const char *container)
{
    for (const tarvel::Control &control : tarvel::ControlTable()) {
        if (container && std::string_view(control.name) == container)
            return {tarvel::Pixels(control.left), tarvel::Pixels(control.top)};
    }
    return {};
}

// The boxes of the real window, same places and fonts, and a Text1 that only copies given texts.
class FloorWindow : public QWidget {
public:
    FloorWindow(const Texts &withDigit, const Texts &withoutDigit)
    {
        resize(482, 563);
        for (const tarvel::Control &control : tarvel::ControlTable()) {
            if (control.kind != tarvel::ControlKind::TextBox)
                continue;
            auto *box = new QLineEdit(this);
            box->setObjectName(control.name);
            const QPoint offset = ContainerOffset(control.container);
            box->setGeometry(offset.x() + tarvel::Pixels(control.left), offset.y() + tarvel::Pixels(control.top),
                             tarvel::Pixels(control.width), tarvel::Pixels(control.height));
            box->setFont(tarvel::ui::FontFor(control.font));
            box->setAlignment(tarvel::ui::QtAlignment(control.alignment));
            boxes_[control.name] = box;
        }
        QLineEdit *reading = boxes_["Text1"];
        connect(reading, &QLineEdit::textChanged, this, [this, withDigit, withoutDigit](const QString &text) {
            for (const auto &[name, value] : text.size() == 3 ? withDigit : withoutDigit) {
                if (boxes_[name]->text() != value)
                    boxes_[name]->setText(value);
            }
        });
    }
    QLineEdit *box(const QString &name) { return boxes_[name]; }

private:
    std::map<QString, QLineEdit *> boxes_;
};

void TypeAndDelete(benchmark::State &state, QLineEdit *reading)
{
    reading->setFocus();
    reading->end(false);
    for (auto _ : state) {
        QTest::keyClick(reading, Qt::Key_8);
        QApplication::processEvents(); // the repaint
        QTest::keyClick(reading, Qt::Key_Backspace);
        QApplication::processEvents();
    }
}

void BM_KeystrokeRealWindow(benchmark::State &state)
{
    auto window = RealWindow();
    TypeAndDelete(state, window->findChild<QLineEdit *>("Text1"));
}

void BM_KeystrokeFloor(benchmark::State &state)
{
    auto real = RealWindow();
    const Texts without = ResultTexts(*real);
    QTest::keyClick(real->findChild<QLineEdit *>("Text1"), Qt::Key_8);
    const Texts with = ResultTexts(*real);
    real.reset();

    FloorWindow floor(with, without);
    floor.show();
    (void)QTest::qWaitForWindowExposed(&floor);
    QTest::keyClicks(floor.box("Text2"), "100");
    QTest::keyClicks(floor.box("Text6"), "22");
    QTest::keyClicks(floor.box("Text1"), "06");
    TypeAndDelete(state, floor.box("Text1"));
}

// The console's report, and the ratio of the two medians after it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, as the library's own report is.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
                repetitions_ = run.repetitions;
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto real = medians_.find("BM_KeystrokeRealWindow");
        const auto floor = medians_.find("BM_KeystrokeFloor");
        if (real == medians_.end() || floor == medians_.end())
            return;
        char line[96];
        std::snprintf(line, sizeof line, "real window / floor, medians of %lld runs: %.3f (target: within 1.2)\n",
                      repetitions_, real->second / floor->second);
        GetOutputStream() << line << std::flush;
    }

private:
    std::map<std::string, double> medians_;
    long long repetitions_ = 0;
};

} // namespace

BENCHMARK(BM_KeystrokeRealWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeFloor)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // Defaults that the command line can override: later flags win.
    std::vector<char *> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9";
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {repetitions.data(), interleaved.data(), aggregates.data()});
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
