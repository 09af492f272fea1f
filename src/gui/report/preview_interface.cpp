#include "preview_interface.h"

#include "al_preview.h"
#include "ui_preview_interface.h"

TfrmPreviewInterface::TfrmPreviewInterface(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmPreviewInterface>())
{
    ui->setupUi(this);
    ui->btnPrint->hide();
    connect(ui->btnClose, &QPushButton::clicked, this, &TfrmPreviewInterface::btnCloseClick);
    connect(ui->btnPrint, &QPushButton::clicked, this, &TfrmPreviewInterface::btnPrintClick);
    connect(ui->btnPrior, &QToolButton::clicked, this, &TfrmPreviewInterface::btnPriorClick);
    connect(ui->btnNext, &QToolButton::clicked, this, &TfrmPreviewInterface::btnNextClick);
    updatePage();
}

TfrmPreviewInterface::~TfrmPreviewInterface() = default;

tAlPreview *TfrmPreviewInterface::rptPreview() const
{
    return ui->rptPreview;
}

void TfrmPreviewInterface::showPages(const QList<QPicture> &pages)
{
    ui->rptPreview->setShadow(true);
    ui->rptPreview->setPages(pages);
    ui->rptPreview->ShowPage(1);
    ui->rptPreview->SetZoom(50);
    updatePage();
}

void TfrmPreviewInterface::setPrintHandler(std::function<void()> print)
{
    m_print = std::move(print);
    ui->btnPrint->setVisible(bool(m_print));
}

void TfrmPreviewInterface::btnCloseClick()
{
    accept();
}

void TfrmPreviewInterface::btnPrintClick()
{
    if (m_print)
        m_print();
}

void TfrmPreviewInterface::btnPriorClick()
{
    ui->rptPreview->ShowPage(ui->rptPreview->currentPage() - 1);
    updatePage();
}

void TfrmPreviewInterface::btnNextClick()
{
    ui->rptPreview->ShowPage(ui->rptPreview->currentPage() + 1);
    updatePage();
}

void TfrmPreviewInterface::updatePage()
{
    const int count = int(ui->rptPreview->pages().size());
    const int page = ui->rptPreview->currentPage();
    ui->lblPage->setText(count > 0 ? QStringLiteral("Strona %1 z %2").arg(page).arg(count) : QString());
    ui->btnPrior->setEnabled(page > 1);
    ui->btnNext->setEnabled(page < count);
    ui->btnPrior->setVisible(count > 1);
    ui->btnNext->setVisible(count > 1);
}
