#pragma once
// TfrmCompanyModify: the contact dialog "Właściwości kontrahenta" (four tabs) that creates and
// changes contacts; CreateContact, the "Nowy kontrahent" of other dialogs.

#include "core/documents/contact_routines.h"

#include <QDialog>
#include <memory>

namespace Ui
{
class TfrmCompanyModify;
}

class TfrmCompanyModify : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCompanyModify(QWidget *parent = nullptr);
    ~TfrmCompanyModify() override;

    // Copies the contact into the fields, and back (the texts as they stand).
    void setForm(const ContactRoutines::ContactForm &form);
    ContactRoutines::ContactForm readForm() const;
    // The form as confirmed (trimmed, short name cleaned).
    const ContactRoutines::ContactForm &form() const { return m_form; }

    void btnConfirmClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void done(int result) override;

private:
    void updateConfirm();
    std::unique_ptr<Ui::TfrmCompanyModify> ui;
    ContactRoutines::ContactForm m_form;
};

// Shows a refusal of the contact routines: the information dialog for a failure or a duplicate,
// the message for a missing contact.
void ShowContactResult(const ContactRoutines::ContactResult &result);

// The empty dialog; confirmed, a new contact of the run's profile (the caller reloads its lists).
// True when a contact was created.
bool CreateContact(QWidget *parent);
