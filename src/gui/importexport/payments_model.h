#pragma once
// The import grid's model over the payments table: one row per payment, the columns of the grid
// (colID hidden, the two ticks, date, title, counterparty, category, value, remark). Editing writes
// into the table; deleting a row removes it from the table.

#include "common/money.h"

#include <QAbstractTableModel>
#include <QStringList>

class PaymentsTable;

class TPaymentsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { colID, colImport, colDate, colName, colContact, colCategory, colValue, colComment, colTemplate,
                  ColumnCount };
    // The control names of the columns, by Column.
    static const QStringList &columnNames();
    static int columnOf(const QString &name);

    explicit TPaymentsModel(PaymentsTable &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // After the table was filled or cleared elsewhere.
    void reload();
    // Around a change of the whole table that takes a while (a file being read).
    void startReset() { beginResetModel(); }
    void finishReset() { endResetModel(); }
    // The sum of the amounts of all rows (the footer).
    Money total() const;

private:
    PaymentsTable &m_table;
};
