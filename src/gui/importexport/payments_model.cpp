#include "payments_model.h"

#include "core/importexport/payments_table.h"

#include <QDate>

const QStringList &TPaymentsModel::columnNames()
{
    static const QStringList names = {QStringLiteral("colID"),      QStringLiteral("colImport"),
                                      QStringLiteral("colDate"),    QStringLiteral("colName"),
                                      QStringLiteral("colContact"), QStringLiteral("colCategory"),
                                      QStringLiteral("colValue"),   QStringLiteral("colComment"),
                                      QStringLiteral("colTemplate")};
    return names;
}

int TPaymentsModel::columnOf(const QString &name) { return int(columnNames().indexOf(name)); }

TPaymentsModel::TPaymentsModel(PaymentsTable &table, QObject *parent) : QAbstractTableModel(parent), m_table(table) {}

int TPaymentsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_table.rowCount(); }

int TPaymentsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TPaymentsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_table.rowCount())
        return {};
    const PaymentRow &r = m_table.row(index.row());
    const int column = index.column();
    if (role == Qt::CheckStateRole) {
        if (column == colImport)
            return r.Import ? Qt::Checked : Qt::Unchecked;
        if (column == colTemplate)
            return r.Template ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::TextAlignmentRole && column == colValue)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::UserRole) { // what the grid sorts by
        switch (column) {
        case colDate: return r.Date.isValid() ? r.Date.toJulianDay() : qint64(0);
        case colValue: return r.Value.raw();
        case colID: return r.ID;
        default: break;
        }
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::UserRole)
        return {};
    switch (column) {
    case colID: return r.ID;
    case colDate:
        if (role == Qt::EditRole)
            return r.Date.isValid() ? r.Date : QDate::currentDate();
        return r.Date.isValid() ? r.Date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    case colName: return r.Name;
    case colContact: return r.Contact;
    case colCategory: return r.Category;
    case colValue: return role == Qt::EditRole ? r.Value.toDecimalText(4) : r.Value.toDecimalText(2);
    case colComment: return r.Comment;
    default: return {};
    }
}

bool TPaymentsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_table.rowCount())
        return false;
    PaymentRow &r = m_table.row(index.row());
    const int column = index.column();
    if (role == Qt::CheckStateRole) {
        const bool on = value.toInt() == Qt::Checked;
        if (column == colImport)
            r.Import = on;
        else if (column == colTemplate)
            r.Template = on;
        else
            return false;
        emit dataChanged(index, index, {role});
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    const auto text = [&value] { return value.toString().left(PaymentsTable::kTextWidth); };
    switch (column) {
    case colDate: {
        const QDate d = value.toDate();
        if (!d.isValid())
            return false;
        r.Date = d;
        break;
    }
    case colName: r.Name = text(); break;
    case colContact: r.Contact = text(); break;
    case colCategory: r.Category = text(); break;
    case colValue: {
        QString t = value.toString().trimmed();
        t.replace(u',', u'.');
        t.remove(u' ');
        const auto money = Money::fromDecimalText(t);
        if (!money)
            return false;
        r.Value = *money;
        break;
    }
    default: return false;
    }
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags TPaymentsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (index.column()) {
    case colImport:
    case colTemplate: return f | Qt::ItemIsUserCheckable;
    case colDate:
    case colName:
    case colContact:
    case colCategory:
    case colValue: return f | Qt::ItemIsEditable;
    default: return f;
    }
}

QVariant TPaymentsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case colDate: return QStringLiteral("Data");
    case colName: return QStringLiteral("Tytuł");
    case colContact: return QStringLiteral("Kontrahent");
    case colCategory: return QStringLiteral("Kategoria");
    case colValue: return QStringLiteral("Wartość");
    case colComment: return QStringLiteral("Uwagi");
    case colTemplate: return QStringLiteral("Naucz");
    default: return QString();
    }
}

bool TPaymentsModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_table.rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_table.removeRow(row);
    endRemoveRows();
    return true;
}

void TPaymentsModel::reload()
{
    beginResetModel();
    endResetModel();
}

Money TPaymentsModel::total() const
{
    Money sum;
    for (const PaymentRow &r : m_table.rows())
        sum += r.Value;
    return sum;
}
