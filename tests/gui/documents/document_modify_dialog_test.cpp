// The document dialog offscreen: opening, the sign rules, templates, the confirmation's checks,
// the pickers, the keyboard, and the two routines that open it.
#include "document_modify_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>

using namespace DocumentModifyRoutines;

namespace {

const QString kInvalid = QStringLiteral("Nieprawidłowe informacje");

class DocumentModifyDialogTest : public DocumentDialogTest {
protected:
    std::unique_ptr<TfrmDocumentModify> dialog;

    // A new document's dialog as CreateDocumentInteractive opens it, shown.
    TfrmDocumentModify *openNew(const QString &category = QStringLiteral("Wydatki"))
    {
        dialog = std::make_unique<TfrmDocumentModify>();
        DocumentForm f;
        f.category = category;
        f.date = QStringLiteral("2024-03-10");
        f.account = QStringLiteral("Portfel");
        dialog->setForm(f);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog.get();
    }
    template <class T> T *field(const char *name) { return child<T>(dialog.get(), name); }
    void leave(QWidget *w)
    {
        // Tab moves on to the next field, as a user leaves it.
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Tab);
    }
    void fillValid()
    {
        type(field<QComboBox>("cboDNM"), QStringLiteral("Zakupy"));
        type(field<QComboBox>("cboDCN"), QStringLiteral("Sklep"));
        type(field<QLineEdit>("txtDVL"), QStringLiteral("120"));
        leave(field<QLineEdit>("txtDVL"));
    }
};

TEST_F(DocumentModifyDialogTest, OpeningFillsTheListsAndChoosesExpense)
{
    addElement(QStringLiteral("Zakupy"), QStringLiteral("Sklep"), -50);
    addElement(QStringLiteral("Apteka"), QStringLiteral("Apteka"), 0);
    openNew();
    auto *names = field<QComboBox>("cboDNM");
    ASSERT_EQ(names->count(), 2);
    EXPECT_EQ(names->itemText(0), QStringLiteral("Apteka"));
    EXPECT_EQ(names->currentText(), QString());
    auto *accounts = field<QComboBox>("cboDAI");
    EXPECT_EQ(dialog->accountNames(), (QStringList{"Portfel"})); // cash wallets for a cash payment
    EXPECT_EQ(accounts->currentText(), QStringLiteral("Portfel"));
    EXPECT_TRUE(dialog->categoryNames().contains(QStringLiteral("Wydatki")));
    EXPECT_EQ(field<QComboBox>("cboDCT")->currentText(), QStringLiteral("Wydatki"));
    EXPECT_EQ(field<QComboBox>("cboDCN")->count(), 1);
    EXPECT_EQ(field<QComboBox>("cboDPT")->currentText(), QStringLiteral("Płatność gotówką"));
    EXPECT_EQ(field<QComboBox>("cboDPT")->count(), 3);
    EXPECT_TRUE(field<QRadioButton>("chkExpense")->isChecked());
    EXPECT_FALSE(field<QRadioButton>("chkIncome")->isChecked());
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("0.00"));
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("0.00"));
    EXPECT_TRUE(field<QComboBox>("cboDPI")->isHidden());
    EXPECT_TRUE(field<QLabel>("lblDPI")->isHidden());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Właściwości płatności"));
    EXPECT_EQ(QApplication::focusWidget() == names || QApplication::focusWidget() == names->lineEdit(), true);
    // Markers: name, contact and value are missing.
    EXPECT_TRUE(dialog->markerShown(QStringLiteral("cboDNM")));
    EXPECT_TRUE(dialog->markerShown(QStringLiteral("cboDCN")));
    EXPECT_TRUE(dialog->markerShown(QStringLiteral("txtDVL")));
    EXPECT_FALSE(dialog->markerShown(QStringLiteral("txtDDT")));
    EXPECT_FALSE(dialog->markerShown(QStringLiteral("cboDAI")));
    EXPECT_FALSE(dialog->markerShown(QStringLiteral("cboDCT")));
    EXPECT_FALSE(dialog->markerShown(QStringLiteral("cboDPT")));
    EXPECT_EQ(child<QLabel>(dialog.get(), "lblcboDNMRequired")->toolTip(), QStringLiteral("Wymagane"));
}

