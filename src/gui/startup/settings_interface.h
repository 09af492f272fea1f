#pragma once
// TfrmSettingsInterface, "Preferencje": keyboard shortcuts, switches and the proxy on the tab
// "Ogólne" (the fields and their mapping to the preferences are SettingsForm,
// core/shell/settings_form.h); where the database is on the tab "Baza danych"
// (TfrmDatabaseSettings), saved with the rest when confirmed.

#include "core/shell/settings_form.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TfrmDatabaseSettings;

class TfrmSettingsInterface : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSettingsInterface(QWidget *parent = nullptr);

    void setForm(const SettingsForm &form);
    SettingsForm form() const;
    // The main window's shortcuts that are not set here, with their commands' names.
    static QList<ShortcutInUse> FixedShortcuts();
    TfrmDatabaseSettings *databasePage() const { return m_database; }

public slots:
    void btnConfirmClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QComboBox *addShortcutList(const char *name, const QStringList &items);

    QComboBox *cboCreate1 = nullptr, *cboCreate2 = nullptr;
    QComboBox *cboModify1 = nullptr, *cboModify2 = nullptr;
    QComboBox *cboDelete1 = nullptr, *cboDelete2 = nullptr;
    QCheckBox *chkShowBackup = nullptr, *chkShowAssistant = nullptr, *chkPlayWave = nullptr;
    QCheckBox *chkPlayVideo = nullptr, *chkUpdateCheck = nullptr;
    QLineEdit *txtProxyHost = nullptr, *txtProxyPort = nullptr;
    QObject *m_typingFilter = nullptr;
    TfrmDatabaseSettings *m_database = nullptr;
};

// "Preferencje" of the main window: fills the dialog from Shell().preferences, stores a
// confirmed one and applies the assistant switches (menu check marks, the character shown or
// hidden). True when confirmed (the main window then applies the shortcuts).
bool EditPreferences(QWidget *parent = nullptr);
