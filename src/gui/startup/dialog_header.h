#pragma once
// The header band of the start-up dialogs (month selection and creation, preferences): the
// picture at the right, the header and the subheader; and the pictures of those dialogs.

#include <QPixmap>
#include <QString>
#include <QWidget>

// A picture of the dialogs: the program folder's "pictures/" name + ".bmp" or ".png", else the
// one built into the program (":/pictures/" name + ".png"); an empty pixmap when none (ignored).
QPixmap DialogPicture(const QString &name);

class TDialogHeader : public QWidget
{
    Q_OBJECT
public:
    TDialogHeader(const QString &header, const QString &subheader, const QString &pictureName,
                  QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The thin band at the bottom of the dialogs ("DialogFooter").
class TDialogFooter : public QWidget
{
    Q_OBJECT
public:
    explicit TDialogFooter(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