TEST_F(DocumentModifyDialogTest, MarkersFollowTheFields)
{
    openNew();
    type(field<QComboBox>("cboDNM"), QStringLiteral("Zakupy"));
    EXPECT_FALSE(dialog->markerShown(QStringLiteral("cboDNM")));
    type(field<QComboBox>("cboDCT"), QStringLiteral("Nieznana"));
    EXPECT_TRUE(dialog->markerShown(QStringLiteral("cboDCT")));
    type(field<QComboBox>("cboDAI"), QStringLiteral("Konto")); // a bank account, not a cash wallet
    EXPECT_TRUE(dialog->markerShown(QStringLiteral("cboDAI")));
    field<QLineEdit>("txtDDT")->setText(QStringLiteral("2024-02-30"));
    EXPECT_TRUE(dialog->markerShown(QStringLiteral("txtDDT")));
    field<QLineEdit>("txtDDT")->setText(QStringLiteral("2024-02-29"));
    EXPECT_FALSE(dialog->markerShown(QStringLiteral("txtDDT")));
}

TEST_F(DocumentModifyDialogTest, LeavingTheValueFieldSignsAndPaysInFull)
{
    openNew();
    type(field<QLineEdit>("txtDVL"), QStringLiteral("120"));
    leave(field<QLineEdit>("txtDVL"));
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("-120.00"));
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("-120.00"));
    EXPECT_FALSE(dialog->markerShown(QStringLiteral("txtDVL")));

    field<QRadioButton>("chkIncome")->click();
    type(field<QLineEdit>("txtDVL"), QStringLiteral("-75,5"));
    leave(field<QLineEdit>("txtDVL"));
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("75.50"));
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("75.50"));
}

TEST_F(DocumentModifyDialogTest, TheRadioButtonsSignBothAmounts)
{
    openNew();
    type(field<QLineEdit>("txtDVL"), QStringLiteral("120"));
    leave(field<QLineEdit>("txtDVL"));
    type(field<QLineEdit>("txtDPD"), QStringLiteral("50"));
    leave(field<QLineEdit>("txtDPD"));
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("50.00"));
    field<QRadioButton>("chkExpense")->click();
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("-120.00"));
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("-50.00"));
    field<QRadioButton>("chkIncome")->click();
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("120.00"));
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("50.00"));
    // With the keyboard: the arrow moves to the other kind.
    field<QRadioButton>("chkIncome")->setFocus();
    QTest::keyClick(field<QRadioButton>("chkIncome"), Qt::Key_Right);
    EXPECT_TRUE(field<QRadioButton>("chkExpense")->isChecked());
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("-120.00"));
}

TEST_F(DocumentModifyDialogTest, AmountsTakeAtMostEightTypedCharacters)
{
    openNew();
    type(field<QLineEdit>("txtDVL"), QStringLiteral("1234567890"));
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("12345678"));
    type(field<QLineEdit>("txtDVL"), QStringLiteral("12.345"));
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("12.34"));
    type(field<QLineEdit>("txtDVL"), QStringLiteral("1a2"));
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("12"));
}

TEST_F(DocumentModifyDialogTest, TemplateWithAZeroValueFillsTheAmounts)
{
    addElement(QStringLiteral("Chleb"), QStringLiteral("Piekarnia"), -80);
    openNew();
    field<QRadioButton>("chkIncome")->click();
    auto *names = field<QComboBox>("cboDNM");
    names->setCurrentIndex(0);
    Q_EMIT names->activated(0);
    EXPECT_EQ(names->currentText(), QStringLiteral("Chleb"));
    EXPECT_EQ(field<QComboBox>("cboDCN")->currentText(), QStringLiteral("Piekarnia"));
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("-80.00"));
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("-80.00"));
    EXPECT_TRUE(field<QRadioButton>("chkExpense")->isChecked());
    EXPECT_FALSE(dialog->markerShown(QStringLiteral("cboDCN")));
}

