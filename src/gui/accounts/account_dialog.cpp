#include "account_dialog.h"
#include "gui/common/list_completion.h"

#include "common/folder_routines.h"
#include "core/accounts/account_create_routines.h"
#include "core/shell/shell_seams.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_header_title.h"
#include "gui/common/required_mark.h"
#include "gui/shell/shell_pictures.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

QPixmap sidePicture()
{
    const QString file = ProgramFolder() + QStringLiteral("pictures/AccountCreate.bmp");
    QPixmap picture;
    if (QFile::exists(file))
        picture.load(file);
    if (picture.isNull())
        picture = ShellIcon(QStringLiteral("account")).pixmap(96, 96);
    return picture;
}

// The calendar of a date field: the date chosen, or an invalid one when cancelled.
QDate pickDate(QWidget *parent, const QDate &current)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmCalendar"));
    dialog.setWindowTitle(QStringLiteral("Kalendarz"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("calDate"));
    calendar->setFirstDayOfWeek(Qt::Monday);
    if (current.isValid())
        calendar->setSelectedDate(current);
    layout->addWidget(calendar);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    return dialog.exec() == QDialog::Accepted ? calendar->selectedDate() : QDate();
}

QPushButton *sideButton(const QString &objectName, const QString &hint)
{
    auto *button = new QPushButton(QStringLiteral("…"));
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    button->setFixedWidth(28);
    return button;
}

} // namespace

TAccountDialog::TAccountDialog(const QString &objectName, const QString &title, const QString &assistantText,
                               QWidget *parent)
    : QDialog(parent), m_assistantText(assistantText)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setModal(true);

    auto *outer = new QHBoxLayout(this);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("imgSide"));
    picture->setPixmap(sidePicture());
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    outer->addWidget(picture);

    auto *column = new QVBoxLayout;
    outer->addLayout(column, 1);
    QLabel *header = DialogHeaderTitle(title);
    column->addWidget(header);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("pgcProperties"));
    column->addWidget(m_tabs, 1);
    // A common least width, so the short dialogs are not squeezed under their titles.
    column->addItem(new QSpacerItem(440, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));

    const DialogButtons buttons = AddDialogButtons(column, QStringLiteral("Wprowadź"));
    m_btnConfirm = buttons.confirm;
    m_btnCancel = buttons.cancel;

    connect(m_btnConfirm, &QPushButton::clicked, this, &TAccountDialog::btnConfirmClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &TAccountDialog::btnCancelClick);
    ConfirmOnEnter(this, [this] { btnConfirmClick(); });
}

void TAccountDialog::removeTab(const QString &tabName)
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        QWidget *page = m_tabs->widget(i);
        if (page->objectName() == tabName) {
            m_tabs->removeTab(i);
            page->hide();
            page->setParent(this); // kept (hidden) so that its fields still exist
            fieldChanged();
            return;
        }
    }
}

bool TAccountDialog::hasTab(const QString &tabName) const
{
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->widget(i)->objectName() == tabName)
            return true;
    return false;
}

Money TAccountDialog::amountOf(const QString &text)
{
    QString t = text;
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    t.replace(u',', u'.');
    if (t.isEmpty())
        return Money();
    return Money::fromDecimalText(t).value_or(Money());
}

double TAccountDialog::percentOf(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString TAccountDialog::amountText(Money value)
{
    const bool fine = value.roundedToCents() != value;
    return value.toDecimalText(fine ? 4 : 2);
}

QString TAccountDialog::percentText(double value) { return QString::number(value, 'g', 15); }

TAccountDialog::AmountPicker &TAccountDialog::amountPicker()
{
    static AmountPicker picker;
    return picker;
}

QFormLayout *TAccountDialog::addTab(const QString &objectName, const QString &caption, const QString &note)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    auto *layout = new QVBoxLayout(page);
    if (!note.isEmpty()) {
        auto *label = new QLabel(note);
        label->setObjectName(objectName + QStringLiteral("Note"));
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto *form = new QFormLayout;
    layout->addLayout(form);
    layout->addStretch();
    m_tabs->addTab(page, caption);
    return form;
}

QLabel *NewRequiredMark(const QString &field)
{
    QLabel *label = RequiredMark(QStringLiteral("lbl") + field + QStringLiteral("x"));
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    label->setFixedWidth(12);
    label->hide();
    return label;
}

QLabel *TAccountDialog::mark(const QString &field)
{
    QLabel *label = NewRequiredMark(field);
    m_marks.insert(field, label);
    return label;
}

QWidget *TAccountDialog::withMark(QWidget *field, QLabel *mark)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(mark ? static_cast<QWidget *>(mark) : markSlot());
    return box;
}

QWidget *TAccountDialog::markSlot()
{
    auto *slot = new QWidget;
    slot->setFixedWidth(12);
    return slot;
}

