#pragma once
// TfrmImport "Importowanie transakcji": the target bank account, the statement format and file,
// the grid of the payments read (tick to import, "Naucz" to learn, category, date, title and
// counterparty editable, footer sum, sorted by date, rows deleted with Delete) and "&Importuj",
// which posts the ticked rows. The reading and posting themselves are core routines
// (ImportReading, ImportPosting); the dialog gathers the fields and shows the progress.

#include "core/importexport/payments_table.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QStackedWidget;
class QTableView;
class TPaymentsModel;

class TfrmImport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImport(QWidget *parent = nullptr);
    ~TfrmImport() override;

    // Set by the opener before the dialog is shown: the account to preselect (-1 for none) and the
    // format value to select ("" for none).
    void setPreselectedAccount(int accountId) { m_preselectedAccount = accountId; }
    void setPresetFormat(const QString &value) { m_presetFormat = value; }

    // ImportAccount: shows the dialog modally; after anything was posted the documents and accounts
    // views are refreshed. Returns the modal result (Accepted after a completed posting).
    static int ImportAccount(int accountId, const QString &presetFormat, QWidget *parent = nullptr);

    // FormShow: the preset format, the account list, the instructions panel.
    void FormShow();
    void RefreshAccounts();
    // "&Przeglądaj": checks the format, asks for the file, reads it.
    void btnOpenClick();
    // Reading a chosen file (what btnOpenClick does after the file chooser). False when nothing
    // was read.
    bool OpenStatement(const QString &path);
    // "&Importuj".
    void btnConfirmClick();
    // Deletes the grid's current row (no question asked).
    void DeleteCurrentRow();
    // "Format CSV...": the mapping dialog of the own CSV format (previewing the chosen file).
    void btnMappingClick();
    // Rows the last read left out (not readable), counted in the posting's summary.
    int rejectedRows() const { return m_rejectedRows; }
    // How the mapping dialog is run (modally by default); tests script it.
    void setMappingRunner(std::function<int(QDialog *dialog)> runner) { m_runMapping = std::move(runner); }

    // How the file is chosen (the file dialog "dlgImport" by default); tests give a path.
    using FileChooser = std::function<QString(QWidget *parent)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // How the two diagnostic windows are shown (modally by default).
    using DialogRunner = std::function<int(QDialog *dialog)>;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    PaymentsTable &payments() { return m_table; }
    TPaymentsModel *paymentsModel() const { return m_model; }
    QTableView *grid() const { return m_tbvPayments; }
    // Whether a posting wrote documents (the opener refreshes its views).
    bool changedData() const { return m_changed; }
    const QStringList &inputLines() const { return m_inputLines; }
    const QStringList &outputLines() const { return m_outputLines; }
    // The text of the footer (the sum of the amounts).
    QString footerText() const;

    // The Qt form of the file chooser's filter.
    static QStringList FileFilters();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateMarkers();
    void updateFooter();
    void updateConfirm();
    void showProgress(int done, int total, const QString &text);
    void hideProgress();
    void showDiagnostics(bool input);
    QString chooseFile();

    PaymentsTable m_table;
    TPaymentsModel *m_model = nullptr;
    QSortFilterProxyModel *m_sorted = nullptr;
    QComboBox *m_cboAccount = nullptr;
    QComboBox *m_txtFileFormat = nullptr;
    QLineEdit *m_txtFileName = nullptr;
    QLabel *m_lblAccountX = nullptr;
    QLabel *m_lblFileFormatX = nullptr;
    QLabel *m_lblFileNameX = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_pnlImportInstructions = nullptr;
    QTableView *m_tbvPayments = nullptr;
    QLabel *m_lblFooter = nullptr;
    QProgressBar *m_prgImport = nullptr;
    QPushButton *m_btnOpen = nullptr;
    QComboBox *m_cboMapping = nullptr;
    QPushButton *m_btnMapping = nullptr;
    int m_rejectedRows = 0;
    std::function<int(QDialog *dialog)> m_runMapping;
    void refreshMappings(const QString &select = QString());
    QPushButton *m_btnConfirm = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QMenu *m_popImport = nullptr;
    QStringList m_categories;
    QStringList m_contacts;
    QStringList m_inputLines;
    QStringList m_outputLines;
    int m_preselectedAccount = -1;
    QString m_presetFormat;
    bool m_changed = false;
    bool m_shown = false;
    FileChooser m_chooseFile;
    DialogRunner m_runDialog;
};
