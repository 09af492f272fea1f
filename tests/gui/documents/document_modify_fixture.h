#pragma once
// A fresh database for the document dialogs: profile "Test", the demonstration categories, a
// default cash wallet "Portfel", a bank account "Konto", the contact "Sklep", budget month March
// 2024; a scripted prompt; the dialogs run through a script instead of a modal loop.

#include "core/documents/category_routines.h"
#include "core/documents/document_modify_routines.h"
#include "core/documents/document_seams.h"
#include "core/shell/shell_context.h"
#include "datastore/app_context.h"
#include "gui/documents/document_modify.h"
#include "gui/documents/document_modify_seams.h"
#include "gui/pickers/amount_edit.h"
#include "gui/pickers/calculate_interface.h"
#include "gui/pickers/pickers.h"
#include "support/dialog_controls.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <QVariant>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class DocumentDialogTest : public ::testing::Test, protected TestSql {
protected:
    TempHome home;
    ScriptedPrompt prompt;
    int wallet = 0;
    int bank = 0;
    int shop = 0;
    // What the scripted dialog runner does with each dialog it is given; returns the result.
    std::function<int(QDialog &)> script;
    int dialogsRun = 0;

    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        App().intervalFirst = QDate(2024, 3, 1);
        App().intervalLast = QDate(2024, 3, 31);
        DocumentSeams::ResetDocumentSeams();
        ASSERT_TRUE(CategoryRoutines::CopyDemonstrationCategories(QStringLiteral("Test")));
        wallet = lastId(run(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR,ADF) VALUES (6,'Test','Portfel','PLN',1)")));
        bank = lastId(run(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR,ADF) VALUES (1,'Test','Konto','PLN',0)")));
        shop = lastId(run(QStringLiteral("INSERT INTO Contacts (CWN,CSN) VALUES ('Test','Sklep')")));
        DocumentModifyHooks() = DocumentModifySeams();
        DocumentModifyHooks().runDialog = [this](QDialog &dialog) {
            ++dialogsRun;
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            return script ? script(dialog) : int(QDialog::Rejected);
        };
        Pickers() = PickerSeams();
        prompt.clear();
    }
    void TearDown() override
    {
        DocumentModifyHooks() = DocumentModifySeams();
        Pickers() = PickerSeams();
        DocumentSeams::ResetDocumentSeams();
    }

    int categoryId(const QString &name)
    {
        return scalar(QStringLiteral("SELECT ID FROM Categories WHERE CWN='Test' AND CNM=?"), {name}).toInt();
    }
    int addDocument(const QString &name, double value, double paid, const QString &number = QString(),
                    const QString &profile = QStringLiteral("Test"), int accountId = 0)
    {
        return lastId(run(QStringLiteral("INSERT INTO Documents (DWN,DAI,DPI,DCT,DNM,DNB,DCN,DDT,DVL,DPD,DCF,DPT,DCM) "
                                         "VALUES (?,?,0,?,?,?,?,'2024-03-10',?,?,0,'Płatność gotówką','')"),
                          {profile, accountId ? accountId : wallet, categoryId(QStringLiteral("Wydatki")), name,
                           number.isNull() ? QStringLiteral("") : number, shop, Money::fromDouble(value).raw(),
                           Money::fromDouble(paid).raw()}));
    }
    void addElement(const QString &name, const QString &contact, double value)
    {
        run(QStringLiteral("INSERT INTO Elements (EWN,ENM,ECM,EVL) VALUES ('Test',?,?,?)"),
            {name, contact, Money::fromDouble(value).raw()});
    }

    // Types into a field as a user would (the field's text selected and replaced).
    static void type(QWidget *field, const QString &text)
    {
        field->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->selectAll();
        else if (auto *combo = qobject_cast<QComboBox *>(field))
            combo->lineEdit()->selectAll();
        QTest::keyClicks(field, text);
    }
    static QString amountText(QWidget *dialog, const char *name) { return child<QLineEdit>(dialog, name)->text(); }
};