TEST_F(DocumentModifyDialogTest, TemplateChangesOnlyTheContactWhenAValueIsThere)
{
    addElement(QStringLiteral("Chleb"), QStringLiteral("Piekarnia"), -80);
    openNew();
    field<QRadioButton>("chkIncome")->click();
    type(field<QLineEdit>("txtDVL"), QStringLiteral("50"));
    leave(field<QLineEdit>("txtDVL"));
    // Chosen with the keyboard: the arrow key in the name list.
    auto *names = field<QComboBox>("cboDNM");
    names->setFocus();
    QTest::keyClick(names, Qt::Key_Down);
    EXPECT_EQ(field<QComboBox>("cboDCN")->currentText(), QStringLiteral("Piekarnia"));
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("50.00"));
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("50.00"));
    EXPECT_TRUE(field<QRadioButton>("chkIncome")->isChecked());
}

TEST_F(DocumentModifyDialogTest, ConfirmRefusesEachMissingFieldAndStaysOpen)
{
    struct Case {
        const char *what;
        std::function<void(TfrmDocumentModify *)> spoil;
    };
    const std::vector<Case> cases = {
        {"name", [](TfrmDocumentModify *d) { child<QComboBox>(d, "cboDNM")->setEditText(QString()); }},
        {"date", [](TfrmDocumentModify *d) { child<QLineEdit>(d, "txtDDT")->setText(QStringLiteral("2024-13-01")); }},
        {"account", [](TfrmDocumentModify *d) { child<QComboBox>(d, "cboDAI")->setEditText(QStringLiteral("Brak")); }},
        {"category", [](TfrmDocumentModify *d) { child<QComboBox>(d, "cboDCT")->setEditText(QStringLiteral("Brak")); }},
        {"contact", [](TfrmDocumentModify *d) { child<QComboBox>(d, "cboDCN")->setEditText(QStringLiteral("  ")); }},
        {"value", [](TfrmDocumentModify *d) { child<TAmountEdit>(d, "txtDVL")->setValue(Money()); }},
    };
    for (const Case &c : cases) {
        openNew();
        fillValid();
        c.spoil(dialog.get());
        prompt.clear();
        dialog->btnConfirmClick();
        EXPECT_EQ(prompt.count(), 1) << c.what;
        EXPECT_EQ(prompt.lastTitle(), kInvalid) << c.what;
        EXPECT_TRUE(dialog->isVisible()) << c.what;
        EXPECT_EQ(dialog->result(), int(QDialog::Rejected)) << c.what;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Contacts")).toInt(), 1);
    // All fields valid: the dialog closes as confirmed.
    openNew();
    fillValid();
    prompt.clear();
    dialog->btnConfirmClick();
    EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString();
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog->form().contactId, shop);
    EXPECT_EQ(dialog->form().accountId, wallet);
}

TEST_F(DocumentModifyDialogTest, ConfirmCleansTheTextsAndSignsThePaidPart)
{
    openNew();
    fillValid();
    type(field<QComboBox>("cboDNM"), QStringLiteral(" Zakupy & co? "));
    type(field<QLineEdit>("txtDPD"), QStringLiteral("30"));
    type(field<QLineEdit>("txtDCM"), QStringLiteral("paragon #7!"));
    dialog->btnConfirmClick();
    ASSERT_EQ(dialog->result(), int(QDialog::Accepted)) << prompt.lastText().toStdString();
    const DocumentForm f = dialog->form();
    EXPECT_EQ(f.name, QStringLiteral("Zakupy  co"));
    EXPECT_EQ(f.comment, QStringLiteral("paragon 7"));
    EXPECT_EQ(f.value, Money::fromUnits(-120));
    EXPECT_EQ(f.paid, Money::fromUnits(-30));
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("-30.00"));
}

