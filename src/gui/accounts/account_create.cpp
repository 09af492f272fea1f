#include "account_create.h"

#include "account_default.h"
#include "account_exchange.h"
#include "account_paycard.h"
#include "account_personal.h"

#include "common/folder_routines.h"
#include "core/accounts/account_create_routines.h"
#include "core/shell/shell_seams.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_header_title.h"
#include "gui/shell/shell_pictures.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace AccountCreateRoutines;

namespace {

QLabel *description(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #555555;"));
    return label;
}

} // namespace

TfrmAccountCreate::TfrmAccountCreate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAccountCreate"));
    setWindowTitle(QStringLiteral("Tworzenie konta"));
    setModal(true);

    auto *outer = new QHBoxLayout(this);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("imgSide"));
    QPixmap pixmap;
    const QString file = ProgramFolder() + QStringLiteral("pictures/AccountCreate.bmp");
    if (QFile::exists(file))
        pixmap.load(file);
    if (pixmap.isNull())
        pixmap = ShellIcon(QStringLiteral("account")).pixmap(96, 96);
    picture->setPixmap(pixmap);
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    outer->addWidget(picture);

    auto *column = new QVBoxLayout;
    outer->addLayout(column, 1);
    QLabel *header = DialogHeaderTitle(QStringLiteral("Tworzenie konta"));
    column->addWidget(header);

    auto *grid = new QGridLayout;
    chk1 = new QRadioButton(QStringLiteral("Portfel gotówkowy"));
    chk2 = new QRadioButton(QStringLiteral("Karta bankowa"));
    chk3 = new QRadioButton(QStringLiteral("Rachunek bankowy"));
    chk4 = new QRadioButton(QStringLiteral("Rachunek inwestycyjny"));
    const QString texts[] = {
        QStringLiteral("Gotówka gospodarstwa domowego, bez opłat i bez oprocentowania."),
        QStringLiteral("Karta debetowa lub kredytowa powiązana z rachunkiem bankowym."),
        QStringLiteral("Standardowy rachunek bankowy z oprocentowaniem i opłatami bankowymi."),
        QStringLiteral("Rachunek do kupna i sprzedaży papierów wartościowych notowanych w Internecie."),
    };
    QRadioButton *choices[] = {chk1, chk2, chk3, chk4};
    for (int i = 0; i < 4; ++i) {
        choices[i]->setObjectName(QStringLiteral("chk%1").arg(i + 1));
        grid->addWidget(choices[i], i, 0, Qt::AlignTop);
        QLabel *label = description(texts[i]);
        label->setObjectName(QStringLiteral("lbl%1").arg(i + 1));
        grid->addWidget(label, i, 1);
    }
    chk1->setChecked(true);
    column->addLayout(grid);

    chkDefault = new QCheckBox(QStringLiteral("Oznacz jako rachunek domyślny"));
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    column->addWidget(chkDefault);
    column->addStretch();

    const DialogButtons buttons = AddDialogButtons(column, QStringLiteral("Dalej"));
    connect(buttons.confirm, &QPushButton::clicked, this, &TfrmAccountCreate::btnConfirmClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chk4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chkDefault->setChecked(false);
    });
    connect(chkDefault, &QCheckBox::toggled, this, [this](bool on) {
        if (on && !DefaultMarkChoice(chosenKind(), on))
            chkDefault->setChecked(false);
    });
}

int TfrmAccountCreate::chosenKind() const
{
    if (chk2->isChecked())
        return hkPaycard;
    if (chk3->isChecked())
        return hkBankAccount;
    if (chk4->isChecked())
        return hkExchange;
    return hkCashWallet;
}

void TfrmAccountCreate::setDefaultMark(bool checked) { chkDefault->setChecked(checked); }

bool TfrmAccountCreate::defaultMark() const { return chkDefault->isChecked(); }

void TfrmAccountCreate::btnConfirmClick()
{
    int created = 0; // the account the default mark goes to (the remembered name)
    bool done = false;
    switch (chosenKind()) {
    case hkCashWallet: done = CreateCashAccount(this, &created); break;
    case hkBankAccount: done = CreateBankAccount(this, &created); break;
    case hkPaycard: done = CreatePaycard(this); break;
    case hkExchange: done = CreateExchangeAccount(this); break;
    }
    if (!done) {
        reject();
        return;
    }
    if (chkDefault->isChecked() && created > 0)
        ApplyDefaultMark(created);
    accept();
}

void TfrmAccountCreate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AssistantThink(QStringLiteral("Tutaj powinieneś zdecydować jaki rodzaj rachunku najlepiej odpowiada rachunkowi, "
                                  "który zamierzasz utworzyć. Zaznacz odpowiednią opcję i naciśnij przycisk "
                                  "Następny."));
}

bool ShowAccountCreateInterface(QWidget *parent)
{
    const int count = ProfileAccountCount();
    if (count < 0)
        return false;
    TfrmAccountCreate dialog(parent);
    dialog.setDefaultMark(count == 0);
    return dialog.exec() == QDialog::Accepted;
}

bool CreateCashAccount(QWidget *parent, int *createdAccount)
{
    TfrmAccountPersonal dialog(parent);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const SaveOutcome outcome = SaveNewCashAccount(dialog.form());
        if (outcome.result == SaveResult::NameUsed)
            continue; // the dialog comes back with the entered values
        if (outcome.result != SaveResult::Saved)
            return false;
        if (createdAccount && outcome.markable)
            *createdAccount = outcome.id;
        return true;
    }
}

bool CreateBankAccount(QWidget *parent, int *createdAccount)
{
    TfrmAccountDefault dialog(parent);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const SaveOutcome outcome = SaveNewBankAccount(dialog.form());
        if (outcome.result == SaveResult::NameUsed)
            continue;
        if (outcome.result != SaveResult::Saved)
            return false;
        if (createdAccount && outcome.markable)
            *createdAccount = outcome.id;
        return true;
    }
}

bool CreatePaycard(QWidget *parent)
{
    TfrmAccountPaycard dialog(parent);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const SaveOutcome outcome = SaveNewPaycard(dialog.confirmedForm());
        if (outcome.result == SaveResult::NameUsed)
            continue;
        return outcome.result == SaveResult::Saved;
    }
}

bool CreateExchangeAccount(QWidget *parent)
{
    TfrmAccountExchange dialog(parent);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const SaveOutcome outcome = SaveNewExchange(dialog.confirmedForm());
        if (outcome.result == SaveResult::NameUsed)
            continue;
        return outcome.result == SaveResult::Saved;
    }
}
