#include "frm_about.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(synchro::ApplicationTitle());
    auto *layout = new QVBoxLayout(this);

    pgcInformation = new QTabWidget(this);
    pgcInformation->setObjectName(QStringLiteral("pgcInformation"));
    layout->addWidget(pgcInformation);

    grdSystem = new QTreeWidget;
    grdSystem->setObjectName(QStringLiteral("grdSystem"));
    grdSystem->setColumnCount(2);
    grdSystem->setHeaderLabels({QStringLiteral("Cecha"), QStringLiteral("Wartość")});
    grdSystem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSystem->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSystem->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    pgcInformation->addTab(grdSystem, QStringLiteral("System"));

    auto *program = new QLabel;
    program->setObjectName(QStringLiteral("lblProgram"));
    program->setAlignment(Qt::AlignCenter);
    program->setWordWrap(true);
    QString version = QCoreApplication::applicationVersion();
    program->setText(QStringLiteral("<p><b>") + synchro::ApplicationTitle() + QStringLiteral("</b></p>")
                     + (version.isEmpty() ? QString() : QStringLiteral("<p>") + version + QStringLiteral("</p>"))
                     + QStringLiteral("<p>Synchronizacja płatności</p>"));
    pgcInformation->addTab(program, QStringLiteral("Program"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnClose = new QPushButton(QStringLiteral("&Zamknij"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    resize(420, 380);
}

void TfrmAbout::setRows(const QList<synchro::SystemInfoRow> &rows)
{
    grdSystem->clear();
    grdSystem->setHeaderLabels({QStringLiteral("Cecha"), QStringLiteral("Wartość")});
    QTreeWidgetItem *group = nullptr;
    for (const synchro::SystemInfoRow &row : rows) {
        if (!group || group->text(0) != row.group) {
            group = new QTreeWidgetItem(grdSystem, {row.group});
            group->setToolTip(0, QStringLiteral("Grupa"));
            group->setFirstColumnSpanned(true);
            group->setExpanded(true);
        }
        new QTreeWidgetItem(group, {row.property, row.value});
    }
}
