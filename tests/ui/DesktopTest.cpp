// The window on a real desktop: an X server (Xvfb, with GNOME's window manager or none) or a Wayland
// compositor (weston), at the scale and on the screen the run is given. It opens wholly inside the work
// area, as large as its scale makes it or, where that would not fit, shrunk as a whole; centred on X11;
// every caption and figure whole, typed with the same keys as anywhere else.
//   TARVEL_TEST_FIT      "natural" where the window fits at its scale, "shrunk" where it must not
//   TARVEL_TEST_FRAMED   1 where a window manager frames the window: wait for its frame
//   TARVEL_TEST_PANEL    the height of the compositor's panel on Wayland, which Qt is not told of
//   TARVEL_KEEP_SCREENSHOT   a file to keep the picture of the filled window in

#include "WindowChecks.h"
#include "core/form/ControlTable.h"
#include "ui/FormTarvel.h"
#include "ui/Program.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QtMath>

#include <filesystem>
#include <memory>

using tarvel::ui::FormTarvel;

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void opensInsideTheWorkArea();
    void asLargeAsItsScaleAllows();
    void centredOnX11();
    void theSameLayoutInProportion();
    void nothingIsCutOff();
    void typedFiguresShowWhole();
    void fitsAgainOnAnotherScreen();

private:
    QRect work() const { return window_->screen()->availableGeometry(); }
    bool onWayland() const { return QGuiApplication::platformName() == "wayland"; }

    std::unique_ptr<FormTarvel> window_;
};

void DesktopTest::initTestCase()
{
    const QString fit = qEnvironmentVariable("TARVEL_TEST_FIT");
    QVERIFY2(fit == "natural" || fit == "shrunk", "say TARVEL_TEST_FIT=natural or shrunk");
    tarvel::ui::SetUpApplication();
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(TARVEL_SOURCE_DIR); // the shipped tables
    window_ = std::make_unique<FormTarvel>();
    std::filesystem::current_path(previous);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    if (qEnvironmentVariable("TARVEL_TEST_FRAMED") == "1")
        QTRY_VERIFY_WITH_TIMEOUT(!window_->windowHandle()->frameMargins().isNull(), 10000);
    // The window manager answers the fit made with the frame in its own time: until the window is where it
    // should be, for a while; the tests say what came.
    (void)QTest::qWaitFor(
        [this] {
            const QPoint offset = window_->frameGeometry().center() - work().center();
            return onWayland() || (work().contains(window_->frameGeometry()) && std::abs(offset.x()) <= 1 &&
                                   std::abs(offset.y()) <= 1);
        },
        10000);
    QTest::qWait(100);
}

void DesktopTest::opensInsideTheWorkArea()
{
    const QRect outer = window_->frameGeometry();
    const QString where = QString("%1x%2%3%4 in %5x%6%7%8")
                              .arg(outer.width())
                              .arg(outer.height())
                              .arg(outer.x(), 0, 10, QChar('+'))
                              .arg(outer.y(), 0, 10, QChar('+'))
                              .arg(work().width())
                              .arg(work().height())
                              .arg(work().x(), 0, 10, QChar('+'))
                              .arg(work().y(), 0, 10, QChar('+'));
    // A Wayland compositor places the window, clear of its panel, and does not say where: the window
    // can only be small enough.
    const int panel = qEnvironmentVariableIntValue("TARVEL_TEST_PANEL");
    if (onWayland())
        QVERIFY2(outer.width() <= work().width() && outer.height() + panel <= work().height(),
                 qPrintable(where + QString(" under a panel of %1").arg(panel)));
    else
        QVERIFY2(work().contains(outer), qPrintable(where));
}

void DesktopTest::asLargeAsItsScaleAllows()
{
    const int screenDpi = qRound(tarvel::LayoutDpi * window_->screen()->devicePixelRatio());
    QCOMPARE(window_->screenDpi(), screenDpi);
    if (qEnvironmentVariable("TARVEL_TEST_FIT") == "natural") {
        QCOMPARE(window_->layoutDpi(), screenDpi);
        QCOMPARE(window_->size(), QSize(482, 563));
        return;
    }
    QVERIFY2(window_->layoutDpi() < screenDpi, qPrintable(QString::number(window_->layoutDpi())));
    // No smaller than it must be: it fills the work area's height or width but for a step of the layout.
    const QSize outer = window_->frameGeometry().size();
    const QString sizes =
        QString("%1x%2 in %3x%4").arg(outer.width()).arg(outer.height()).arg(work().width()).arg(work().height());
    // On Wayland, of the height left beside the half inch the window leaves for a panel.
    const int height = work().height() - (onWayland() ? 48 : 0);
    QVERIFY2(outer.height() > height * 0.98 || outer.width() > work().width() * 0.98, qPrintable(sizes));
}

void DesktopTest::centredOnX11()
{
    if (onWayland())
        QSKIP("the compositor places the window");
    const QPoint offset = window_->frameGeometry().center() - work().center();
    QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1,
             qPrintable(QString("off centre by %1,%2").arg(offset.x()).arg(offset.y())));
}

