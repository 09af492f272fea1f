#pragma once
// TfrmPreviewInterface: "Podgląd wydruku", the preview control rptPreview over a report's pages
// and "&Zamknij". A list report's preview also offers "&Drukuj" (paper mode of the same report).

#include <QDialog>
#include <QList>
#include <QPicture>

#include <functional>
#include <memory>

namespace Ui
{
class TfrmPreviewInterface;
}
class tAlPreview;

class TfrmPreviewInterface : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPreviewInterface(QWidget *parent = nullptr);
    ~TfrmPreviewInterface() override;

    tAlPreview *rptPreview() const;
    // Shows the pages: Shadow on, page 1, zoom 50.
    void showPages(const QList<QPicture> &pages);
    // Shows "&Drukuj", which runs `print` (the preview stays open).
    void setPrintHandler(std::function<void()> print);

public slots:
    void btnCloseClick();
    void btnPrintClick();
    void btnPriorClick();
    void btnNextClick();

private:
    void updatePage();
    std::unique_ptr<Ui::TfrmPreviewInterface> ui;
    std::function<void()> m_print;
};
