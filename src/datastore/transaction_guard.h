#pragma once
// TransactionGuard: the one transaction of an operation whose partial result would be wrong.
// It begins a transaction when none is open on the connection; inside an open one it joins it and
// the outer owner commits. It holds the write lock from the start, so the checks it reads first (a
// free name, a free number) still hold when it writes, also while Synchro or Reminder use the file.
//
// When the transaction cannot begin (another program holds the write lock past the busy time-out,
// a read-only file) ok() is false and error() says why: the caller writes nothing and shows the
// message. Whatever is not committed is rolled back when the guard goes out of scope.
//
// On a server the connection can be lost (the server ended the session, the network broke): the
// server then rolls back the open transaction, and the guard that notices it (a failed rollback or
// commit, or a BEGIN that finds the connection gone) opens the connection again, so the next
// operation can work.

#include <QSqlDatabase>
#include <QString>

class TransactionGuard
{
public:
    explicit TransactionGuard(QSqlDatabase db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    // False when no transaction could be begun: nothing may be written.
    bool ok() const { return m_ok; }
    // True when the guard joined a transaction opened outside it.
    bool nested() const { return m_ok && !m_own; }
    // A Polish sentence, with the engine's text after it, when ok() or commit() failed.
    QString error() const;
    // The same in two parts, for a message with details: the sentence (the busy sentence when
    // another program held the lock) and the engine's text.
    QString message() const { return m_message; }
    QString details() const { return m_details; }

    // False when the transaction never began or the commit failed (it is then rolled back).
    // Inside an outer transaction it only marks the work done.
    bool commit();
    // Rolls back now (the outer transaction too when joined: a nested failure spoils the whole).
    void rollback();
    QSqlDatabase db() const { return m_db; }

private:
    // A lost server connection is opened again (ReopenServerDatabase): false with the message set.
    bool reopen();
    void reopenWhenLost();

    QSqlDatabase m_db;
    bool m_ok = false;
    bool m_own = false;
    bool m_done = false;
    quint64 m_number = 0; // engines without a way to ask the connection (see InTransaction)
    QString m_message;
    QString m_details;
};

// A step inside an open transaction that may fail while the rest goes on (one document of a run
// that reports it and continues): the server refuses every later statement of a transaction after
// a failed one, unless it is rolled back to a savepoint first. release() keeps the step's work;
// without it the destructor rolls back to the savepoint, on either engine.
class Savepoint
{
public:
    explicit Savepoint(QSqlDatabase db);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;
    bool ok() const { return m_ok; }
    void release();

private:
    QSqlDatabase m_db;
    bool m_ok = false;
};

// True when a transaction is open on the connection.
bool InTransaction(const QSqlDatabase &db);
