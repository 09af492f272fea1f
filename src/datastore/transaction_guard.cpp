#include "transaction_guard.h"

#include "database_routines.h"
#include "sql_dialect.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace
{

// Engines without a way to ask the connection: the open transaction of each connection, by the
// number of the guard that began it (none: 0). A joined guard's rollback ends it, so the owner's
// commit can tell that nothing of it is left to commit.
QHash<QString, quint64> &openTransactions()
{
    thread_local QHash<QString, quint64> open;
    return open;
}
quint64 nextTransactionNumber()
{
    thread_local quint64 last = 0;
    return ++last;
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    if (!SqlDialect::isSqlite(db) || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

} // namespace

bool InTransaction(const QSqlDatabase &db)
{
    if (sqlite3 *handle = sqliteHandle(db))
        return sqlite3_get_autocommit(handle) == 0;
    return openTransactions().value(db.connectionName()) != 0;
}

TransactionGuard::TransactionGuard(QSqlDatabase db) : m_db(db)
{
    // A server connection closed or lost since its last use is opened again; nothing of it was
    // pending (a lost transaction is the server's to roll back).
    if (!m_db.isOpen() && !(m_db.isValid() && !SqlDialect::isSqlite(m_db) && reopen())) {
        if (m_message.isEmpty())
            m_message = QStringLiteral("Brak połączenia z bazą danych.");
        return;
    }
    if (InTransaction(m_db)) {
        m_ok = true;
        return;
    }
    QSqlError failure;
    bool begun = BeginWriteTransaction(m_db, &failure);
    if (!begun && ServerConnectionLost(m_db)) {
        if (!reopen())
            return;
        begun = BeginWriteTransaction(m_db, &failure);
    }
    if (!begun) {
        m_message = DatabaseErrorText(
            failure, QStringLiteral("Rozpoczęcie zapisu w bazie danych nie powiodło się. Baza "
                                    "danych jest niedostępna do zapisu; nic nie zostało zapisane."));
        m_details = DatabaseErrorDetails(failure);
        return;
    }
    m_ok = m_own = true;
    if (!sqliteHandle(m_db)) {
        m_number = nextTransactionNumber();
        openTransactions()[m_db.connectionName()] = m_number;
    }
}

QString TransactionGuard::error() const
{
    return m_details.isEmpty() ? m_message : m_message + QStringLiteral("\n\n") + m_details;
}

TransactionGuard::~TransactionGuard()
{
    if (m_own && !m_done)
        rollback();
}

bool TransactionGuard::commit()
{
    if (!m_ok)
        return false;
    if (m_done)
        return true;
    m_done = true;
    if (!m_own)
        return true;
    if (!sqliteHandle(m_db)) {
        if (openTransactions().value(m_db.connectionName()) != m_number) {
            // A joined guard rolled it back: there is nothing left to commit.
            m_message = QStringLiteral("Zatwierdzenie zapisu w bazie danych nie powiodło się; nic nie "
                                       "zostało zapisane.");
            m_details = QStringLiteral("the transaction was rolled back");
            return false;
        }
        openTransactions().remove(m_db.connectionName());
    }
    if (m_db.commit())
        return true;
    const QSqlError failure = m_db.lastError();
    m_message = DatabaseErrorText(
        failure,
        QStringLiteral("Zatwierdzenie zapisu w bazie danych nie powiodło się; nic nie zostało zapisane."));
    m_details = DatabaseErrorDetails(failure);
    if (!m_db.rollback() && ServerConnectionLost(m_db)) {
        // The server ended the session before the commit: it rolled the transaction back.
        m_message = ConnectionLostText(m_db);
        ReopenServerDatabase(m_db);
    }
    return false;
}

bool TransactionGuard::reopen()
{
    // Whatever the lost session had open is gone with it.
    openTransactions().remove(m_db.connectionName());
    QString text;
    if (ReopenServerDatabase(m_db, &text))
        return true;
    m_message = QStringLiteral("Połączenie z serwerem bazy danych zostało przerwane i nie udało się go "
                               "nawiązać ponownie; nic nie zostało zapisane. Spróbuj ponownie, gdy serwer "
                               "będzie dostępny.");
    m_details = text;
    return false;
}

void TransactionGuard::reopenWhenLost()
{
    // The server rolled the lost transaction back; the next operation finds the connection open.
    if (ServerConnectionLost(m_db))
        ReopenServerDatabase(m_db);
}

void TransactionGuard::rollback()
{
    if (!m_ok || m_done)
        return;
    m_done = true;
    if (!m_own) {
        // Joined: roll the outer transaction back too, so its owner's commit cannot keep half.
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        if (!sqliteHandle(m_db))
            openTransactions().remove(m_db.connectionName());
        return;
    }
    if (!sqliteHandle(m_db)) {
        if (openTransactions().value(m_db.connectionName()) != m_number)
            return; // already rolled back by a joined guard
        openTransactions().remove(m_db.connectionName());
    }
    if (!m_db.rollback())
        reopenWhenLost();
}

Savepoint::Savepoint(QSqlDatabase db) : m_db(db)
{
    m_ok = QSqlQuery(m_db).exec(QStringLiteral("SAVEPOINT kasomir_step"));
}

Savepoint::~Savepoint()
{
    if (!m_ok)
        return;
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT kasomir_step"));
    q.exec(QStringLiteral("RELEASE SAVEPOINT kasomir_step"));
}

void Savepoint::release()
{
    if (m_ok && QSqlQuery(m_db).exec(QStringLiteral("RELEASE SAVEPOINT kasomir_step")))
        m_ok = false;
}
