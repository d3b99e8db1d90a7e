#include "ui/FormTarvel.h"

#include "core/form/ControlTable.h"
#include "core/form/DarkScheme.h"
#include "core/form/InputRules.h"
#include "core/form/TabOrder.h"
#include "ui/CaptionFrame.h"
#include "ui/FittedLabel.h"
#include "ui/TextBox.h"
#include "ui/WindowFonts.h"
#include "ui/WindowStyle.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tarvel::ui {
namespace {

// Half an inch, in Qt's pixels: more than GNOME's top bar and weston's panel, as much as KDE's.
constexpr int WaylandPanelAllowance = 48;

void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QWidget *MakeControl(const Control &control, QWidget *container)
{
    const QString caption = QString::fromUtf8(control.caption);
    switch (control.kind) {
    case ControlKind::TextBox: {
        const std::optional<Field> field = FieldNamed(control.name);
        auto *box = new TextBox(field && TakesKeypadPoint(*field), container);
        box->setAlignment(QtAlignment(control.alignment));
        if (control.maxLength > 0)
            box->setMaxLength(control.maxLength);
        box->setReadOnly(control.readOnly);
        return box;
    }
    case ControlKind::Frame: {
        auto *frame = new CaptionFrame(caption, container);
        frame->setAutoFillBackground(true);
        return frame;
    }
    case ControlKind::Label: {
        auto *label = new FittedLabel(caption, container);
        label->setAlignment(QtAlignment(control.alignment));
        label->setWordWrap(true);
        label->setAutoFillBackground(true);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case ControlKind::Button: {
        auto *button = new QPushButton(caption, container);
        button->setAutoDefault(false);
        button->setDefault(true);
        return button;
    }
    }
    return nullptr;
}

} // namespace

QIcon ProgramIcon()
{
    const QIcon shared = QApplication::windowIcon();
    return shared.availableSizes().contains(QSize(142, 142)) ? shared : QIcon(":/tarvel/tarvel.png");
}

FormTarvel::FormTarvel(QWidget *parent) : QWidget(parent)
{
    setObjectName("FormTarvel");
    setWindowTitle(QString::fromUtf8(WindowCaption));
    setWindowIcon(ProgramIcon());
    BuildControls();
    controls_.emplace(boxes_, label1_, label3_);
    handlers_.emplace(*controls_, QLocale::system().decimalPoint().toStdString());
    FitTo(screen(), true);
    ApplyColours();

    handlers_->Load();

    ConnectHandlers();
    Box(FirstFocus())->setFocus();
}

void FormTarvel::BuildControls()
{
    QHash<QString, QWidget *> created;
    for (const Control &control : ControlTable()) {
        QWidget *container = control.container ? created.value(QString::fromUtf8(control.container)) : this;
        QWidget *widget = MakeControl(control, container);
        widget->setObjectName(QString::fromUtf8(control.name));
        placed_.push_back({widget, &control});
        if (control.tooltip)
            widget->setToolTip(QString::fromUtf8(control.tooltip));
        if (control.hiddenAtStart)
            widget->hide();
        // Tab visits the table's tab stops only; the results take the focus from a click, to select and copy.
        if (IsTabStop(control))
            widget->setFocusPolicy(Qt::StrongFocus);
        else
            widget->setFocusPolicy(control.kind == ControlKind::TextBox ? Qt::ClickFocus : Qt::NoFocus);
        widget->lower(); // each row lies under the rows before it
        created.insert(widget->objectName(), widget);

        if (control.kind == ControlKind::TextBox)
            boxes_[static_cast<std::size_t>(*FieldNamed(control.name))] = static_cast<QLineEdit *>(widget);
    }

    // Screen readers say what a box holds: its frame's caption, and its tooltip.
    for (const Control &control : ControlTable()) {
        if (control.kind != ControlKind::TextBox)
            continue;
        QWidget *box = created.value(QString::fromUtf8(control.name));
        box->setAccessibleName(created.value(QString::fromUtf8(control.frame))->property("title").toString().trimmed());
        box->setAccessibleDescription(box->toolTip());
    }

    const std::vector<Field> tabStops = TabStops();
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(Box(tabStops[i - 1]), Box(tabStops[i]));

    label1_ = static_cast<QLabel *>(created.value("Label1"));
    label3_ = static_cast<QLabel *>(created.value("Label3"));
    command1_ = static_cast<QPushButton *>(created.value("Command1"));
}

void FormTarvel::LayOut(int layoutDpi, int screenDpi)
{
    layoutDpi_ = layoutDpi;
    screenDpi_ = screenDpi;
    const auto scaled = [&](int twips) { return ScaledPixels(twips, layoutDpi, screenDpi); };
    setFont(FontFor(FontRole::Window, layoutDpi, screenDpi)); // the frames' captions, Label5, Command1
    for (const Placed &placed : placed_) {
        const Control &control = *placed.control;
        placed.widget->setGeometry(scaled(control.left), scaled(control.top), scaled(control.width),
                                   scaled(control.height));
        if (control.font != FontRole::Window)
            placed.widget->setFont(FontFor(control.font, layoutDpi, screenDpi));
    }
    const PixelSize client = ClientSize(layoutDpi, screenDpi);
    resize(client.width, client.height);
}

void FormTarvel::FitTo(const QScreen *screen, bool centre)
{
    if (!screen)
        return;
    const int screenDpi = static_cast<int>(std::lround(LayoutDpi * screen->devicePixelRatio()));
    QRect work = screen->availableGeometry();
    // A Wayland compositor tells Qt of no work area, and places the window clear of its panels itself:
    // room is left for one, as GNOME's top bar, KDE's panel and weston's take.
    if (QGuiApplication::platformName() == "wayland" && work == screen->geometry())
        work.setTop(work.top() + WaylandPanelAllowance);
    // Known once the window manager has framed the window; until then the window is fitted without one.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const auto windowAt = [&](int dpi) {
        const PixelSize client = ClientSize(dpi, screenDpi);
        return PixelSize{client.width + frame.left() + frame.right(), client.height + frame.top() + frame.bottom()};
    };
    const std::optional<int> dpi = FittingDpi(screenDpi, {work.width(), work.height()}, windowAt);
    const int lowest = LowestLayoutDpiFor(screenDpi);
    const QPoint middle = frameGeometry().center();
    LayOut(dpi.value_or(lowest), screenDpi);
    tooSmall_.clear();
    if (!dpi) {
        // In the screen's own pixels, the ones its resolution is given in.
        const PixelSize needed = windowAt(lowest);
        const qreal ratio = screen->devicePixelRatio();
        tooSmall_ = QString::fromUtf8(
                        "Окно программы не помещается на экране: даже уменьшенному, ему нужно не меньше %1 × %2 точек, "
                        "а на экране свободно %3 × %4. Уменьшите масштаб экрана или выберите разрешение "
                        "побольше.")
                        .arg(qRound(needed.width * ratio))
                        .arg(qRound(needed.height * ratio))
                        .arg(qRound(work.width() * ratio))
                        .arg(qRound(work.height() * ratio));
    }

