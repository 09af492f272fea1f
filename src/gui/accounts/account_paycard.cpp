#include "account_paycard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace AccountCreateRoutines;

TfrmAccountPaycard::TfrmAccountPaycard(QWidget *parent)
    : TAccountDialog(QStringLiteral("frmAccountPaycard"), QStringLiteral("Właściwości karty bankowej"),
                     QStringLiteral("Tutaj wprowadzasz parametry konto. Oprócz nazwy konta możesz również wprowadzić "
                                    "dowolny komentarz."),
                     parent)
{
    m_accounts = BankAccountNames();

    QFormLayout *name = addTab(
        QStringLiteral("tabName"), QStringLiteral("&Nazwa"),
        QStringLiteral("Wprowadź nazwę karty oraz wybierz rachunek bankowy, z którym karta jest powiązana. Dla karty "
                       "kredytowej warto założyć osobny rachunek bankowy. Numer karty możesz pominąć. Nazwa karty "
                       "powinna być unikalna."));
    txtCNM = lineEdit(QStringLiteral("txtCNM"), 255);
    txtCNB = lineEdit(QStringLiteral("txtCNB"), 40);
    lblCNBVerdict = new QLabel(kNoCardNumberNeeded);
    lblCNBVerdict->setObjectName(QStringLiteral("lblCNBVerdict"));
    lblCNBVerdict->setWordWrap(true);
    connect(txtCNB, &QLineEdit::textChanged, this,
            [this](const QString &text) { lblCNBVerdict->setText(CardNumberVerdict(text)); });
    cboCAI = new QComboBox;
    cboCAI->setObjectName(QStringLiteral("cboCAI"));
    cboCAI->addItems(m_accounts);
    cboCAI->setCurrentIndex(-1);
    cboCAI->installEventFilter(this);
    connect(cboCAI, &QComboBox::currentTextChanged, this, &TfrmAccountPaycard::fieldChanged);
    txtCCM = lineEdit(QStringLiteral("txtCCM"), 255);
    name->addRow(QStringLiteral("Nazwa karty:"), withMark(txtCNM, mark(QStringLiteral("CNM"))));
    name->addRow(QStringLiteral("Numer karty:"), withMark(txtCNB, nullptr));
    name->addRow(QString(), lblCNBVerdict);
    name->addRow(QStringLiteral("Konto karty:"), withMark(cboCAI, mark(QStringLiteral("CAI"))));
    name->addRow(QStringLiteral("Komentarz:"), withMark(txtCCM, nullptr));

    QFormLayout *settlement = addTab(QStringLiteral("tabSettlement"), QStringLiteral("&Rozliczenie"));
    cboCTP = new QComboBox;
    cboCTP->setObjectName(QStringLiteral("cboCTP"));
    cboCTP->addItems(PaycardTypeTexts());
    cboCTP->setCurrentIndex(-1);
    connect(cboCTP, &QComboBox::currentTextChanged, this, &TfrmAccountPaycard::fieldChanged);
    txtCRD = lineEdit(QStringLiteral("txtCRD"), 0);
    cboCRI = new QComboBox;
    cboCRI->setObjectName(QStringLiteral("cboCRI"));
    cboCRI->addItems(SettlementIntervalTexts());
    cboCRI->setCurrentIndex(-1);
    connect(cboCRI, &QComboBox::currentTextChanged, this, &TfrmAccountPaycard::fieldChanged);
    settlement->addRow(QStringLiteral("Rozliczenie według:"), withMark(cboCTP, mark(QStringLiteral("CTP"))));
    settlement->addRow(QStringLiteral("Pierwsze rozliczenie:"), dateField(txtCRD, mark(QStringLiteral("CRD"))));
    settlement->addRow(QStringLiteral("Częstotliwość rozliczania:"), withMark(cboCRI, mark(QStringLiteral("CRI"))));
    txtCRD->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

    QFormLayout *limits = addTab(QStringLiteral("tabLimits"), QStringLiteral("&Limity"));
    txtCDL = lineEdit(QStringLiteral("txtCDL"), 20);
    txtCML = lineEdit(QStringLiteral("txtCML"), 20);
    chkCDL = new QCheckBox(QStringLiteral("Brak limitu dziennego"));
    chkCDL->setObjectName(QStringLiteral("chkCDL"));
    chkCML = new QCheckBox(QStringLiteral("Brak limitu miesięcznego"));
    chkCML->setObjectName(QStringLiteral("chkCML"));
    limits->addRow(QStringLiteral("Dziennie wypłat:"), amountField(txtCDL, mark(QStringLiteral("CDL"))));
    limits->addRow(QString(), chkCDL);
    limits->addRow(QStringLiteral("Miesięcznie wypłat:"), amountField(txtCML, mark(QStringLiteral("CML"))));
    limits->addRow(QString(), chkCML);
    connect(txtCDL, &QLineEdit::textChanged, this, [this] { limitChanged(txtCDL, chkCDL); });
    connect(txtCML, &QLineEdit::textChanged, this, [this] { limitChanged(txtCML, chkCML); });
    connect(chkCDL, &QCheckBox::toggled, this, [this](bool on) { noLimitToggled(txtCDL, chkCDL, on); });
    connect(chkCML, &QCheckBox::toggled, this, [this](bool on) { noLimitToggled(txtCML, chkCML, on); });

    QFormLayout *fees = addTab(QStringLiteral("tabFees"), QStringLiteral("&Prowizje"));
    txtCNOC = feeRow(fees, QStringLiteral("Prowizja od wypłaty w bankomacie własnego banku"), "CNOC", "CNOH", &txtCNOH);
    txtCFOC = feeRow(fees, QStringLiteral("Prowizja od wypłaty w bankomacie obcego banku"), "CFOC", "CFOH", &txtCFOH);
    txtCEOC = feeRow(fees, QStringLiteral("Prowizja od transakcji bezgotówkowych"), "CEOC", "CEOH", &txtCEOH);

    for (QLineEdit *edit : {txtCDL, txtCML, txtCNOC, txtCNOH, txtCFOC, txtCFOH, txtCEOC, txtCEOH})
        edit->setText(QStringLiteral("0"));
    setReady();
}

