#include "import_dialog.h"
#include "gui/common/list_completion.h"

#include "csv_mapping_dialog.h"
#include "payments_model.h"

#include "common/folder_routines.h"
#include "common/message_routines.h"
#include "common/shell_routines.h"
#include "core/accounts/account_routines.h"
#include "core/importexport/import_mappings.h"
#include "core/importexport/import_posting.h"
#include "core/importexport/import_reading.h"
#include "core/importexport/import_summary.h"
#include "core/importexport/statement_formats.h"
#include "core/shell/web_addresses.h"
#include "datastore/app_context.h"
#include "gui/common/required_mark.h"
#include "gui/shell/default_interface.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>

namespace
{

const QString kLearnHint = QStringLiteral("Zaznacz kolumnę Naucz jeżeli chcesz automatycznie przypisywać "
                                          "płatności do wybranych kategorii na podstawie "
                                          "kontrahenta. \r\nW ten sposób kolejne podobne płatności, które "
                                          "będziesz importować zostaną automatycznie "
                                          "przyporządkowane do nauczonej kategorii.");

const QString kInstructions = QStringLiteral(
    "<h3>Jak importować transakcje?</h3>"
    "<ol><li>Zapisz wyciąg z bankowości internetowej w jednym z obsługiwanych formatów.</li>"
    "<li>Wybierz konto docelowe i format importu.</li>"
    "<li>Kliknij przycisk <b>Przeglądaj</b> i wskaż plik wyciągu.</li>"
    "<li>Sprawdź kategorie płatności, odznacz płatności, których nie chcesz importować, i zaznacz "
    "<b>Naucz</b> przy tych, na podstawie których program ma się uczyć kategorii.</li>"
    "<li>Kliknij przycisk <b>Importuj</b>.</li></ol>");

// The editor of the Contact and Category columns: an editable list of the profile's names.
class NameListDelegate : public QStyledItemDelegate
{
public:
    NameListDelegate(const QStringList *names, QObject *parent) : QStyledItemDelegate(parent), m_names(names)
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(*m_names);
        CompleteFromList(box);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
    }

private:
    const QStringList *m_names;
};

// Delete removes the current row (the grid inserts none).
class DeleteKeyFilter : public QObject
{
public:
    DeleteKeyFilter(TfrmImport *dialog) : QObject(dialog), m_dialog(dialog) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // While a cell is edited its editor has the keys.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            m_dialog->DeleteCurrentRow();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TfrmImport *m_dialog;
};

QLabel *picture(const QString &name, const QString &file, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    const QPixmap pixmap(ProgramFolder() + QStringLiteral("pictures/") + file); // missing: nothing shown
    if (!pixmap.isNull())
        label->setPixmap(pixmap);
    return label;
}

bool diagnosticMode()
{
    const QStringList args = QCoreApplication::arguments();
    return args.size() > 1 && args.at(1).compare(QStringLiteral("/M"), Qt::CaseInsensitive) == 0 &&
           App().profile == QLatin1String("Administrator");
}

} // namespace

