#include "csv_mapping_dialog.h"

#include "ui_csv_mapping_dialog.h"

#include "common/message_routines.h"
#include "core/importexport/import_mappings.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidgetItem>

#include <algorithm>

namespace
{

const QString kTitle = QStringLiteral("Własny format CSV");
// The preview needs the first records only.
constexpr qint64 kPreviewBytes = 1024 * 1024;

void selectData(QComboBox *box, const QVariant &value)
{
    const int i = box->findData(value);
    if (i >= 0)
        box->setCurrentIndex(i);
}

} // namespace

TfrmCsvMapping::TfrmCsvMapping(QSqlDatabase db, const QString &profile, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmCsvMapping>()), m_db(db), m_profile(profile)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmCsvMapping"));
    ui->cboDelimiter->addItem(QStringLiteral("średnik ;"), QString(u';'));
    ui->cboDelimiter->addItem(QStringLiteral("przecinek ,"), QString(u','));
    ui->cboDelimiter->addItem(QStringLiteral("tabulator"), QString(u'\t'));
    ui->cboDelimiter->addItem(QStringLiteral("kreska |"), QString(u'|'));
    ui->cboQuote->addItem(QStringLiteral("cudzysłów \""), QString(u'"'));
    ui->cboQuote->addItem(QStringLiteral("apostrof '"), QString(u'\''));
    ui->cboQuote->addItem(QStringLiteral("brak"), QString());
    for (const auto &page : MappingCodePages())
        ui->cboCodePage->addItem(page.first, int(page.second));
    ui->cboDatePattern->addItems({QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy"),
                                  QStringLiteral("dd-MM-yyyy"), QStringLiteral("dd/MM/yyyy"),
                                  QStringLiteral("yyyyMMdd"), QStringLiteral("d.M.yyyy")});
    ui->cboAmountMode->addItem(QStringLiteral("jedna kolumna ze znakiem"), false);
    ui->cboAmountMode->addItem(QStringLiteral("obciążenia i uznania w dwóch kolumnach"), true);
    ui->cboDecimalMark->addItem(QStringLiteral("przecinek ,"), QString(u','));
    ui->cboDecimalMark->addItem(QStringLiteral("kropka ."), QString(u'.'));
    ui->tbvPreview->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ui->tbvPreview->verticalHeader()->setVisible(false);

    refreshNames();
    setMapping(CsvMapping());

    auto changed = [this] {
        if (!m_loading)
            refreshPreview();
    };
    for (QComboBox *box :
         {ui->cboDelimiter, ui->cboQuote, ui->cboCodePage, ui->cboAmountMode, ui->cboDecimalMark})
        connect(box, &QComboBox::currentIndexChanged, this, changed);
    connect(ui->cboDatePattern, &QComboBox::currentTextChanged, this, changed);
    for (QSpinBox *spin : {ui->spnHeaderRows, ui->spnDateColumn, ui->spnAmountColumn, ui->spnDebitColumn,
                           ui->spnCreditColumn, ui->spnContactColumn})
        connect(spin, &QSpinBox::valueChanged, this, changed);
    connect(ui->txtTitleColumns, &QLineEdit::textChanged, this, changed);
    connect(ui->cboName, &QComboBox::activated, this,
            [this](int index) { selectMapping(ui->cboName->itemText(index)); });
    connect(ui->btnConfirm, &QPushButton::clicked, this, &TfrmCsvMapping::btnConfirmClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfrmCsvMapping::btnDeleteClick);
    connect(ui->btnFile, &QPushButton::clicked, this, &TfrmCsvMapping::btnFileClick);
}

TfrmCsvMapping::~TfrmCsvMapping() = default;

void TfrmCsvMapping::refreshNames()
{
    const QString current = ui->cboName->currentText();
    bool ok = false;
    QString message;
    const QStringList names = ImportMappings::ImportMappingNames(m_db, m_profile, &ok, &message);
    if (!ok)
        ShowMessageDialog(kTitle, message, mkMessage);
    ui->cboName->clear();
    ui->cboName->addItems(names);
    ui->cboName->setEditText(current);
}

void TfrmCsvMapping::selectMapping(const QString &name)
{
    QString message;
    std::optional<CsvMapping> stored = ImportMappings::LoadImportMapping(m_db, m_profile, name, &message);
    CsvMapping m = stored ? *stored : CsvMapping();
    m.name = name;
    setMapping(m);
}

void TfrmCsvMapping::setMapping(const CsvMapping &m)
{
    m_loading = true;
    ui->cboName->setEditText(m.name);
    selectData(ui->cboDelimiter, QString(m.delimiter));
    selectData(ui->cboQuote, m.quote.isNull() ? QString() : QString(m.quote));
    selectData(ui->cboCodePage, int(m.codePage));
    ui->spnHeaderRows->setValue(m.headerRows);
    ui->spnDateColumn->setValue(m.dateColumn);
    ui->cboDatePattern->setEditText(m.datePattern);
    ui->cboAmountMode->setCurrentIndex(m.usesPair() && (m.debitColumn > 0 || m.creditColumn > 0) ? 1 : 0);
    ui->spnAmountColumn->setValue(m.amountColumn);
    ui->spnDebitColumn->setValue(m.debitColumn);
    ui->spnCreditColumn->setValue(m.creditColumn);
    QStringList titles;
    for (int c : m.titleColumns)
        titles << QString::number(c);
    ui->txtTitleColumns->setText(titles.join(u','));
    ui->spnContactColumn->setValue(m.contactColumn);
    selectData(ui->cboDecimalMark, QString(m.decimalMark));
    m_loading = false;
    refreshPreview();
}