TEST_F(DocumentModifyDialogTest, ChoosingTheMethodRefillsTheAccountList)
{
    run(QStringLiteral("INSERT INTO Paycards (CWN,CNM,CAI) VALUES ('Test','Visa',?)"), {bank});
    openNew();
    auto *method = field<QComboBox>("cboDPT");
    method->setCurrentIndex(method->findText(QStringLiteral("Płatność przelewem")));
    Q_EMIT method->activated(method->currentIndex());
    EXPECT_EQ(dialog->accountNames(), (QStringList{"Konto"}));
    EXPECT_EQ(field<QComboBox>("cboDAI")->currentText(), QStringLiteral("Konto"));
    method->setCurrentIndex(method->findText(QStringLiteral("Płatność kartą")));
    Q_EMIT method->activated(method->currentIndex());
    EXPECT_EQ(dialog->accountNames(), (QStringList{"Visa"}));
    EXPECT_EQ(field<QComboBox>("cboDAI")->currentText(), QStringLiteral("Visa"));
    // Typed letters do not change the method; the arrow keys do.
    method->setFocus();
    QTest::keyClicks(method, QStringLiteral("pP"));
    EXPECT_EQ(method->currentText(), QStringLiteral("Płatność kartą"));
    QTest::keyClick(method, Qt::Key_Down);
    EXPECT_EQ(method->currentText(), QStringLiteral("Płatność przelewem"));
    EXPECT_EQ(dialog->accountNames(), (QStringList{"Konto"}));
    QTest::keyClick(method, Qt::Key_Up);
    EXPECT_EQ(dialog->accountNames(), (QStringList{"Visa"}));
    fillValid();
    dialog->btnConfirmClick();
    ASSERT_EQ(dialog->result(), int(QDialog::Accepted)) << prompt.lastText().toStdString();
    EXPECT_EQ(dialog->form().accountId, bank);
    EXPECT_GT(dialog->form().paycardId, 0);
}

TEST_F(DocumentModifyDialogTest, PaidFieldMenu)
{
    openNew();
    fillValid();
    auto *menu = dialog->findChild<QMenu *>(QStringLiteral("popDPD"));
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Zapłacone", "Cofnij", "Wytnij", "Kopiuj", "Wklej", "Usuń", "Zaznacz wszystko"}));
    dialog->findChild<QAction *>(QStringLiteral("popClear"))->trigger();
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("0.00"));
    dialog->findChild<QAction *>(QStringLiteral("popPaid"))->trigger();
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("-120.00"));
}

TEST_F(DocumentModifyDialogTest, CalculatorResultBecomesValueAndPaidPart)
{
    openNew();
    QString preset;
    Pickers().runCalculator = [&](TfrmCalculateInterface &calculator) {
        preset = calculator.display();
        for (QChar k : QStringLiteral("3x40="))
            calculator.pressKey(k);
        calculator.btnCloseClick();
        return calculator.result();
    };
    child<QToolButton>(dialog.get(), "btnDVL")->click();
    EXPECT_EQ(preset, QStringLiteral("0"));
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("-120.00")); // the checked kind's sign
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("-120.00"));

    Pickers().runCalculator = [&](TfrmCalculateInterface &calculator) {
        preset = calculator.display();
        for (QChar k : QStringLiteral("+20="))
            calculator.pressKey(k);
        calculator.btnCloseClick();
        return calculator.result();
    };
    child<QToolButton>(dialog.get(), "btnDPD")->click();
    EXPECT_EQ(preset, QStringLiteral("-120"));
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("-100.00"));
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("-120.00"));
}