void TAccountDialog::buttonsLastInTabOrder()
{
    // The pages are filled after the buttons were made; Tab runs through the fields first.
    QWidget *last = this;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus)
            last = w;
    if (last == this || last == m_btnCancel)
        return;
    setTabOrder(last, m_btnConfirm);
    setTabOrder(m_btnConfirm, m_btnCancel);
}

QLineEdit *TAccountDialog::lineEdit(const QString &objectName, int maxLength, const QString &hint)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (!hint.isEmpty())
        setHint(edit, hint);
    connect(edit, &QLineEdit::textChanged, this, &TAccountDialog::fieldChanged);
    return edit;
}

QWidget *TAccountDialog::amountField(QLineEdit *edit, QLabel *mark)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    auto *button = sideButton(QStringLiteral("btn") + edit->objectName(), QStringLiteral("Otwórz kalkulator"));
    button->setEnabled(bool(amountPicker()));
    connect(button, &QPushButton::clicked, this, [this, edit] {
        if (!amountPicker())
            return;
        Money value = amountOf(edit->text());
        if (amountPicker()(this, value))
            edit->setText(amountText(value));
    });
    row->addWidget(button);
    if (mark)
        row->addWidget(mark);
    return box;
}

QWidget *TAccountDialog::dateField(QLineEdit *edit, QLabel *mark)
{
    // "9999-99-99": digits may be left out, the dashes stay.
    edit->setInputMask(QStringLiteral("0000-00-00;_"));
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    auto *button = sideButton(QStringLiteral("btn") + edit->objectName(), QStringLiteral("Otwórz kalendarz"));
    connect(button, &QPushButton::clicked, this, [this, edit] {
        const QDate chosen = pickDate(this, QDate::fromString(edit->text(), QStringLiteral("yyyy-MM-dd")));
        if (chosen.isValid())
            edit->setText(chosen.toString(QStringLiteral("yyyy-MM-dd")));
    });
    row->addWidget(button);
    if (mark)
        row->addWidget(mark);
    return box;
}

void TAccountDialog::setHint(QWidget *field, const QString &hint)
{
    field->setToolTip(hint);
    field->setStatusTip(hint);
    field->installEventFilter(this);
}

void TAccountDialog::showMarks(const QStringList &fields)
{
    for (auto it = m_marks.begin(); it != m_marks.end(); ++it)
        it.value()->setVisible(fields.contains(it.key()));
}

bool TAccountDialog::markShown(const QString &field) const
{
    const QLabel *label = m_marks.value(field);
    return label && !label->isHidden();
}

void TAccountDialog::btnConfirmClick()
{
    if (confirm())
        accept();
}

void TAccountDialog::btnCancelClick() { reject(); }

void TAccountDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The first field of the open tab, not the row of tabs, takes the focus.
        if (QWidget *page = m_tabs->currentWidget())
            for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
                if (!page->isAncestorOf(w))
                    break;
                if (w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
    }
    fieldChanged();
    AssistantAnimate(QStringLiteral("DoMagic2"));
    if (!m_assistantText.isEmpty())
        AssistantThink(m_assistantText);
}

void TAccountDialog::done(int result)
{
    AssistantAnimate(QStringLiteral("Blink"));
    QDialog::done(result);
}

bool TAccountDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && !widget->statusTip().isEmpty())
            AssistantThink(widget->statusTip());
    return QDialog::eventFilter(watched, event);
}

TAccountDialog::OpeningBalance TAccountDialog::addOpeningBalanceTab(const QString &balanceHint,
                                                                    const QString &currencyHint,
                                                                    const QString &dateHint)
{
    OpeningBalance fields;
    QFormLayout *value = addTab(QStringLiteral("tabValue"), QStringLiteral("&Wartość"));
    fields.balance = lineEdit(QStringLiteral("txtBalance"), 20, balanceHint);
    fields.balance->setText(QStringLiteral("0.00"));
    fields.currency = new QComboBox;
    fields.currency->setObjectName(QStringLiteral("cboACR"));
    fields.currency->setEditable(true);
    fields.currency->setInsertPolicy(QComboBox::NoInsert);
    fields.currency->addItems(AccountCreateRoutines::CurrencySymbols());
    fields.currency->lineEdit()->setMaxLength(3);
    fields.currency->setEditText(QStringLiteral("PLN"));
    CompleteFromList(fields.currency);
    setHint(fields.currency, currencyHint);
    connect(fields.currency, &QComboBox::editTextChanged, this, &TAccountDialog::fieldChanged);
    auto *balanceRow = new QWidget;
    auto *row = new QHBoxLayout(balanceRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(amountField(fields.balance), 1);
    row->addWidget(fields.currency);
    row->addWidget(mark(QStringLiteral("ACR")));
    value->addRow(QStringLiteral("Saldo początkowe:"), balanceRow);
    fields.date = lineEdit(QStringLiteral("txtDate"), 0, dateHint);
    value->addRow(QStringLiteral("Saldo z dnia:"), dateField(fields.date, mark(QStringLiteral("DDT"))));
    fields.date->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    return fields;
}