TfrmImport::TfrmImport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Importowanie transakcji"));
    m_table.open();
    m_model = new TPaymentsModel(m_table, this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(Qt::UserRole);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture(QStringLiteral("imgHeader"), QStringLiteral("ImportHeader.bmp"), this));

    auto *fields = new QGridLayout();
    auto *lblAccount = new QLabel(QStringLiteral("Wybierz konto docelowe:"), this);
    lblAccount->setObjectName(QStringLiteral("lblAccount"));
    m_cboAccount = new QComboBox(this);
    m_cboAccount->setObjectName(QStringLiteral("cboAccount"));
    m_lblAccountX = RequiredMark(QStringLiteral("lblAccountX"), this);
    auto *lblFormat = new QLabel(QStringLiteral("Wybierz format importu:"), this);
    lblFormat->setObjectName(QStringLiteral("lblFileFormat"));
    m_txtFileFormat = new QComboBox(this);
    m_txtFileFormat->setObjectName(QStringLiteral("txtFileFormat"));
    for (const auto &item : ImportReading::ImportFormatList())
        m_txtFileFormat->addItem(item.description, item.value);
    m_lblFileFormatX = RequiredMark(QStringLiteral("lblFileFormatX"), this);
    auto *lblFile = new QLabel(QStringLiteral("Wybierz plik do importu:"), this);
    lblFile->setObjectName(QStringLiteral("lblFileName"));
    m_txtFileName = new QLineEdit(this);
    m_txtFileName->setObjectName(QStringLiteral("txtFileName"));
    m_txtFileName->setReadOnly(true);
    m_txtFileName->installEventFilter(this);
    m_lblFileNameX = RequiredMark(QStringLiteral("lblFileNameX"), this);
    m_btnOpen = new QPushButton(QStringLiteral("&Przeglądaj"), this);
    m_btnOpen->setObjectName(QStringLiteral("btnOpen"));
    fields->addWidget(lblAccount, 0, 0);
    fields->addWidget(m_cboAccount, 0, 1);
    fields->addWidget(m_lblAccountX, 0, 2);
    fields->addWidget(lblFormat, 1, 0);
    fields->addWidget(m_txtFileFormat, 1, 1);
    fields->addWidget(m_lblFileFormatX, 1, 2);
    fields->addWidget(lblFile, 2, 0);
    fields->addWidget(m_txtFileName, 2, 1);
    fields->addWidget(m_lblFileNameX, 2, 2);
    fields->addWidget(m_btnOpen, 2, 3);
    // The own CSV format: which of the profile's mappings reads the file.
    m_cboMapping = new QComboBox(this);
    m_cboMapping->setObjectName(QStringLiteral("cboMapping"));
    m_btnMapping = new QPushButton(QStringLiteral("&Format CSV..."), this);
    m_btnMapping->setObjectName(QStringLiteral("btnMapping"));
    fields->addWidget(m_cboMapping, 1, 3);
    fields->addWidget(m_btnMapping, 1, 4);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcImport"));
    m_pnlImportInstructions = new QLabel(kInstructions, m_pages);
    m_pnlImportInstructions->setObjectName(QStringLiteral("pnlImportInstructions"));
    m_pnlImportInstructions->setTextFormat(Qt::RichText);
    m_pnlImportInstructions->setWordWrap(true);
    m_pnlImportInstructions->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_pages->addWidget(m_pnlImportInstructions);
    auto *grdPayments = new QWidget(m_pages);
    grdPayments->setObjectName(QStringLiteral("grdPayments"));
    auto *gridLayout = new QVBoxLayout(grdPayments);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_tbvPayments = new QTableView(grdPayments);
    m_tbvPayments->setObjectName(QStringLiteral("tbvPayments"));
    m_tbvPayments->setModel(m_sorted);
    m_tbvPayments->setSortingEnabled(true);
    m_tbvPayments->sortByColumn(TPaymentsModel::colDate, Qt::AscendingOrder);
    m_tbvPayments->setColumnHidden(TPaymentsModel::colID, true);
    m_tbvPayments->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tbvPayments->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tbvPayments->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    m_tbvPayments->verticalHeader()->setVisible(false);
    m_tbvPayments->verticalHeader()->setDefaultSectionSize(m_tbvPayments->fontMetrics().height() + 6);
    QHeaderView *header = m_tbvPayments->horizontalHeader();
    header->setSectionResizeMode(TPaymentsModel::colName, QHeaderView::Stretch);
    header->resizeSection(TPaymentsModel::colImport, 28);
    header->resizeSection(TPaymentsModel::colTemplate, 56);
    header->resizeSection(TPaymentsModel::colDate, 96);
    header->resizeSection(TPaymentsModel::colContact, 170);
    header->resizeSection(TPaymentsModel::colCategory, 150);
    m_tbvPayments->setItemDelegateForColumn(TPaymentsModel::colContact,
                                            new NameListDelegate(&m_contacts, this));
    m_tbvPayments->setItemDelegateForColumn(TPaymentsModel::colCategory,
                                            new NameListDelegate(&m_categories, this));
    m_tbvPayments->installEventFilter(new DeleteKeyFilter(this));
    m_tbvPayments->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *deleteRow = new QAction(QStringLiteral("Usuń wiersz"), m_tbvPayments);
    deleteRow->setObjectName(QStringLiteral("actDeleteRow"));
    connect(deleteRow, &QAction::triggered, this, &TfrmImport::DeleteCurrentRow);
    m_tbvPayments->addAction(deleteRow);
    gridLayout->addWidget(m_tbvPayments);
    m_lblFooter = new QLabel(grdPayments);
    m_lblFooter->setObjectName(QStringLiteral("lblFooterSum"));
    m_lblFooter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(m_lblFooter);
    m_pages->addWidget(grdPayments);
    layout->addWidget(m_pages, 1);

    auto *label7 = new QLabel(QString(kLearnHint).remove(u'\r'), this);
    label7->setObjectName(QStringLiteral("Label7"));
    label7->setWordWrap(true);
    layout->addWidget(label7);

    m_prgImport = new QProgressBar(this);
    m_prgImport->setObjectName(QStringLiteral("prgImport"));
    m_prgImport->setVisible(false);
    layout->addWidget(m_prgImport);

    auto *buttons = new QHBoxLayout();
    auto *details = picture(QStringLiteral("imgDetails"), QStringLiteral("DialogFooter.bmp"), this);
    details->setMinimumSize(16, 16);
    details->setContextMenuPolicy(Qt::CustomContextMenu);
    m_popImport = new QMenu(this);
    m_popImport->setObjectName(QStringLiteral("popImport"));
    QAction *showInput = m_popImport->addAction(QStringLiteral("Pokaż wejście importu"));
    showInput->setObjectName(QStringLiteral("popImportInput"));
    QAction *showOutput = m_popImport->addAction(QStringLiteral("Pokaż wyjście importu"));
    showOutput->setObjectName(QStringLiteral("popImportOutput"));
    connect(showInput, &QAction::triggered, this, [this] { showDiagnostics(true); });
    connect(showOutput, &QAction::triggered, this, [this] { showDiagnostics(false); });
    connect(details, &QWidget::customContextMenuRequested, this,
            [this, details](const QPoint &at) { m_popImport->popup(details->mapToGlobal(at)); });
    buttons->addWidget(details, 1);
    auto *instructions = new QPushButton(QStringLiteral("I&nstrukcje"), this);
    instructions->setObjectName(QStringLiteral("cxButton1"));
    m_btnConfirm = new QPushButton(QStringLiteral("&Importuj"), this);
    m_btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    m_btnConfirm->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("&Zamknij"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(instructions);
    buttons->addWidget(m_btnConfirm);
    buttons->addWidget(m_btnCancel);
    layout->addLayout(buttons);

    connect(m_btnOpen, &QPushButton::clicked, this, &TfrmImport::btnOpenClick);
    connect(m_btnMapping, &QPushButton::clicked, this, &TfrmImport::btnMappingClick);
    connect(m_btnConfirm, &QPushButton::clicked, this, &TfrmImport::btnConfirmClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(instructions, &QPushButton::clicked, this,
            [] { OpenDesktopUrl(QUrl(ProductSiteAddress() + QStringLiteral("importowanie.html"))); });
    connect(m_cboAccount, &QComboBox::currentIndexChanged, this, &TfrmImport::updateMarkers);
    connect(m_txtFileFormat, &QComboBox::currentIndexChanged, this, &TfrmImport::updateMarkers);
    connect(m_txtFileName, &QLineEdit::textChanged, this, &TfrmImport::updateMarkers);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TfrmImport::updateFooter);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TfrmImport::updateFooter);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TfrmImport::updateFooter);
    // Nothing to post: "Importuj" stays off until a statement gave rows.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TfrmImport::updateConfirm);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TfrmImport::updateConfirm);

    resize(960, 680);
    if (!diagnosticMode())
        setFixedSize(size());
    updateMarkers();
    updateFooter();
    updateConfirm();
}