    // A window's position is its frame's. On opening it is centred; otherwise it keeps its middle, so that
    // it stays on the screen it has come to, and comes inside the work area where it reaches out of it.
    // Never above or left of the work area, so that the title bar can always be reached.
    const QSize outer = size().grownBy(frame);
    const QPoint place =
        centre ? work.center() - QRect(QPoint(), outer).center() : middle - QRect(QPoint(), outer).center();
    const auto inside = [](int at, int length, int start, int room) {
        return std::max(start, std::min(at, start + room - length));
    };
    move(inside(place.x(), outer.width(), work.left(), work.width()),
         inside(place.y(), outer.height(), work.top(), work.height()));
}

void FormTarvel::ApplyColours()
{
    const QPalette &own = palette();
    const bool dark = IsDarkScheme(RgbOf(own.color(QPalette::Window)), RgbOf(own.color(QPalette::WindowText)));
    for (const Placed &placed : placed_) {
        const Control &control = *placed.control;
        if (control.colour == TextColour::Standard)
            continue;
        // The text lies on the control's own background, a label's or the frame's behind its caption, which
        // is the window's: taken from here, since the controls learn of a new palette only after the window.
        const Rgb background = RgbOf(own.color(placed.widget->backgroundRole()));
        const QColor colour =
            dark ? QtColour(DarkSchemeColour(control.colour, control.font, background)) : QtColour(control.colour);
        if (control.kind == ControlKind::Frame)
            static_cast<CaptionFrame *>(placed.widget)->setCaptionColour(colour);
        else
            SetTextColour(placed.widget, colour);
    }
}

void FormTarvel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange && !placed_.empty())
        ApplyColours();
    QWidget::changeEvent(event);
}

bool FormTarvel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (!screenWatch_ && windowHandle())
            // After Qt's own answer to the change, which keeps the window's size in its pixels.
            screenWatch_ = connect(
                windowHandle(), &QWindow::screenChanged, this,
                [this](QScreen *screen) {
                    // On X11 Qt may name another screen for a moment while the window manager answers a
                    // change of size: only the screen the window's middle lies on is fitted to, or the
                    // window would be sent back and forth between two. A Wayland window has no position.
                    if (screen && screen == this->screen() &&
                        (QGuiApplication::platformName() == "wayland" ||
                         screen->geometry().contains(frameGeometry().center())))
                        FitTo(screen, false);
                },
                Qt::QueuedConnection);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The frame comes with the window manager's first placing: fitted again with it, and centred again.
        if (!framed_ && windowHandle() && !windowHandle()->frameMargins().isNull()) {
            framed_ = true;
            QMetaObject::invokeMethod(
                this, [this] { FitTo(screen(), true); }, Qt::QueuedConnection);
        }
        break;
    default: break;
    }
    return QWidget::event(event);
}

void FormTarvel::ConnectHandlers()
{
    for (const Field field : AllFields) {
        if (IsInputField(field))
            connect(Box(field), &QLineEdit::textChanged, this, [this, field] { FieldChange(field); });
    }
    connect(command1_, &QPushButton::clicked, this, &FormTarvel::Command1Click);
}

void FormTarvel::keyPressEvent(QKeyEvent *event)
{
    // A default button outside a dialog gets no Enter from Qt: the text boxes pass Enter up to here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        command1_->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormTarvel::FieldChange(Field field) { handlers_->FieldChange(field); }

void FormTarvel::Command1Click() { handlers_->Command1Click(); }

} // namespace tarvel::ui
