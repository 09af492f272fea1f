#include "category_keyword_dialog.h"

#include "common/message_routines.h"
#include "common/string_routines.h"
#include "core/importexport/category_keyword.h"
#include "gui/common/dialog_header_label.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCategoryKeyword::TfrmCategoryKeyword(int categoryId, const QString &categoryName, const QStringList &keywords,
                                         QWidget *parent)
    : QDialog(parent), m_categoryId(categoryId)
{
    setObjectName(QStringLiteral("frmCategoryKeyword"));
    setWindowTitle(QStringLiteral("Właściwości kategorii"));
    auto *layout = new QVBoxLayout(this);
    QLabel *header = DialogHeaderLabel(QStringLiteral("Właściwości kategorii"), this);
    layout->addWidget(header);
    auto *hint = new QLabel(QStringLiteral("Wprowadź słowa kluczowe które identyfikują płatności"), this);
    hint->setObjectName(QStringLiteral("lblDescription"));
    layout->addWidget(hint);

    auto *section = new QGroupBox(QStringLiteral("Słowa kluczowe kategorii ") + categoryName, this);
    section->setObjectName(QStringLiteral("grpKeywords"));
    auto *sectionLayout = new QVBoxLayout(section);
    m_lsvKeywords = new QListWidget(section);
    m_lsvKeywords->setObjectName(QStringLiteral("lsvKeywords"));
    m_lsvKeywords->setContextMenuPolicy(Qt::CustomContextMenu);
    for (const QString &word : keywords) {
        auto *item = new QListWidgetItem(word, m_lsvKeywords);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    sectionLayout->addWidget(m_lsvKeywords);
    layout->addWidget(section, 1);

    m_popKeyword = new QMenu(this);
    m_popKeyword->setObjectName(QStringLiteral("popKeyword"));
    QAction *create = m_popKeyword->addAction(QStringLiteral("Utwórz słowo"), this,
                                              &TfrmCategoryKeyword::popKeywordCreateClick);
    create->setObjectName(QStringLiteral("popKeywordCreate"));
    m_modify = m_popKeyword->addAction(QStringLiteral("Zmień słowo"), this, &TfrmCategoryKeyword::popKeywordModifyClick);
    m_modify->setObjectName(QStringLiteral("popKeywordModify"));
    m_delete = m_popKeyword->addAction(QStringLiteral("Usuń słowo"), this, &TfrmCategoryKeyword::popKeywordDeleteClick);
    m_delete->setObjectName(QStringLiteral("popKeywordDelete"));
    connect(m_lsvKeywords, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popKeyword->popup(m_lsvKeywords->viewport()->mapToGlobal(at)); });
    connect(m_lsvKeywords, &QListWidget::itemSelectionChanged, this, &TfrmCategoryKeyword::updateCommands);
    connect(m_lsvKeywords, &QListWidget::currentItemChanged, this, &TfrmCategoryKeyword::updateCommands);
    // Every edited text passes the name cleaning.
    connect(m_lsvKeywords, &QListWidget::itemChanged, this, [](QListWidgetItem *item) {
        const QString clean = CleanName(item->text());
        if (clean != item->text())
            item->setText(clean);
    });

    auto *buttons = new QHBoxLayout();
    auto *menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("btnKeywordMenu"));
    menuButton->setText(QStringLiteral("Słowa"));
    menuButton->setMenu(m_popKeyword);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    buttons->addWidget(menuButton);
    buttons->addStretch(1);
    auto *confirm = new QPushButton(QStringLiteral("Wprowadź"), this);
    confirm->setObjectName(QStringLiteral("btnConfirm"));
    confirm->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Zamknij"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(confirm, &QPushButton::clicked, this, [this] {
        if (btnConfirmClick())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(380, 420);
    updateCommands();
}

void TfrmCategoryKeyword::updateCommands()
{
    const bool selected = m_lsvKeywords->currentItem() != nullptr;
    m_modify->setEnabled(selected);
    m_delete->setEnabled(selected);
}

QStringList TfrmCategoryKeyword::items() const
{
    QStringList list;
    for (int i = 0; i < m_lsvKeywords->count(); ++i)
        list << m_lsvKeywords->item(i)->text();
    return list;
}

void TfrmCategoryKeyword::popKeywordCreateClick()
{
    auto *item = new QListWidgetItem(QString(), m_lsvKeywords);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_lsvKeywords->setCurrentItem(item);
    m_lsvKeywords->editItem(item);
}

void TfrmCategoryKeyword::popKeywordModifyClick()
{
    QListWidgetItem *item = m_lsvKeywords->currentItem();
    if (!item) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowe słowo kluczowe"),
                          QStringLiteral("Zaznacz słowo kluczowe kategorii do modyfikacji i wybierz polecenie Zmień "
                                         "ponownie"),
                          mkMessage);
        return;
    }
    m_lsvKeywords->editItem(item);
}

void TfrmCategoryKeyword::popKeywordDeleteClick()
{
    QListWidgetItem *item = m_lsvKeywords->currentItem();
    if (!item) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowe słowo kluczowe"),
                          QStringLiteral("Zaznacz słowo kluczowe kategorii do usunięcia i wybierz polecenie Usuń "
                                         "ponownie"),
                          mkMessage);
        return;
    }
    delete item;
    updateCommands();
}

bool TfrmCategoryKeyword::btnConfirmClick()
{
    // An edit in progress ends with its text.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != m_lsvKeywords && m_lsvKeywords->isAncestorOf(focus))
        m_lsvKeywords->setFocus(); // the editor commits when it loses the focus
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool stored = CategoryKeyword::WriteCategoryKeywords(m_categoryId, items());
    QGuiApplication::restoreOverrideCursor();
    return stored;
}

bool TfrmCategoryKeyword::popCategoryPropertiesClick(const QString &categoryName, QWidget *parent,
                                                     const DialogRunner &run)
{
    if (categoryName.trimmed().isEmpty()) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowa kategoria"),
                          QStringLiteral("Najpierw zaznacz kategorię, potem wybierz to polecenie ponownie."), mkWarning);
        return false;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const CategoryKeyword::CategoryKeywords read = CategoryKeyword::ReadCategoryKeywords(categoryName);
    QGuiApplication::restoreOverrideCursor();
    if (!read.ok || read.categoryId <= 0)
        return false;
    TfrmCategoryKeyword dialog(read.categoryId, read.name, read.keywords, parent);
    const int result = run ? run(&dialog) : dialog.exec();
    return result == QDialog::Accepted;
}
