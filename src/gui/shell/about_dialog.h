#pragma once
// The about window "Informacje" until its own part of the program comes: the program's name,
// version and a short legal notice.

#include <QDialog>

class TfrmAboutInterface : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutInterface(QWidget *parent = nullptr);
};
