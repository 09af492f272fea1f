#pragma once
// TransactionGuard: one transaction around the statements of an operation whose partial result would
// be wrong. Opens a transaction when none is open on the connection (inside an open one the outer
// owner commits) and rolls it back unless commit() was called. It holds the write lock from the
// start, so the checks it reads first (a free name, a free number) still hold when it writes, also
// while Synchro or Reminder use the same file.

#include "database_routines.h"

#include <QSqlDatabase>

class TransactionGuard {
public:
    explicit TransactionGuard(QSqlDatabase db) : m_db(db), m_own(BeginWriteTransaction(m_db)) {}
    ~TransactionGuard()
    {
        if (m_own && !m_done)
            m_db.rollback();
    }
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    // False when the commit failed (the transaction is then rolled back).
    bool commit()
    {
        m_done = true;
        if (!m_own)
            return true;
        if (m_db.commit())
            return true;
        m_db.rollback();
        return false;
    }
    QSqlDatabase db() const { return m_db; }

private:
    QSqlDatabase m_db;
    bool m_own;
    bool m_done = false;
};
