#include "restrict_create.h"

#include "core/planning/restriction_routines.h"
#include "gui/planning/restrict_account.h"
#include "gui/planning/restrict_category.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QWidget *explanation(QWidget *parent, const QString &prefix, const QStringList &lines)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(24, 0, 0, 6);
    layout->setSpacing(0);
    for (int i = 0; i < lines.size(); ++i) {
        auto *label = new QLabel(lines.at(i), box);
        label->setObjectName(prefix + QString::number(i + 1));
        layout->addWidget(label);
    }
    return box;
}

} // namespace

TfrmRestrictCreate::TfrmRestrictCreate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmRestrictCreate"));
    setWindowTitle(QStringLiteral("Tworzenie ograniczenia"));
    setModal(true);

    m_rbtCategory = new QRadioButton(QStringLiteral("Ograniczenie dla określonej kategorii"), this);
    m_rbtCategory->setObjectName(QStringLiteral("rbtCategory"));
    m_rbtCategory->setChecked(true);
    m_rbtAccount = new QRadioButton(QStringLiteral("Ograniczenie dla budżetu lub konta"), this);
    m_rbtAccount->setObjectName(QStringLiteral("rbtAccount"));

    m_btnConfirm = new QPushButton(QStringLiteral("Dalej"), this);
    m_btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    m_btnConfirm->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_btnConfirm, &QPushButton::clicked, this, &TfrmRestrictCreate::btnConfirmClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnConfirm);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_rbtCategory);
    layout->addWidget(explanation(this, QStringLiteral("lblCategory"),
                                  {QStringLiteral("Ograniczenie istniejącej kategorii dla wydatków "),
                                   QStringLiteral("lub dochodów. Pozwala na limitowanie wartości "),
                                   QStringLiteral("w obrębie określonej kategorii płatności.")}));
    layout->addWidget(m_rbtAccount);
    layout->addWidget(explanation(this, QStringLiteral("lblAccount"),
                                  {QStringLiteral("Ograniczenie istniejącego rachunku bankowego"),
                                   QStringLiteral("lub budżetu domowego. Pozwala na limitowanie"),
                                   QStringLiteral("wartości w obrębie określonego konta.")}));
    layout->addWidget(line);
    layout->addLayout(buttons);
}

void TfrmRestrictCreate::btnConfirmClick()
{
    RestrictionRow row;
    bool confirmed = false;
    if (m_rbtCategory->isChecked()) {
        TfrmRestrictCategory dialog(this);
        confirmed = dialog.exec() == QDialog::Accepted;
        row = dialog.row();
    } else {
        TfrmRestrictAccount dialog(this);
        confirmed = dialog.exec() == QDialog::Accepted;
        row = dialog.row();
    }
    if (!confirmed)
        return;
    row.RWN.clear(); // the profile of the run
    m_inserted = InsertRestriction(row);
    if (m_inserted > 0)
        accept();
}
