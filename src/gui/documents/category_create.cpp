#include "category_create.h"

#include "core/documents/category_routines.h"
#include "gui/common/dialog_header_label.h"
#include "gui/common/required_mark.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QWidget *withMarker(QWidget *field, QLabel *marker, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(marker);
    return box;
}

} // namespace

TfrmCategoryCreate::TfrmCategoryCreate(const QString &profile, const QString &parent, QWidget *parent_)
    : QDialog(parent_), m_profile(profile)
{
    setObjectName(QStringLiteral("frmCategoryCreate"));
    setWindowTitle(QStringLiteral("Utwórz kategorię"));
    auto *layout = new QVBoxLayout(this);

    QLabel *header = DialogHeaderLabel(QStringLiteral("Tworzenie kategorii"), this);
    layout->addWidget(header);
    auto *hint = new QLabel(QStringLiteral("Nazwy kategorii muszą być unikatowe w całym drzewie."), this);
    hint->setObjectName(QStringLiteral("lblDescription"));
    layout->addWidget(hint);

    auto *section = new QGroupBox(QStringLiteral("Nowa kategoria"), this);
    section->setObjectName(QStringLiteral("grpCategory"));
    auto *form = new QFormLayout(section);
    m_txtParent = new QComboBox(section);
    m_txtParent->setObjectName(QStringLiteral("txtParent"));
    m_txtParent->setEditable(true);
    m_txtParent->setCompleter(nullptr);
    m_txtParent->setInsertPolicy(QComboBox::NoInsert);
    m_txtParent->addItems(CategoryRoutines::CategoryNames(profile));
    m_txtParent->setEditText(parent);
    m_txtName = new QLineEdit(section);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_parentMarker = RequiredMark(QStringLiteral("lblParentRequired"), section);
    m_nameMarker = RequiredMark(QStringLiteral("lblNameRequired"), section);
    form->addRow(QStringLiteral("Kategoria nadrzędna:"), withMarker(m_txtParent, m_parentMarker, section));
    form->addRow(QStringLiteral("Nowa podkategoria:"), withMarker(m_txtName, m_nameMarker, section));
    layout->addWidget(section);

    auto *buttons = new QDialogButtonBox(this);
    auto *confirm = buttons->addButton(QStringLiteral("Utwórz"), QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("btnConfirm"));
    confirm->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    // Enter confirms through the default button, Esc cancels (QDialog).
    connect(confirm, &QPushButton::clicked, this, &TfrmCategoryCreate::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_txtParent, &QComboBox::editTextChanged, this, &TfrmCategoryCreate::updateMarkers);
    connect(m_txtName, &QLineEdit::textChanged, this, &TfrmCategoryCreate::updateMarkers);
    updateMarkers();
    m_txtName->setFocus();
}

void TfrmCategoryCreate::updateMarkers()
{
    m_parentMarker->setVisible(m_txtParent->currentText().trimmed().isEmpty());
    m_nameMarker->setVisible(m_txtName->text().trimmed().isEmpty());
}

void TfrmCategoryCreate::btnConfirmClick()
{
    QString parent = m_txtParent->currentText();
    QString name = m_txtName->text();
    int depth = -1;
    setCursor(Qt::WaitCursor);
    const bool ok = CategoryRoutines::ConfirmCategoryCreate(m_profile, parent, name, depth);
    unsetCursor();
    if (!ok)
        return;
    m_parent = parent;
    m_name = name;
    m_parentDepth = depth;
    accept();
}