TEST_F(DocumentModifyDialogTest, CalculatorResultOutsideTheRangeIsRefused)
{
    openNew();
    fillValid();
    Pickers().runCalculator = [&](TfrmCalculateInterface &calculator) {
        for (QChar k : QStringLiteral("x99999999="))
            calculator.pressKey(k);
        calculator.btnCloseClick();
        return calculator.result();
    };
    child<QToolButton>(dialog.get(), "btnDVL")->click();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa kwota"));
    EXPECT_EQ(amountText(dialog.get(), "txtDVL"), QStringLiteral("-120.00"));
    // Closed another way: the amount stays as well, without a message.
    prompt.clear();
    Pickers().runCalculator = [&](TfrmCalculateInterface &calculator) {
        calculator.pressKey(u'5');
        calculator.reject();
        return calculator.result();
    };
    child<QToolButton>(dialog.get(), "btnDPD")->click();
    EXPECT_TRUE(prompt.empty());
    EXPECT_EQ(amountText(dialog.get(), "txtDPD"), QStringLiteral("-120.00"));
}

TEST_F(DocumentModifyDialogTest, CalendarWritesTheChosenDate)
{
    openNew();
    QDate shown;
    Pickers().pickCalendar = [&](QWidget *, const QDate &date) -> std::optional<QDate> {
        shown = date;
        return QDate(2024, 4, 2);
    };
    child<QToolButton>(dialog.get(), "btnDDT")->click();
    EXPECT_EQ(shown, QDate(2024, 3, 10));
    EXPECT_EQ(field<QLineEdit>("txtDDT")->text(), QStringLiteral("2024-04-02"));
    // F4 in the date field opens it too; dismissed, the date stays.
    Pickers().pickCalendar = [&](QWidget *, const QDate &) -> std::optional<QDate> { return std::nullopt; };
    field<QLineEdit>("txtDDT")->setFocus();
    QTest::keyClick(field<QLineEdit>("txtDDT"), Qt::Key_F4);
    EXPECT_EQ(field<QLineEdit>("txtDDT")->text(), QStringLiteral("2024-04-02"));
}

TEST_F(DocumentModifyDialogTest, EnterConfirmsFromAnyFieldEscCancels)
{
    openNew();
    fillValid();
    auto *contact = field<QComboBox>("cboDCN");
    contact->setFocus();
    QTest::keyClick(contact->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted)) << prompt.lastText().toStdString();

    openNew();
    fillValid();
    field<QLineEdit>("txtDCM")->setFocus();
    QTest::keyClick(field<QLineEdit>("txtDCM"), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), int(QDialog::Rejected));
}

TEST_F(DocumentModifyDialogTest, EnterInTheValueFieldCountsAsLeavingIt)
{
    openNew();
    type(field<QComboBox>("cboDNM"), QStringLiteral("Zakupy"));
    type(field<QComboBox>("cboDCN"), QStringLiteral("Sklep"));
    type(field<QLineEdit>("txtDVL"), QStringLiteral("45"));
    QTest::keyClick(field<QLineEdit>("txtDVL"), Qt::Key_Enter);
    ASSERT_EQ(dialog->result(), int(QDialog::Accepted)) << prompt.lastText().toStdString();
    EXPECT_EQ(dialog->form().value, Money::fromUnits(-45));
    EXPECT_EQ(dialog->form().paid, Money::fromUnits(-45));
}

