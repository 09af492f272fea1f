#pragma once
// TfrmIntervalSelect, "Wybór miesiąca": the current budget month of the run, chosen from the
// profile's months (newest first). "Dodaj nowy miesiąc" opens TfrmIntervalModify. The checks are
// those of core/shell/interval_routines.h.

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class TfrmIntervalSelect : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmIntervalSelect(QWidget *parent = nullptr);

    // Fills the list and presets the text; with no month at all (and none in force) it opens the
    // creation dialog at once. Run() calls it before showing.
    void Prepare();
    // Reads the profile's months again (the text typed is kept).
    void FillList();
    QComboBox *list() const { return cboInterval; }
    QStringList entries() const { return m_entries; }
    // What "Dodaj nowy miesiąc" opens: the creation dialog by default; true when a month was
    // added. Tests put their own answer here.
    void setCreateMonth(std::function<bool(QWidget *parent)> createMonth)
    {
        m_createMonth = std::move(createMonth);
    }

    // The dialog for the main window: true when a month was confirmed (the current budget month
    // of App() is then set).
    static bool Run(QWidget *parent = nullptr);

public slots:
    void btnConfirmClick();
    void btnCancelClick();
    void lblCreateClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void updateConfirm();

    QComboBox *cboInterval = nullptr;
    QLabel *lblCreate = nullptr;
    QPushButton *btnCreate = nullptr;
    QPushButton *btnConfirm = nullptr;
    QStringList m_entries;
    std::function<bool(QWidget *)> m_createMonth;
};
