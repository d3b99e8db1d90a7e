/*
 * Stands in for Qt's message handler while the QApplication is being made. The NoDisplayReport
 * constructor creates the shared held list and installs HoldOrReport, which queues ordinary
 * messages there. A fatal one prints NoDisplayMessage and then the queue, and ends the process;
 * otherwise the destructor reinstates the earlier handler and replays the queue. There is one list
 * for the process, so only one report may live at a time.
 */
#include "ui/NoDisplay.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tarvel::ui {
namespace {

struct Held {
    QtMsgType type;
    QByteArray category;
    QString message;
};
// Only while a NoDisplayReport lives: Qt's handler is a plain function.
QList<Held> *held = nullptr;

void Write(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

void HoldOrReport(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        // The category is copied into a QByteArray, since the context's pointer need not outlive
        // this call; a null one becomes empty.
        held->push_back({type, context.category, message});
        return;
    }
    Write("tarvel: " + NoDisplayMessage(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY")) +
          '\n');
    for (const Held &line : std::as_const(*held))
        Write("  " + (line.category.isEmpty() || line.category == "default" ? QString() : line.category + ": ") +
              line.message + '\n');
    std::fflush(stderr);
    // Not exit(): Qt is half made, and its destructors would run over it.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

QString NoDisplayMessage(const QString &x11Display, const QString &waylandDisplay)
{
    if (x11Display.isEmpty() && waylandDisplay.isEmpty())
        return QString::fromUtf8("Программе негде открыть окно: не задан ни дисплей X (переменная DISPLAY), ни дисплей "
                                 "Wayland (WAYLAND_DISPLAY). Запустите её в графическом сеансе.");
    QStringList displays;
    if (!x11Display.isEmpty())
        displays << QString::fromUtf8("дисплей X «%1»").arg(x11Display);
    if (!waylandDisplay.isEmpty())
        displays << QString::fromUtf8("дисплей Wayland «%1»").arg(waylandDisplay);
    // The verb agrees with the number of displays: only DISPLAY=:0 gives the singular, DISPLAY and
    // WAYLAND_DISPLAY together the plural.
    const QString verb = displays.size() == 1 ? QString::fromUtf8("не отвечает") : QString::fromUtf8("не отвечают");
    return QString::fromUtf8("Программе не удалось открыть окно: %1 %2. Запустите её в графическом сеансе.")
        .arg(displays.join(QString::fromUtf8(" и ")), verb);
}

NoDisplayReport::NoDisplayReport()
{
    held = new QList<Held>;
    previous_ = qInstallMessageHandler(HoldOrReport);
}

NoDisplayReport::~NoDisplayReport()
{
    // Restored before the replay below: qt_message_output goes through the installed handler, and
    // HoldOrReport would push onto the list just deleted.
    qInstallMessageHandler(previous_);
    const QList<Held> lines = std::exchange(*held, {});
    delete std::exchange(held, nullptr);
    for (const Held &line : lines)
        qt_message_output(line.type, QMessageLogContext(nullptr, 0, nullptr, line.category.constData()), line.message);
}

} // namespace tarvel::ui
