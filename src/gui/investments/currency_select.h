#pragma once
// TfrmCurrencySelect, "Kartoteka walut": the profile's rate table. The checks and the statements
// are CurrencyRegister's; this window gathers the fields and shows the list.

#include "core/investments/currency_register.h"
#include "core/net/http_client.h"

#include <QDialog>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QWidget;

class TfrmCurrencySelect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCurrencySelect(QWidget *parent = nullptr);

    // The site and proxy of "Aktualizuj kursy" (by default those of the settings file).
    void setHttpSettings(const HttpSettings &settings) { m_http = settings; }
    const CurrencyRegister &currencyRegister() const { return m_register; }
    QString selectedSymbol() const;

public slots:
    void lblCreateClick();
    void lblModifyClick();
    void lblDeleteClick();
    void ToolbarButton971Click();
    void Aktualizujkursy1Click();
    void btnCloseClick();
    void reloadList();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showEditPanel(bool on);

    CurrencyRegister m_register;
    std::optional<HttpSettings> m_http;
    QTreeWidget *m_list;
    QWidget *m_links;
    QGroupBox *m_edit;
    QComboBox *m_symbol;
    QLineEdit *m_buy;
    QLineEdit *m_sell;
    QPushButton *m_ok;
    QPushButton *m_close;
    QMenu *m_popup;
    QAction *m_update;
};
