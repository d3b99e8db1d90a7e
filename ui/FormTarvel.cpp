#include "ui/FormTarvel.h"

#include "core/form/ControlTable.h"
#include "core/form/TabOrder.h"
#include "ui/CaptionFrame.h"
#include "ui/ErrorReport.h"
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

#include <exception>
#include <vector>

namespace tarvel::ui {
namespace {

void SetTextColour(QWidget *widget, TextColour colour)
{
    if (colour == TextColour::Standard)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QtColour(colour));
    widget->setPalette(palette);
}

QWidget *MakeControl(const Control &control, QWidget *container)
{
    const QString caption = QString::fromUtf8(control.caption);
    switch (control.kind) {
    case ControlKind::TextBox: {
        auto *box = new TextBox(container);
        box->setAlignment(QtAlignment(control.alignment));
        if (control.maxLength > 0)
            box->setMaxLength(control.maxLength);
        box->setReadOnly(control.readOnly);
        return box;
    }
    case ControlKind::Frame: {
        auto *frame = new CaptionFrame(caption, container);
        frame->setAutoFillBackground(true);
        if (control.colour != TextColour::Standard)
            frame->setCaptionColour(QtColour(control.colour));
        return frame;
    }
    case ControlKind::Label: {
        auto *label = new FittedLabel(caption, container);
        label->setAlignment(QtAlignment(control.alignment));
        label->setWordWrap(true);
        label->setAutoFillBackground(true);
        label->setTextFormat(Qt::PlainText);
        SetTextColour(label, control.colour);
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
    setFont(FontFor(FontRole::Window));
    resize(Pixels(ClientWidthTwips), Pixels(ClientHeightTwips));
    BuildControls();
    controls_.emplace(boxes_, label1_, label3_);
    handlers_.emplace(*controls_, QLocale::system().decimalPoint().toStdString());
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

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
        widget->setGeometry(Pixels(control.left), Pixels(control.top), Pixels(control.width), Pixels(control.height));
        if (control.font != FontRole::Window)
            widget->setFont(FontFor(control.font));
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

void FormTarvel::FieldChange(Field field)
{
    Guarded([field](FormHandlers &handlers) { handlers.FieldChange(field); });
}

void FormTarvel::Command1Click()
{
    Guarded([](FormHandlers &handlers) { handlers.Command1Click(); });
}

void FormTarvel::Guarded(const std::function<void(FormHandlers &)> &handler)
{
    try {
        handler(*handlers_);
    } catch (const std::exception &error) {
        ReportRunTimeError(QString::fromUtf8(error.what()), this);
    }
}

} // namespace tarvel::ui
