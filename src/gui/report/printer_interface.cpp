#include "printer_interface.h"

#include "report_output.h"
#include "ui_printer_interface.h"

#include "common/message_routines.h"
#include "core/shell/colour_scheme.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/common/wait_cursor.h"
#include "gui/planning/html_list_box.h"
#include "gui/shell/default_interface.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace
{

// Picture 0 of the list: a small printed page.
QPixmap templatePicture()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(255, 117, 117), 1));
    p.setBrush(Qt::white);
    p.drawRect(6, 2, 20, 27);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (int y = 8; y < 26; y += 4)
        p.drawLine(9, y, 23, y);
    return pixmap;
}

} // namespace

QStringList TfrmPrinterInterface::ElementItems()
{
    const auto item = [](int key, const QString &name, const QString &line1, const QString &line2) {
        return QStringLiteral("<:%1:><table width=\"100%\"><tr><td width=\"40\"><img src=\"idx:0\"></td>"
                              "<td><b>%2</b> - %3<br>%4</td><td align=\"right\">Stron: 1/1</td></tr></table>")
            .arg(key)
            .arg(name, line1, line2);
    };
    return {item(0, QStringLiteral("Polecenie przelewu"), QStringLiteral("drukuje standardowe bankowe"),
                 QStringLiteral("polecenie przelewu dla zaznaczonej płatności.")),
            item(1, QStringLiteral("Polecenie wpłaty"), QStringLiteral("drukuje standardowe pocztowe"),
                 QStringLiteral("polecenie wpłaty dla zaznaczonej płatności."))};
}

TfrmPrinterInterface::TfrmPrinterInterface(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmPrinterInterface>())
{
    ui->setupUi(this);
    connect(ui->lsvElements, &QListWidget::itemSelectionChanged, this,
            &TfrmPrinterInterface::lsvElementsClick);
    connect(ui->lsvElements, &QListWidget::itemDoubleClicked, this, &TfrmPrinterInterface::btnPreviewClick);
    connect(ui->btnPreview, &QPushButton::clicked, this, &TfrmPrinterInterface::btnPreviewClick);
    connect(ui->btnConfirm, &QPushButton::clicked, this, &TfrmPrinterInterface::btnConfirmClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmPrinterInterface::btnCancelClick);
    FormCreate();
}

TfrmPrinterInterface::~TfrmPrinterInterface() = default;

THtmlListBox *TfrmPrinterInterface::lsvElements() const
{
    return ui->lsvElements;
}

void TfrmPrinterInterface::FormCreate()
{
    ui->lsvElements->setImages({templatePicture()});
    ui->lsvElements->setItems(ElementItems());
    // The selection runs from the buttons' colour to white.
    const QColor from = Colours().colour;
    ui->lsvElements->setStyleSheet(
        QStringLiteral("QListWidget::item:selected { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 %1, stop:1 white); color: black; }")
            .arg(from.name()));
    // The light gradient needs dark text.
    QPalette palette = ui->lsvElements->palette();
    palette.setColor(QPalette::HighlightedText, Qt::black);
    ui->lsvElements->setPalette(palette);
    lsvElementsClick();
}

void TfrmPrinterInterface::lsvElementsClick()
{
    const bool selected = ui->lsvElements->currentRow() >= 0 && !ui->lsvElements->selectedItems().isEmpty();
    if (selected)
        if (TfrmDefaultInterface *window = MainWindow())
            window->PlayNavigationSound(QStringLiteral("Select"));
    ui->btnConfirm->setEnabled(selected);
    ui->btnPreview->setEnabled(selected);
}

std::unique_ptr<TfrmDocumentPrint> TfrmPrinterInterface::FillTemplate()
{
    if (ui->lsvElements->selectedItems().isEmpty())
        return nullptr;
    const DocumentForm kind =
        ui->lsvElements->currentRow() == 1 ? DocumentForm::Payment : DocumentForm::Transfer;
    const DocumentPrintFill fill = FillDocumentPrint(App().db(), App().profile, m_tag, kind);
    if (!fill.ok) {
        ShowMessageDialog(fill.title, fill.message, mkMessage);
        return nullptr;
    }
    auto form = CreateDocumentPrintForm(kind);
    ApplyDocumentPrint(*form, fill);
    return form;
}

void TfrmPrinterInterface::btnPreviewClick()
{
    std::unique_ptr<TfrmDocumentPrint> form;
    {
        WaitCursor wait;
        form = FillTemplate();
    }
    if (form)
        PreviewReport(*form, this, DocumentPrintFailure(), false);
}

void TfrmPrinterInterface::btnConfirmClick()
{
    std::unique_ptr<TfrmDocumentPrint> form;
    {
        WaitCursor wait;
        form = FillTemplate();
    }
    if (!form)
        return;
    form->ReportTitle = DocumentPrintJobTitle();
    bool printed = false;
    {
        WaitCursor wait;
        printed = PrintReport(*form, this, DocumentPrintFailure());
    }
    if (printed)
        accept();
}

void TfrmPrinterInterface::btnCancelClick()
{
    reject();
}

void TfrmPrinterInterface::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        btnCancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmPrinterInterface::keyPressEvent(QKeyEvent *event)
{
    FormKeyDown(event);
}

void mnuDocumentPrintClick(int selectedDocumentId, QWidget *parent)
{
    if (selectedDocumentId < 0) {
        ShowMessageDialog(
            QStringLiteral("Nieprawidłowa płatność"),
            QStringLiteral("Nie zaznaczono płatności do wydrukowania.\n\nAby wydrukować płatność, "
                           "zaznacz istniejącą płatność na liście płatności i spróbuj ponownie."),
            mkMessage);
        return;
    }
    AssistantAnimate(QStringLiteral("Write"));
    TfrmPrinterInterface dialog(parent);
    dialog.setTag(selectedDocumentId);
    dialog.exec();
}
