#pragma once
// "Nazwij kategorię": the new name of a category. Confirming runs the checks of
// CategoryRoutines::ConfirmCategoryRename.

#include <QDialog>

class QLineEdit;

class TfrmCategoryRename : public QDialog {
    Q_OBJECT
public:
    TfrmCategoryRename(const QString &profile, const QString &oldName, QWidget *parent = nullptr);

    // After a confirmation: the cleaned, trimmed new name.
    QString categoryName() const { return m_name; }

public Q_SLOTS:
    void btnConfirmClick();

private:
    QString m_profile;
    QString m_oldName;
    QString m_name;
    QLineEdit *m_txtName = nullptr;
};
