#include "restrict_rule_dialog.h"
#include "gui/common/list_completion.h"

#include "common/currency_routines.h"
#include "core/planning/restriction_dialog.h"
#include "gui/common/required_mark.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *word(QWidget *parent, const QString &text, const QString &name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

std::function<bool(QWidget *, Money &)> &TfrmRestrictRule::calculatorHook()
{
    static std::function<bool(QWidget *, Money &)> hook;
    return hook;
}

TfrmRestrictRule::TfrmRestrictRule(const QString &kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    const RestrictionDialogTexts texts = RestrictionDialogTextsFor(kind);
    const bool category = kind == QLatin1String(kRestrictCategory);
    setWindowTitle(texts.caption);
    setModal(true);

    m_lblHeader = word(this, texts.header, QStringLiteral("lblHeader"));
    QFont bold = m_lblHeader->font();
    bold.setBold(true);
    m_lblHeader->setFont(bold);

    m_names = category ? RestrictionCategoryNames() : RestrictionAccountNames();
    m_txtRID = new QComboBox(this);
    m_txtRID->setObjectName(QStringLiteral("txtRID"));
    m_txtRID->setEditable(true);
    m_txtRID->setInsertPolicy(QComboBox::NoInsert);
    m_txtRID->addItems(m_names);
    m_txtRID->setCurrentIndex(-1);
    m_txtRID->setEditText(QString());
    m_txtRID->setMinimumWidth(160);
    CompleteFromList(m_txtRID);

    m_txtRFC = new QComboBox(this);
    m_txtRFC->setObjectName(QStringLiteral("txtRFC"));
    m_txtRFC->addItems(RestrictionComparisonItems());
    m_txtRIT = new QComboBox(this);
    m_txtRIT->setObjectName(QStringLiteral("txtRIT"));
    m_txtRIT->addItems(RestrictionPeriodItems());
    // The account dialog lets these be typed; the category dialog offers its lists only.
    m_txtRFC->setEditable(!category);
    m_txtRIT->setEditable(!category);
    if (!category) {
        m_txtRFC->setInsertPolicy(QComboBox::NoInsert);
        m_txtRIT->setInsertPolicy(QComboBox::NoInsert);
        CompleteFromList(m_txtRFC);
        CompleteFromList(m_txtRIT);
    }
    m_txtRFC->setCurrentText(QStringLiteral("większa"));
    m_txtRIT->setCurrentText(QStringLiteral("miesięcznie"));

    m_txtRVL = new QLineEdit(QStringLiteral("0.00"), this);
    m_txtRVL->setObjectName(QStringLiteral("txtRVL"));
    m_txtRVL->setAlignment(Qt::AlignRight);
    m_txtRVL->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9 \u00A0]{0,15}([.,][0-9]{0,4})?")), m_txtRVL));
    m_txtRVL->setMaximumWidth(120);
    m_btnCalculator = new QToolButton(this);
    m_btnCalculator->setObjectName(QStringLiteral("btnCalculator"));
    m_btnCalculator->setText(QStringLiteral("…"));
    m_btnCalculator->setToolTip(QStringLiteral("Kalkulator"));
    connect(m_btnCalculator, &QToolButton::clicked, this, [this] {
        if (!calculatorHook())
            return;
        Money value = ParseRestrictionLimit(m_txtRVL->text()).value_or(Money());
        if (calculatorHook()(this, value))
            m_txtRVL->setText(value.toDecimalText(2));
    });

    m_txtRNM = new QLineEdit(this);
    m_txtRNM->setObjectName(QStringLiteral("txtRNM"));
    m_txtRNM->setMaxLength(255);

    m_reqRID = RequiredMark(QStringLiteral("lblRequiredRID"), this);
    m_reqRVL = RequiredMark(QStringLiteral("lblRequiredRVL"), this);
    m_reqRNM = RequiredMark(QStringLiteral("lblRequiredRNM"), this);

    m_btnConfirm = new QPushButton(QStringLiteral("&Wprowadź"), this);
    m_btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    m_btnConfirm->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_btnConfirm, &QPushButton::clicked, this, &TfrmRestrictRule::btnConfirmClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *sentence1 = new QHBoxLayout;
    sentence1->addWidget(word(this, texts.sentence, QStringLiteral("lblSentence")));
    sentence1->addWidget(m_txtRID, 1);
    sentence1->addWidget(m_reqRID);
    sentence1->addWidget(word(this, QStringLiteral("jest"), QStringLiteral("lblIs")));
    sentence1->addWidget(m_txtRFC);
    sentence1->addWidget(word(this, QStringLiteral("niż"), QStringLiteral("lblThan")));
    auto *sentence2 = new QHBoxLayout;
    sentence2->addWidget(m_txtRVL);
    sentence2->addWidget(m_btnCalculator);
    sentence2->addWidget(m_reqRVL);
    sentence2->addWidget(m_txtRIT);
    sentence2->addWidget(word(this, QStringLiteral("ostrzegaj mnie następującym komunikatem:"), QStringLiteral("lblWarn")));
    sentence2->addStretch(1);
    auto *message = new QHBoxLayout;
    message->addWidget(m_txtRNM, 1);
    message->addWidget(m_reqRNM);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnConfirm);
    buttons->addWidget(m_btnCancel);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblHeader);
    layout->addSpacing(8);
    layout->addLayout(sentence1);
    layout->addLayout(sentence2);
    layout->addLayout(message);
    layout->addSpacing(8);
    layout->addWidget(line);
    layout->addLayout(buttons);

    connect(m_txtRID, &QComboBox::editTextChanged, this, &TfrmRestrictRule::updateRequired);
    connect(m_txtRVL, &QLineEdit::textChanged, this, &TfrmRestrictRule::updateRequired);
    connect(m_txtRNM, &QLineEdit::textChanged, this, &TfrmRestrictRule::updateRequired);
    updateRequired();
}

