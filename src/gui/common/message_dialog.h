#pragma once
// The message window of ShowMessageDialog: a titled text of one of four kinds with the matching
// buttons. A frameless dialog with its own title line, dragged by any point of its surface.

#include <QDialog>
#include <QPoint>
#include <QUrl>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The maker's support address for "Wyślij" (the product setting); empty disables the entry.
void SetSupportAddress(const QString &address);
QString SupportAddress();

// The mailto: URL of a new e-mail to address with the subject and body given (empty URL when the
// address is empty).
QUrl SupportMailUrl(const QString &address, const QString &subject, const QString &body);

class TfrmMessageDialog : public QDialog {
    Q_OBJECT
public:
    TfrmMessageDialog(const QString &title, const QString &text, int kind, QWidget *parent = nullptr);

    int kind() const { return m_kind; }
    QString text() const { return m_text; }
    // What Esc gives: "OK" for notices, "Nie" for questions, "Anuluj" for warnings.
    int escapeResult() const;
    // The result of a button by its caption (letter case ignored); mrCancel for any other.
    static int resultForCaption(const QString &caption);

    // Shows the dialog modally and returns the result.
    static int execute(const QString &title, const QString &text, int kind, QWidget *parent = nullptr);

public slots:
    void reject() override; // closing any other way than a button or Esc: "Anuluj"

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void buttonClick();
    void popCopyClick();
    void popSendClick();

private:
    QPushButton *addButton(const QString &name, const QString &caption);
    void watchForDrag(QWidget *widget);

    int m_kind;
    QString m_title;
    QString m_text;
    QLabel *lblTitle = nullptr;
    QLabel *lblHeader = nullptr;
    QLabel *imgPicture = nullptr;
    QPlainTextEdit *txtMessage = nullptr;
    QToolButton *btnMenu = nullptr;
    QToolButton *btnClose = nullptr;
    QMenu *mnuMessage = nullptr;
    QList<QPushButton *> m_buttons;
    QPushButton *m_default = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