CsvMapping TfrmCsvMapping::mapping() const
{
    CsvMapping m;
    m.name = ui->cboName->currentText().trimmed();
    const QString delimiter = ui->cboDelimiter->currentData().toString();
    m.delimiter = delimiter.isEmpty() ? QChar() : delimiter[0];
    const QString quote = ui->cboQuote->currentData().toString();
    m.quote = quote.isEmpty() ? QChar() : quote[0];
    m.codePage = CodePage(ui->cboCodePage->currentData().toInt());
    m.headerRows = ui->spnHeaderRows->value();
    m.dateColumn = ui->spnDateColumn->value();
    m.datePattern = ui->cboDatePattern->currentText().trimmed();
    const bool pair = ui->cboAmountMode->currentData().toBool();
    m.amountColumn = pair ? 0 : ui->spnAmountColumn->value();
    m.debitColumn = pair ? ui->spnDebitColumn->value() : 0;
    m.creditColumn = pair ? ui->spnCreditColumn->value() : 0;
    for (const QString &part : ui->txtTitleColumns->text().split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int c = part.trimmed().toInt(&ok);
        if (ok && c > 0)
            m.titleColumns << c;
    }
    m.contactColumn = ui->spnContactColumn->value();
    const QString mark = ui->cboDecimalMark->currentData().toString();
    m.decimalMark = mark.isEmpty() ? u',' : mark[0];
    return m;
}

void TfrmCsvMapping::updateModes()
{
    const bool pair = ui->cboAmountMode->currentData().toBool();
    ui->spnAmountColumn->setEnabled(!pair);
    ui->spnDebitColumn->setEnabled(pair);
    ui->spnCreditColumn->setEnabled(pair);
}

void TfrmCsvMapping::setPreviewFile(const QString &path)
{
    QFile file(path);
    m_previewBytes.clear();
    if (file.open(QIODevice::ReadOnly))
        m_previewBytes = file.read(kPreviewBytes);
    ui->lblFile->setText(path.isEmpty() ? QString() : QStringLiteral("Plik: ") + QFileInfo(path).fileName());
    refreshPreview();
}

void TfrmCsvMapping::refreshPreview()
{
    updateModes();
    CsvMapping m = mapping();
    if (m.name.isEmpty())
        m.name = QStringLiteral("?"); // the preview needs no name
    const MappedPreview preview = PreviewMappedCsv(m_previewBytes, m, 20);
    ui->lblProblem->setText(preview.problem);
    const QStringList results{QStringLiteral("Data"), QStringLiteral("Kwota"), QStringLiteral("Tytuł"),
                              QStringLiteral("Kontrahent"), QStringLiteral("Uwagi")};
    QStringList headers;
    for (int c = 1; c <= preview.columns; ++c)
        headers << QString::number(c);
    headers << results;
    QTableWidget *t = ui->tbvPreview;
    t->clear();
    t->setColumnCount(int(headers.size()));
    t->setHorizontalHeaderLabels(headers);
    t->setRowCount(int(preview.fields.size()));
    for (int r = 0; r < preview.fields.size(); ++r) {
        for (int c = 0; c < preview.fields[r].size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(preview.fields[r][c]));
        if (r >= preview.rows.size())
            continue;
        const MappedRecord &row = preview.rows[r];
        const int at = preview.columns;
        if (row.badField.isEmpty()) {
            t->setItem(r, at, new QTableWidgetItem(row.date.toString(QStringLiteral("yyyy-MM-dd"))));
            auto *amount = new QTableWidgetItem(row.amount.toDecimalText(2));
            amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(r, at + 1, amount);
            t->setItem(r, at + 2, new QTableWidgetItem(row.title));
            t->setItem(r, at + 3, new QTableWidgetItem(row.contact));
        } else {
            t->setItem(r, at + 4,
                       new QTableWidgetItem(
                           QStringLiteral("wiersz %1 zostanie pominięty: pole \"%2\" zawiera \"%3\"")
                               .arg(preview.lines[r])
                               .arg(row.badField, row.badText)));
        }
    }
    // The file's own columns narrow, so that what the mapping reads from them is in sight.
    t->resizeColumnsToContents();
    for (int c = 0; c < preview.columns; ++c)
        t->setColumnWidth(c, std::min(t->columnWidth(c), 90));
}

void TfrmCsvMapping::btnConfirmClick()
{
    const CsvMapping m = mapping();
    const ImportMappings::Result saved = ImportMappings::SaveImportMapping(m_db, m_profile, m);
    if (!saved.ok) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowe informacje"), saved.message, mkMessage);
        return;
    }
    m_savedName = m.name;
    accept();
}

void TfrmCsvMapping::btnDeleteClick()
{
    const QString name = ui->cboName->currentText().trimmed();
    if (name.isEmpty())
        return;
    if (ShowMessageDialog(kTitle, QStringLiteral("Usunąć format CSV \"%1\"?").arg(name), mkQuestion) != mrYes)
        return;
    const ImportMappings::Result r = ImportMappings::DeleteImportMapping(m_db, m_profile, name);
    if (!r.ok)
        ShowMessageDialog(kTitle, r.message, mkMessage);
    ui->cboName->setEditText(QString());
    refreshNames();
}

void TfrmCsvMapping::btnFileClick()
{
    const QString path = chooseFile
                             ? chooseFile(this)
                             : QFileDialog::getOpenFileName(this, QStringLiteral("Wybór pliku do podglądu"));
    if (!path.isEmpty())
        setPreviewFile(path);
}