void TfrmRestrictRule::updateRequired()
{
    bool known = false;
    for (const QString &name : std::as_const(m_names))
        known = known || name.compare(m_txtRID->currentText(), Qt::CaseInsensitive) == 0;
    const std::optional<Money> limit = ParseRestrictionLimit(m_txtRVL->text());
    m_reqRID->setVisible(!known);
    m_reqRVL->setVisible(!limit || limit->isZero());
    m_reqRNM->setVisible(m_txtRNM->text().trimmed().isEmpty());
}

void TfrmRestrictRule::presetTarget(int id)
{
    m_txtRID->setEditText(RestrictionTargetName(m_kind, id));
}

void TfrmRestrictRule::setRow(const RestrictionRow &row)
{
    m_row = row;
    presetTarget(row.RID);
    m_txtRFC->setCurrentText(RestrictionComparisonText(row.RFC));
    if (m_txtRFC->isEditable())
        m_txtRFC->setEditText(RestrictionComparisonText(row.RFC));
    else
        m_txtRFC->setCurrentIndex(m_txtRFC->findText(RestrictionComparisonText(row.RFC)));
    m_txtRVL->setText(row.RVL.toDecimalText(row.RVL.roundedToCents() == row.RVL ? 2 : 4));
    if (m_txtRIT->isEditable())
        m_txtRIT->setEditText(RestrictionPeriodText(row.RIT));
    else
        m_txtRIT->setCurrentIndex(m_txtRIT->findText(RestrictionPeriodText(row.RIT)));
    m_txtRNM->setText(row.RNM);
}

void TfrmRestrictRule::btnConfirmClick()
{
    RestrictionDialogFields fields;
    fields.name = m_txtRID->currentText();
    fields.comparison = m_txtRFC->currentText();
    fields.limit = m_txtRVL->text();
    fields.period = m_txtRIT->currentText();
    fields.message = m_txtRNM->text();
    m_txtRNM->setText(fields.message.trimmed());
    RestrictionRow row = m_row;
    if (!ConfirmRestrictionDialog(m_kind, fields, m_names, &row))
        return;
    m_row = row;
    accept();
}