TEST_F(DocumentModifyDialogTest, TabGoesThroughTheFieldsInTheirOrder)
{
    openNew();
    const QStringList expected = {"cboDNM", "cboDCN", "txtDDT", "txtDVL", "chkExpense", "txtDPD",
                                  "cboDPT", "cboDAI", "cboDCT", "txtDCM", "btnConfirm", "btnCancel"};
    field<QComboBox>("cboDNM")->setFocus();
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (qobject_cast<QLineEdit *>(w) && qobject_cast<QComboBox *>(w->parentWidget()))
            w = w->parentWidget();
        seen << w->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(DocumentModifyDialogTest, SideButtonsWithoutTheirDialogsGiveTheNotice)
{
    openNew();
    child<QToolButton>(dialog.get(), "btnAccount")->click();
    child<QToolButton>(dialog.get(), "btnDCN")->click();
    child<QPushButton>(dialog.get(), "btnSaveAs")->click();
    EXPECT_EQ(prompt.count(), 3);
    // With the account dialog plugged in, its new account is in the list afterwards.
    prompt.clear();
    DocumentModifyHooks().createAccount = [](QWidget *) {
        run(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR) VALUES (6,'Test','Skarbonka','PLN')"));
        return true;
    };
    DocumentModifyHooks().createContact = [](QWidget *) {
        run(QStringLiteral("INSERT INTO Contacts (CWN,CSN) VALUES ('Test','Apteka')"));
        return true;
    };
    child<QToolButton>(dialog.get(), "btnAccount")->click();
    child<QToolButton>(dialog.get(), "btnDCN")->click();
    EXPECT_TRUE(prompt.empty());
    EXPECT_TRUE(dialog->accountNames().contains(QStringLiteral("Skarbonka")));
    EXPECT_EQ(field<QComboBox>("cboDCN")->count(), 2);
}

TEST_F(DocumentModifyDialogTest, NewTemplateFromTheDialog)
{
    openNew();
    script = [](QDialog &d) {
        type(child<QLineEdit>(&d, "txtENM"), QStringLiteral("Apteka"));
        type(child<QComboBox>(&d, "cboECM"), QStringLiteral("Apteka Zdrowie"));
        d.accept();
        return d.result();
    };
    child<QToolButton>(dialog.get(), "btnDNM")->click();
    EXPECT_EQ(field<QComboBox>("cboDNM")->findText(QStringLiteral("Apteka")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ECM FROM Elements WHERE EWN='Test' AND ENM='Apteka'")).toString(),
              QStringLiteral("Apteka Zdrowie"));
    // The same name once more: refused with the dialog's texts.
    child<QToolButton>(dialog.get(), "btnDNM")->click();
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Utworzenie elmentu jest niemożliwe."));
}

TEST_F(DocumentModifyDialogTest, NoLabelIsClipped)
{
    openNew();
    dialog->adjustSize();
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->isHidden() || label->wordWrap() || label->text().isEmpty())
            continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
    }
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->isHidden())
            continue;
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
    }
}

// ---- The routines ----------------------------------------------------------------------------

