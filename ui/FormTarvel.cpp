#include "ui/FormTarvel.h"

#include "core/calculator/Recalculate.h"
#include "core/numbers/NumberText.h"
#include "core/numbers/Rounding.h"
#include "ui/CaptionFrame.h"
#include "ui/ControlTable.h"
#include "ui/ErrorReport.h"
#include "ui/FittedLabel.h"
#include "ui/TextBox.h"
#include "ui/WindowFonts.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <exception>
#include <vector>

namespace tarvel::ui {
namespace {

constexpr double ReadingLimit = 444;
// Selection lengths equal the fields' maximum lengths, so the selection covers all of it.
constexpr int ReadingLength = 3;
constexpr int VolumeLength = 4;
constexpr int TargetLength = 2;

std::optional<Field> FieldNamed(const char *name)
{
    for (const Field field : AllFields) {
        if (FieldName(field) == name)
            return field;
    }
    return std::nullopt;
}

bool IsInputField(Field field) { return field == Field::Text1 || field == Field::Text2 || field == Field::Text6; }

QColor ColourOf(TextColour colour)
{
    switch (colour) {
    case TextColour::Red: return {255, 0, 0};
    case TextColour::Blue: return {0, 0, 255};
    case TextColour::Standard: break;
    }
    return {};
}

void SetTextColour(QWidget *widget, TextColour colour)
{
    if (colour == TextColour::Standard)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ColourOf(colour));
    widget->setPalette(palette);
}

QWidget *MakeControl(const ControlSpec &control, QWidget *container)
{
    const QString caption = QString::fromUtf8(control.caption);
    switch (control.kind) {
    case ControlKind::TextBox: {
        auto *box = new TextBox(container);
        box->setAlignment(control.alignment);
        if (control.maxLength > 0)
            box->setMaxLength(control.maxLength);
        box->setReadOnly(control.readOnly);
        return box;
    }
    case ControlKind::Frame: {
        auto *frame = new CaptionFrame(caption, container);
        frame->setAutoFillBackground(true);
        frame->setFocusPolicy(Qt::NoFocus);
        if (control.colour != TextColour::Standard)
            frame->setCaptionColour(ColourOf(control.colour));
        return frame;
    }
    case ControlKind::Label: {
        auto *label = new FittedLabel(caption, container);
        label->setAlignment(control.alignment);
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
    fields_.emplace(boxes_, label1_);
    decimalSeparator_ = QLocale::system().decimalPoint().toStdString();
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    // The load handler.
    FocusStep = 0;
    LoadReferenceTables();
    SelectReadingText();

    ConnectHandlers();
    Box(Field::Text2)->setFocus(); // tab index 0
}

void FormTarvel::BuildControls()
{
    QHash<QString, QWidget *> created;
    std::vector<std::pair<int, QWidget *>> tabOrder;
    for (const ControlSpec &control : ControlTable()) {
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
        widget->lower(); // each row lies under the rows before it
        created.insert(widget->objectName(), widget);

        if (control.kind == ControlKind::TextBox) {
            const Field field = *FieldNamed(control.name);
            boxes_[static_cast<std::size_t>(field)] = static_cast<QLineEdit *>(widget);
            // Inputs are tab stops; results take the focus from a click, to select and copy.
            widget->setFocusPolicy(IsInputField(field) ? Qt::StrongFocus : Qt::ClickFocus);
            tabOrder.emplace_back(control.tabIndex, widget);
        } else if (control.kind == ControlKind::Button) {
            tabOrder.emplace_back(control.tabIndex, widget);
        }
    }

    // Screen readers say what a box holds: its frame's caption, and its tooltip.
    for (const ControlSpec &control : ControlTable()) {
        if (control.kind != ControlKind::TextBox)
            continue;
        QWidget *box = created.value(QString::fromUtf8(control.name));
        box->setAccessibleName(created.value(QString::fromUtf8(control.frame))->property("title").toString().trimmed());
        box->setAccessibleDescription(box->toolTip());
    }

    std::sort(tabOrder.begin(), tabOrder.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);

    label1_ = static_cast<QLabel *>(created.value("Label1"));
    label3_ = static_cast<QLabel *>(created.value("Label3"));
    command1_ = static_cast<QPushButton *>(created.value("Command1"));
}

void FormTarvel::ConnectHandlers()
{
    connect(Box(Field::Text1), &QLineEdit::textChanged, this, [this] { Guarded([this] { Text1Change(); }); });
    connect(Box(Field::Text2), &QLineEdit::textChanged, this, [this] { Guarded([this] { Text2Change(); }); });
    connect(Box(Field::Text6), &QLineEdit::textChanged, this, [this] { Guarded([this] { Text6Change(); }); });
    connect(command1_, &QPushButton::clicked, this, [this] { Guarded([this] { Command1Click(); }); });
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

void FormTarvel::Text1Change()
{
    const double reading = CheckArithmetic(ReadFieldNumber(fields_->Text(Field::Text1)));
    if (reading > ReadingLimit) {
        label3_->show();
        for (const Field field : {Field::Text3, Field::Text8, Field::Text10, Field::Text16})
            fields_->SetText(field, OutOfRangeMark);
        return;
    }
    label3_->hide();
    Recalculate();
}

void FormTarvel::Text2Change() { Recalculate(); }

void FormTarvel::Text6Change()
{
    const double target = CheckArithmetic(ReadFieldNumber(fields_->Text(Field::Text6)));
    if (target > RequiredContentLimit) {
        label3_->show();
        fields_->SetText(Field::Text11, OutOfRangeMark);
        return;
    }
    label3_->hide();
    Recalculate();
}

void FormTarvel::Command1Click()
{
    switch (FocusStep) {
    case 0:
        Box(Field::Text1)->setFocus();
        SelectReadingText();
        break;
    case 1:
        Box(Field::Text6)->setFocus();
        SelectTargetText();
        break;
    default:
        Box(Field::Text2)->setFocus();
        SelectVolumeText();
        break;
    }
    FocusStep = FocusStep < 2 ? static_cast<std::int16_t>(FocusStep + 1) : std::int16_t{0};
    Recalculate();
}

// QLineEdit ends a selection longer than the text at its end, and leaves the caret at 0 when empty.
void FormTarvel::SelectReadingText() { Box(Field::Text1)->setSelection(0, ReadingLength); }
void FormTarvel::SelectVolumeText() { Box(Field::Text2)->setSelection(0, VolumeLength); }
void FormTarvel::SelectTargetText() { Box(Field::Text6)->setSelection(0, TargetLength); }

void FormTarvel::Recalculate() { tarvel::Recalculate(*fields_, tables_, decimalSeparator_); }

void FormTarvel::LoadReferenceTables() { tarvel::LoadReferenceTables(tables_, decimalSeparator_); }

void FormTarvel::Guarded(const std::function<void()> &handler)
{
    if (failed_)
        return;
    try {
        handler();
    } catch (const std::exception &error) {
        failed_ = true;
        ReportRunTimeError(QString::fromUtf8(error.what()), this);
    }
}

} // namespace tarvel::ui
