#include "category_rename.h"

#include "core/documents/category_routines.h"
#include "gui/common/dialog_header_label.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCategoryRename::TfrmCategoryRename(const QString &profile, const QString &oldName, QWidget *parent)
    : QDialog(parent), m_profile(profile), m_oldName(oldName)
{
    setObjectName(QStringLiteral("frmCategoryRename"));
    setWindowTitle(QStringLiteral("Nazwij kategorię"));
    auto *layout = new QVBoxLayout(this);
    QLabel *header = DialogHeaderLabel(QStringLiteral("Nazywanie kategorii"), this);
    layout->addWidget(header);
    auto *hint = new QLabel(QStringLiteral("Wprowadź unikatową nazwę kategorii"), this);
    hint->setObjectName(QStringLiteral("lblDescription"));
    layout->addWidget(hint);
    auto *section = new QGroupBox(QStringLiteral("Zmień nazwę kategorii ") + oldName, this);
    section->setObjectName(QStringLiteral("grpCategory"));
    auto *form = new QFormLayout(section);
    m_txtName = new QLineEdit(oldName, section);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    form->addRow(QStringLiteral("Nazwa kategorii:"), m_txtName);
    layout->addWidget(section);
    auto *buttons = new QDialogButtonBox(this);
    auto *confirm = buttons->addButton(QStringLiteral("Zmień"), QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("btnConfirm"));
    confirm->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    connect(confirm, &QPushButton::clicked, this, &TfrmCategoryRename::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_txtName->selectAll();
    m_txtName->setFocus();
}

void TfrmCategoryRename::btnConfirmClick()
{
    QString name = m_txtName->text();
    if (!CategoryRoutines::ConfirmCategoryRename(m_profile, name, m_oldName))
        return;
    m_name = name;
    accept();
}