TEST_F(DocumentModifyDialogTest, CreateWithTheKeyboardStoresThePayment)
{
    script = [this](QDialog &d) {
        type(child<QComboBox>(&d, "cboDNM"), QStringLiteral("Zakupy"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nowy sklep"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // date
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // value
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("120"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // kind
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // paid
        auto *paid = child<QLineEdit>(&d, "txtDPD");
        EXPECT_EQ(QApplication::focusWidget(), paid);
        paid->selectAll();
        QTest::keyClicks(paid, QStringLiteral("0"));
        QTest::keyClick(paid, Qt::Key_Return);
        return d.result();
    };
    ASSERT_TRUE(CreateDocumentInteractive(QStringLiteral("Wydatki"), QDate(2024, 3, 10)))
        << prompt.lastText().toStdString();
    QSqlQuery q = run(QStringLiteral("SELECT DNM,DVL,DPD,DAI,DDT,Contacts.CSN FROM Documents, Contacts "
                                     "WHERE Contacts.ID=Documents.DCN AND DWN='Test'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Zakupy"));
    EXPECT_EQ(q.value(1).toLongLong(), Money::fromUnits(-120).raw());
    EXPECT_EQ(q.value(2).toLongLong(), 0); // planned
    EXPECT_EQ(q.value(3).toInt(), wallet);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("2024-03-10"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("Nowy sklep"));
    EXPECT_FALSE(q.next());
}

TEST_F(DocumentModifyDialogTest, CreateWithoutADefaultAccountOpensNoDialog)
{
    run(QStringLiteral("UPDATE Accounts SET ADF=0"));
    EXPECT_FALSE(CreateDocumentInteractive(QStringLiteral("Wydatki"), QDate(2024, 3, 10)));
    EXPECT_EQ(dialogsRun, 0);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe konto"));
}

TEST_F(DocumentModifyDialogTest, CreateCancelledStoresNothing)
{
    script = [](QDialog &d) {
        type(child<QComboBox>(&d, "cboDNM"), QStringLiteral("Zakupy"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return d.result();
    };
    EXPECT_FALSE(CreateDocumentInteractive(QStringLiteral("Wydatki"), QDate(2024, 3, 10)));
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Documents")).toInt(), 0);
}

TEST_F(DocumentModifyDialogTest, EditKeepsIdAndNumberAndRecomputesTheFactor)
{
    const int euro = lastId(run(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR) VALUES (6,'Test','Euro','EUR')")));
    const int id = addDocument(QStringLiteral("Bilet"), -40, -40, QStringLiteral("LEASE Auto"));
    DocumentSeams::BuyFactor() = [euro](int accountId) { return accountId == euro ? 4.25 : 0.0; };
    script = [](QDialog &d) {
        // The dialog shows the row.
        EXPECT_EQ(child<QComboBox>(&d, "cboDNM")->currentText(), QStringLiteral("Bilet"));
        EXPECT_EQ(child<QComboBox>(&d, "cboDAI")->currentText(), QStringLiteral("Portfel"));
        EXPECT_EQ(child<QComboBox>(&d, "cboDCT")->currentText(), QStringLiteral("Wydatki"));
        EXPECT_EQ(child<QComboBox>(&d, "cboDCN")->currentText(), QStringLiteral("Sklep"));
        EXPECT_EQ(child<QLineEdit>(&d, "txtDVL")->text(), QStringLiteral("-40.00"));
        EXPECT_TRUE(child<QRadioButton>(&d, "chkExpense")->isChecked());
        auto *account = child<QComboBox>(&d, "cboDAI");
        account->setCurrentIndex(account->findText(QStringLiteral("Euro")));
        type(child<QLineEdit>(&d, "txtDVL"), QStringLiteral("60"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return d.result();
    };
    ASSERT_TRUE(ModifyDocument(id)) << prompt.lastText().toStdString();
    QSqlQuery q = run(QStringLiteral("SELECT ID,DNB,DCF,DVL,DPD,DAI FROM Documents WHERE DNM='Bilet'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), id);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("LEASE Auto"));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 4.25);
    EXPECT_EQ(q.value(3).toLongLong(), Money::fromUnits(-60).raw());
    EXPECT_EQ(q.value(4).toLongLong(), Money::fromUnits(-60).raw());
    EXPECT_EQ(q.value(5).toInt(), euro);
    EXPECT_FALSE(q.next());
}

TEST_F(DocumentModifyDialogTest, EditSettlesThePaidPart)
{
    const int id = addDocument(QStringLiteral("Czynsz"), -900, 0);
    script = [](QDialog &d) {
        auto *paid = child<TAmountEdit>(&d, "txtDPD");
        paid->setFocus();
        d.findChild<QAction *>(QStringLiteral("popPaid"))->trigger();
        QTest::keyClick(paid, Qt::Key_Return);
        return d.result();
    };
    ASSERT_TRUE(ModifyDocument(id));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DPD FROM Documents WHERE ID=?"), {id}).toLongLong(),
              Money::fromUnits(-900).raw());
}

TEST_F(DocumentModifyDialogTest, EditOfAnotherProfilesDocumentOpensNothing)
{
    const int id = addDocument(QStringLiteral("Cudzy"), -5, -5, QString(), QStringLiteral("Inny"));
    EXPECT_FALSE(ModifyDocument(id));
    EXPECT_EQ(dialogsRun, 0);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
}

} // namespace