TfrmImport::~TfrmImport() = default;

int TfrmImport::ImportAccount(int accountId, const QString &presetFormat, QWidget *parent)
{
    TfrmImport dialog(parent ? parent : static_cast<QWidget *>(MainWindow()));
    dialog.setPreselectedAccount(accountId);
    dialog.setPresetFormat(presetFormat);
    const int result = dialog.exec();
    if (dialog.changedData())
        if (TfrmDefaultInterface *window = MainWindow()) {
            window->RefreshView(QStringLiteral("fraDocument"));
            window->RefreshView(QStringLiteral("fraAccount"));
        }
    return result;
}

bool TfrmImport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtFileName && event->type() == QEvent::MouseButtonDblClick) {
        btnOpenClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QStringList TfrmImport::FileFilters()
{
    return ImportReading::ImportFileNameFilters();
}

void TfrmImport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmImport::FormShow()
{
    m_shown = true;
    refreshMappings();
    m_txtFileFormat->setCurrentIndex(ImportReading::ImportFormatIndex(m_presetFormat));
    RefreshAccounts();
    m_pages->setCurrentWidget(m_pnlImportInstructions);
    updateMarkers();
}

void TfrmImport::RefreshAccounts()
{
    m_cboAccount->clear();
    const AccountRoutines::AccountList list =
        AccountRoutines::PopulateAccountList(AccountRoutines::pmTransfer, false, 0);
    int selected = -1;
    for (const auto &item : list.items) {
        if (item.id == m_preselectedAccount)
            selected = m_cboAccount->count();
        m_cboAccount->addItem(item.name, item.id);
    }
    m_cboAccount->setCurrentIndex(selected);
}

void TfrmImport::updateMarkers()
{
    m_lblAccountX->setVisible(m_cboAccount->currentIndex() < 0);
    m_lblFileFormatX->setVisible(m_txtFileFormat->currentIndex() < 0);
    m_lblFileNameX->setVisible(m_txtFileName->text().trimmed().isEmpty());
    const StatementFormat *format = FindStatementFormat(m_txtFileFormat->currentData().toString());
    const bool mapped = format && format->mapped;
    m_cboMapping->setVisible(mapped);
    m_btnMapping->setVisible(mapped);
}

void TfrmImport::refreshMappings(const QString &select)
{
    const QString current = select.isEmpty() ? m_cboMapping->currentText() : select;
    m_cboMapping->clear();
    m_cboMapping->addItems(ImportMappings::ImportMappingNames(App().db(), App().profile));
    m_cboMapping->setCurrentIndex(m_cboMapping->findText(current));
    if (m_cboMapping->currentIndex() < 0 && m_cboMapping->count() > 0)
        m_cboMapping->setCurrentIndex(0);
}

void TfrmImport::btnMappingClick()
{
    TfrmCsvMapping dialog(App().db(), App().profile, this);
    if (!m_cboMapping->currentText().isEmpty())
        dialog.selectMapping(m_cboMapping->currentText());
    if (!m_txtFileName->text().trimmed().isEmpty())
        dialog.setPreviewFile(m_txtFileName->text());
    const int result = m_runMapping ? m_runMapping(&dialog) : dialog.exec();
    refreshMappings(result == QDialog::Accepted ? dialog.savedName() : QString());
}

QString TfrmImport::footerText() const
{
    return QStringLiteral("Suma: ") + m_model->total().toDecimalText(2);
}

void TfrmImport::updateFooter()
{
    m_lblFooter->setText(footerText());
}

void TfrmImport::updateConfirm()
{
    m_btnConfirm->setEnabled(m_model->rowCount() > 0);
}

QString TfrmImport::chooseFile()
{
    if (m_chooseFile)
        return m_chooseFile(this);
    QFileDialog dialog(this, QStringLiteral("Wybór pliku do importowania"));
    dialog.setObjectName(QStringLiteral("dlgImport"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(FileFilters());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void TfrmImport::btnOpenClick()
{
    const QString format = m_txtFileFormat->currentData().toString();
    if (!ImportReading::CheckImportFormat(format))
        return;
    const QString path = chooseFile();
    if (path.isNull()) // cancelled
        return;
    m_txtFileName->setText(path);
    if (!ImportReading::CheckImportFile(path))
        return;
    OpenStatement(path);
}

void TfrmImport::showProgress(int done, int total, const QString &text)
{
    static QElapsedTimer lastPaint;
    if (!m_prgImport->isVisible()) {
        m_prgImport->setVisible(true);
        lastPaint.invalidate();
    }
    if (lastPaint.isValid() && lastPaint.elapsed() < 50 && done != total)
        return;
    lastPaint.start();
    m_prgImport->setRange(0, total);
    m_prgImport->setValue(done);
    m_prgImport->setFormat(text + QStringLiteral(" %v / %m"));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmImport::hideProgress()
{
    m_prgImport->setVisible(false);
}

bool TfrmImport::OpenStatement(const QString &path)
{
    const QString format = m_txtFileFormat->currentData().toString();
    if (m_txtFileName->text() != path)
        m_txtFileName->setText(path);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_prgImport->setRange(0, 0); // reading: no count known yet
    m_prgImport->setFormat(QStringLiteral("Wczytywanie wyciągu"));
    m_prgImport->setVisible(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_tbvPayments->setUpdatesEnabled(false);
    m_model->startReset();
    std::optional<CsvMapping> mapping;
    if (const StatementFormat *f = FindStatementFormat(format);
        f && f->mapped && !m_cboMapping->currentText().isEmpty())
        mapping = ImportMappings::LoadImportMapping(App().db(), App().profile, m_cboMapping->currentText());
    const ImportReading::StatementRead read =
        ImportReading::ReadStatementFile(format, path, m_table, true, mapping ? &*mapping : nullptr);
    m_rejectedRows = read.rejectedRows;
    if (!read.opened) {
        m_model->finishReset();
        m_tbvPayments->setUpdatesEnabled(true);
        hideProgress();
        QGuiApplication::restoreOverrideCursor();
        return false;
    }
    m_inputLines = read.inputLines;
    m_outputLines = read.debugLines;
    m_pages->setCurrentIndex(1);
    m_categories = ImportReading::ImportCategoryNames();
    m_contacts = ImportReading::ImportContactNames();
    ImportPosting::ReadCategoryPresets(
        m_table,
        [this](int done, int total) { showProgress(done, total, QStringLiteral("Przydzielanie kategorii")); },
        diagnosticMode());
    m_model->finishReset();
    m_tbvPayments->setUpdatesEnabled(true);
    if (m_sorted->rowCount() > 0)
        m_tbvPayments->setCurrentIndex(m_sorted->index(0, TPaymentsModel::colDate));
    hideProgress();
    QGuiApplication::restoreOverrideCursor();
    // A reader that failed has said why already.
    if (read.ok && m_model->rowCount() == 0)
        ShowMessageDialog(
            QStringLiteral("Importowanie transakcji"),
            QStringLiteral("Wczytany plik nie zawiera żadnych transakcji do importowania.\n\n"
                           "Sprawdź, czy wybrany format importu (%1) odpowiada formatowi pliku i "
                           "czy plik pochodzi z właściwego banku.")
                .arg(m_txtFileFormat->currentText()),
            mkMessage);
    return true;
}

void TfrmImport::DeleteCurrentRow()
{
    const QModelIndex current = m_tbvPayments->currentIndex();
    if (!current.isValid())
        return;
    m_sorted->removeRow(current.row());
}

void TfrmImport::btnConfirmClick()
{
    // Nothing read, nothing to post (the button is off then).
    if (m_model->rowCount() == 0)
        return;
    const int accountId = m_cboAccount->currentIndex() < 0 ? -1 : m_cboAccount->currentData().toInt();
    m_btnConfirm->setEnabled(false);
    m_btnOpen->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ImportPosting::PostingOptions options;
    options.rowLog = diagnosticMode();
    options.skippedBad = m_rejectedRows;
    options.progress = [this](int done, int total) {
        showProgress(done, total, QStringLiteral("Zapisywanie"));
    };
    const ImportPosting::PostingResult result = ImportPosting::PostPayments(m_table, accountId, options);
    hideProgress();
    QGuiApplication::restoreOverrideCursor();
    updateConfirm();
    m_btnOpen->setEnabled(true);
    if (result.posted > 0 && !result.failed)
        m_changed = true;
    if (result.completed)
        accept();
}

void TfrmImport::showDiagnostics(bool input)
{
    QDialog window(this);
    window.setObjectName(input ? QStringLiteral("frmImportInput") : QStringLiteral("frmImportOutput"));
    window.setWindowTitle(input ? QStringLiteral("Wejście importu") : QStringLiteral("Wyjście importu"));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *text = new QPlainTextEdit(&window);
    text->setObjectName(QStringLiteral("memDebug"));
    text->setReadOnly(true);
    text->setPlainText((input ? m_inputLines : m_outputLines).join(u'\n'));
    layout->addWidget(text);
    window.resize(720, 480);
    if (m_runDialog)
        m_runDialog(&window);
    else
        window.exec();
}