QLineEdit *TfrmAccountPaycard::feeRow(QFormLayout *form, const QString &caption, const char *percentName,
                                      const char *minimumName, QLineEdit **minimum)
{
    QLineEdit *percent = lineEdit(QStringLiteral("txt") + QLatin1String(percentName), 6);
    *minimum = lineEdit(QStringLiteral("txt") + QLatin1String(minimumName), 20);
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    percent->setFixedWidth(60);
    (*minimum)->setFixedWidth(90);
    row->addWidget(percent);
    row->addWidget(new QLabel(QStringLiteral("%,  minimalna:")));
    row->addWidget(amountField(*minimum));
    row->addStretch(1);
    form->addRow(caption, box);
    return percent;
}

void TfrmAccountPaycard::limitChanged(QLineEdit *edit, QCheckBox *box)
{
    // "Brak limitu" is ticked exactly when the limit is 0.
    const QSignalBlocker blocker(box);
    box->setChecked(amountOf(edit->text()).isZero());
}

void TfrmAccountPaycard::noLimitToggled(QLineEdit *edit, QCheckBox *box, bool checked)
{
    if (checked) {
        edit->setText(QStringLiteral("0"));
    } else if (amountOf(edit->text()).isZero()) {
        const QSignalBlocker blocker(box);
        box->setChecked(true);
        edit->setFocus();
    }
}

void TfrmAccountPaycard::setForm(const PaycardForm &form)
{
    txtCNM->setText(form.name);
    txtCNB->setText(form.number);
    cboCAI->setCurrentIndex(int(m_accounts.indexOf(form.account)));
    txtCCM->setText(form.comment);
    cboCTP->setCurrentIndex(int(PaycardTypeTexts().indexOf(form.typeText)));
    if (!form.date.isEmpty())
        txtCRD->setText(form.date);
    cboCRI->setCurrentIndex(int(SettlementIntervalTexts().indexOf(form.intervalText)));
    txtCDL->setText(amountText(form.dailyLimit));
    txtCML->setText(amountText(form.monthlyLimit));
    txtCNOC->setText(percentText(form.atmOwnPercent));
    txtCNOH->setText(amountText(form.atmOwnMinimum));
    txtCFOC->setText(percentText(form.atmOtherPercent));
    txtCFOH->setText(amountText(form.atmOtherMinimum));
    txtCEOC->setText(percentText(form.cashlessPercent));
    txtCEOH->setText(amountText(form.cashlessMinimum));
    fieldChanged();
}

PaycardForm TfrmAccountPaycard::form() const
{
    PaycardForm f;
    f.name = txtCNM->text();
    f.number = txtCNB->text();
    f.account = cboCAI->currentText();
    f.comment = txtCCM->text();
    f.typeText = cboCTP->currentText();
    f.date = txtCRD->text();
    f.intervalText = cboCRI->currentText();
    f.dailyLimit = amountOf(txtCDL->text());
    f.monthlyLimit = amountOf(txtCML->text());
    f.atmOwnPercent = percentOf(txtCNOC->text());
    f.atmOwnMinimum = amountOf(txtCNOH->text());
    f.atmOtherPercent = percentOf(txtCFOC->text());
    f.atmOtherMinimum = amountOf(txtCFOH->text());
    f.cashlessPercent = percentOf(txtCEOC->text());
    f.cashlessMinimum = amountOf(txtCEOH->text());
    return f;
}

void TfrmAccountPaycard::updateMarks() { showMarks(PaycardMarks(form(), m_accounts)); }

bool TfrmAccountPaycard::confirm()
{
    PaycardForm f = form();
    if (!ConfirmPaycardForm(f, m_accounts))
        return false;
    txtCNM->setText(f.name);
    txtCNB->setText(f.number);
    txtCCM->setText(f.comment);
    m_confirmed = f;
    return true;
}

bool TfrmAccountPaycard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cboCAI && event->type() == QEvent::FocusIn && m_accounts.isEmpty()) {
        // Only when the user enters the field, not when the focus comes back after the message.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
            || reason == Qt::ShortcutFocusReason)
            ReportNoCardAccount();
    }
    return TAccountDialog::eventFilter(watched, event);
}
