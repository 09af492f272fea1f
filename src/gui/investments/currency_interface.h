#pragma once
// TfrmCurrencyInterface: the borderless pop-up of SelectCurrency.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;

class TfrmCurrencyInterface : public QDialog {
    Q_OBJECT
public:
    TfrmCurrencyInterface(const QString &current, const QStringList &symbols, QWidget *parent = nullptr);

    QComboBox *combo() const { return m_combo; }
    // The chosen symbol after Yes, else the current one.
    QString choice() const { return m_choice; }

public slots:
    // Ends with Yes when the combo text is one of the symbols (letter case ignored), else No.
    void btnCloseClick();

private:
    QString m_current;
    QStringList m_symbols;
    QString m_choice;
    QComboBox *m_combo;
};

// Opens the pop-up at the screen position of the label; the chosen symbol, or the current one.
QString SelectCurrency(QWidget *label, const QString &current);
