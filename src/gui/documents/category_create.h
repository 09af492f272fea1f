#pragma once
// "Utwórz kategorię": the parent (any category of the profile, the selected node preset) and the
// new subcategory's name. Confirming runs the checks of CategoryRoutines::ConfirmCategoryCreate.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmCategoryCreate : public QDialog {
    Q_OBJECT
public:
    TfrmCategoryCreate(const QString &profile, const QString &parent, QWidget *parent_ = nullptr);

    // After a confirmation: the cleaned parent and name, and the parent's depth (CLV).
    QString parentName() const { return m_parent; }
    QString categoryName() const { return m_name; }
    int parentDepth() const { return m_parentDepth; }

public Q_SLOTS:
    void btnConfirmClick();

private:
    void updateMarkers();

    QString m_profile;
    QString m_parent;
    QString m_name;
    int m_parentDepth = -1;
    QComboBox *m_txtParent = nullptr;
    QLineEdit *m_txtName = nullptr;
    QLabel *m_parentMarker = nullptr;
    QLabel *m_nameMarker = nullptr;
};