void DesktopTest::theSameLayoutInProportion()
{
    // Every control where the table puts it, all scaled alike to within the pixel each is rounded to.
    const double scale = window_->width() / double(tarvel::ClientWidthTwips);
    QVERIFY(std::abs(window_->height() - tarvel::ClientHeightTwips * scale) <= 1);
    for (const tarvel::Control &control : tarvel::ControlTable()) {
        const QWidget *widget = window_->findChild<QWidget *>(control.name);
        const QRect place = widget->geometry();
        const QRectF expected(control.left * scale, control.top * scale, control.width * scale, control.height * scale);
        QVERIFY2(std::abs(place.x() - expected.x()) <= 1 && std::abs(place.y() - expected.y()) <= 1 &&
                     std::abs(place.width() - expected.width()) <= 1 &&
                     std::abs(place.height() - expected.height()) <= 1,
                 control.name);
    }
}

void DesktopTest::nothingIsCutOff()
{
    const QStringList cut = tarvel::test::CutOff(*window_);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
}

void DesktopTest::typedFiguresShowWhole()
{
    for (const auto &[box, typed] : {std::pair{"Text2", "100"}, {"Text1", "080"}, {"Text6", "22"}})
        QTest::keyClicks(window_->findChild<QLineEdit *>(box), typed);
    const QString point = QLocale::system().decimalPoint();
    for (const auto &[box, shown] :
         {std::pair{"Text7", "17.7"}, {"Text3", "19.3"}, {"Text5", "12.4"}, {"Text16", "15.632"}})
        QCOMPARE(window_->findChild<QLineEdit *>(box)->text(), QString(shown).replace(".", point));

    // The window's own drawing, in the screen's pixels. Not the screen's: mutter composites on Xvfb with
    // a software renderer, and under load the picture it shows of a window was seen to stay behind the
    // window's drawing for seconds, until the window next painted. What reaches a plain X server is read
    // back by the screen and contrast tests.
    const QImage shot = window_->grab().toImage();
    if (const QString keep = qEnvironmentVariable("TARVEL_KEEP_SCREENSHOT"); !keep.isEmpty())
        shot.save(keep);
    // Each figure is drawn whole: its ink as wide as the figure's, nothing scrolled out of sight. The
    // font's measures are in Qt's whole pixels, two of them at most over the ink.
    const qreal ratio = shot.width() / qreal(window_->width());
    const int slack = qCeil(2 * ratio) + 1;
    for (const tarvel::test::TextPlace &place : tarvel::test::TextPlaces(*window_)) {
        if (!place.name.startsWith("Text"))
            continue;
        const tarvel::test::Ink ink = tarvel::test::InkIn(shot, tarvel::test::InPicture(place.area, shot, *window_));
        const auto *box = window_->findChild<QLineEdit *>(place.name);
        const int whole = qFloor(box->fontMetrics().tightBoundingRect(box->text()).width() * ratio);
        QVERIFY2(ink.bounds.width() >= whole - slack, qPrintable(QString("%1 shows %2 px of «%3», %4 px wide")
                                                                     .arg(place.name)
                                                                     .arg(ink.bounds.width())
                                                                     .arg(box->text())
                                                                     .arg(whole)));
    }
}

void DesktopTest::fitsAgainOnAnotherScreen()
{
    // Moved to a screen of another scale, too small for it there: shrunk to fit, inside that work area.
    QScreen *other = nullptr;
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != window_->screen() && screen->devicePixelRatio() != window_->screen()->devicePixelRatio())
            other = screen;
    }
    if (!other)
        QSKIP("a single screen, or all of one scale");
    const int layoutDpi = window_->layoutDpi();
    // Moved as a user's drag moves it: by the window manager (xdotool's move is the same request), in the
    // screen's pixels, where each screen starts where its logical coordinates do.
    const QPoint to = other->geometry().topLeft() + QPoint(40, 40);
    QCOMPARE(QProcess::execute("xdotool", {"windowmove", QString::number(window_->winId()), QString::number(to.x()),
                                           QString::number(to.y())}),
             0);
    // Qt keeps the window's size in the screen's pixels at first, half as large in its own there.
    QTRY_COMPARE_WITH_TIMEOUT(window_->screen(), other, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(window_->screenDpi(), qRound(tarvel::LayoutDpi * other->devicePixelRatio()), 5000);
    (void)QTest::qWaitFor([&] { return other->availableGeometry().contains(window_->frameGeometry()); }, 5000);
    const QRect outer = window_->frameGeometry();
    QVERIFY2(other->availableGeometry().contains(outer), qPrintable(QString("%1x%2 at %3,%4 on %5")
                                                                        .arg(outer.width())
                                                                        .arg(outer.height())
                                                                        .arg(outer.x())
                                                                        .arg(outer.y())
                                                                        .arg(window_->screen()->name())));
    QVERIFY2(window_->layoutDpi() < window_->screenDpi(), qPrintable(QString::number(window_->layoutDpi())));
    QVERIFY(window_->layoutDpi() != layoutDpi);
    const QStringList cut = tarvel::test::CutOff(*window_);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
}

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
