#include "category_keyword.h"

#include "common/codepage.h"
#include "common/folder_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/string_routines.h"
#include "core/documents/category_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/transaction_guard.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace CategoryKeyword {

namespace {

QString quoted(const QString &text) { return u'"' + text + u'"'; }

void logQueryFailure(const QString &lead, const QString &sql, const QSqlQuery &q)
{
    WriteLog(lead + quoted(sql) + QStringLiteral(" error: ") + quoted(q.lastError().text()));
}

void reportQuery(const QString &text, const QString &sql, const QSqlQuery &q)
{
    ShowInfoDialog(QStringLiteral("Problem kwerendy"), text, q.lastError().text(), sql);
}

} // namespace

QString KeywordsFilePath() { return DatabaseFolder() + QStringLiteral("Keywords.txt"); }

bool AppendKeyword(const QString &keyword, const QString &category, bool overwrite)
{
    WriteLog(QStringLiteral("frmCategoryKeyword.AppendKeyword(%1,%2,%3)").arg(keyword, category, BoolToText(overwrite)));
    const int categoryId = CategoryRoutines::GetCategoryByName(category);
    if (categoryId <= 0) {
        WriteLog(QStringLiteral("frmCategoryKeyword.AppendKeyword. Could not find specified category: ") + quoted(category));
        return false;
    }
    QSqlDatabase db = App().db();
    // The same word in another letter case is the same keyword.
    const QString findSql = QStringLiteral("SELECT ID FROM Keywords WHERE (KWN=?) AND (UPPER(KNM)=UPPER(?))");
    QSqlQuery find(db);
    find.prepare(findSql);
    find.addBindValue(App().profile);
    find.addBindValue(keyword);
    if (!find.exec()) {
        logQueryFailure(QStringLiteral("TfrmCategoryKeyword.AppendKeyword opening keywords table query failed: "), findSql,
                        find);
        return false;
    }
    QSqlQuery write(db);
    QString writeSql;
    if (!find.next()) {
        WriteLog(QStringLiteral("frmCategoryKeyword.AppendKeyword. Appending new category entry"));
        writeSql = QStringLiteral("INSERT INTO Keywords (KWN, KNM, KCI) VALUES (?, ?, ?)");
        write.prepare(writeSql);
        write.addBindValue(App().profile);
        write.addBindValue(keyword);
        write.addBindValue(categoryId);
    } else if (overwrite) {
        WriteLog(QStringLiteral("frmCategoryKeyword.AppendKeyword. Overwriting existing category entry"));
        writeSql = QStringLiteral("UPDATE Keywords SET KCI=? WHERE (KWN=?) AND (UPPER(KNM)=UPPER(?))");
        write.prepare(writeSql);
        write.addBindValue(categoryId);
        write.addBindValue(App().profile);
        write.addBindValue(keyword);
    } else {
        WriteLog(QStringLiteral("frmCategoryKeyword.AppendKeyword. Skipping due to existing category entry"));
        return false;
    }
    if (!write.exec()) {
        logQueryFailure(QStringLiteral("TfrmCategoryKeyword.AppendKeyword updating keywords table failed: "), writeSql,
                        write);
        return false;
    }
    return true;
}

bool ImportKeywords(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        WriteLog(QStringLiteral("frmCategoryKeyword.ImportKeywords(%1) - file does not exist").arg(path));
        return false;
    }
    WriteLog(QStringLiteral("frmCategoryKeyword.ImportKeywords(%1)").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        WriteLog(QStringLiteral("frmCategoryKeyword.ImportKeywords - error while reading the file: ")
                 + quoted(file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        WriteLog(QStringLiteral("frmCategoryKeyword.ImportKeywords - error while reading the file: ")
                 + quoted(file.errorString()));
        return false;
    }
    QString text = DecodeText(bytes, CodePage::Windows1250);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    TransactionGuard tx(App().db());
    if (!tx.ok()) {
        WriteLog(QStringLiteral("frmCategoryKeyword.ImportKeywords - error while reading the file: ") +
                 quoted(tx.error()));
        return false;
    }
    for (const QString &line : text.split(u'\n')) {
        const qsizetype at = line.indexOf(u'=');
        if (at < 0)
            continue;
        const QString keyword = line.left(at).trimmed();
        const QString category = line.mid(at + 1).trimmed();
        if (keyword.isEmpty() || category.isEmpty())
            continue;
        AppendKeyword(keyword, category, false);
    }
    if (!tx.commit()) {
        WriteLog(QStringLiteral("frmCategoryKeyword.ImportKeywords - error while reading the file: ") +
                 quoted(tx.error()));
        return false;
    }
    return true;
}

bool LoadKeywordsFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    if (!ImportKeywords(path))
        return false;
    if (!QFile::remove(path))
        WriteLog(QStringLiteral("frmCategoryKeyword.ImportKeywords(%1) - the file could not be deleted").arg(path));
    return true;
}

QList<KeywordEntry> ProfileKeywords(bool *ok)
{
    QList<KeywordEntry> list;
    const QString sql = QStringLiteral("SELECT K.KNM, K.KCI, C.CNM FROM Keywords K LEFT JOIN Categories C ON "
                                       "C.ID=K.KCI WHERE (K.KWN=?) ORDER BY K.ID");
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(App().profile);
    if (!q.exec()) {
        reportQuery(QStringLiteral("Wystąpił problem wykonywania kwerendy"), sql, q);
        if (ok)
            *ok = false;
        return list;
    }
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toString()});
    if (ok)
        *ok = true;
    return list;
}

CategoryKeywords ReadCategoryKeywords(const QString &categoryName)
{
    CategoryKeywords result;
    QSqlDatabase db = App().db();
    const QString categorySql = QStringLiteral("SELECT ID, CWN, CNM FROM Categories WHERE (CWN=?) AND (CNM=?);");
    QSqlQuery q(db);
    q.prepare(categorySql);
    q.addBindValue(App().profile);
    q.addBindValue(categoryName);
    if (!q.exec()) {
        reportQuery(QStringLiteral("Wystąpił problem wykonywania kwerendy"), categorySql, q);
        result.ok = false;
        return result;
    }
    if (!q.next())
        return result;
    result.categoryId = q.value(0).toInt();
    result.name = q.value(2).toString();
    const QString keywordSql = QStringLiteral("SELECT KCI, KNM FROM Keywords WHERE (KCI=?) ORDER BY ID");
    QSqlQuery k(db);
    k.prepare(keywordSql);
    k.addBindValue(result.categoryId);
    if (!k.exec()) {
        reportQuery(QStringLiteral("Wystąpił problem wykonywania kwerendy"), keywordSql, k);
        result.ok = false;
        return result;
    }
    while (k.next())
        result.keywords.append(k.value(1).toString());
    return result;
}

bool WriteCategoryKeywords(int categoryId, const QStringList &items)
{
    QStringList words;
    QSet<QString> seen;
    for (const QString &item : items) {
        const QString word = CleanName(item).trimmed();
        if (word.isEmpty() || seen.contains(word.toCaseFolded()))
            continue;
        seen.insert(word.toCaseFolded());
        words.append(word);
    }
    QSqlDatabase db = App().db();
    TransactionGuard tx(db);
    if (!tx.ok()) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"), tx.message(), tx.details());
        return false;
    }
    const auto fail = [&tx](const QString &sql, const QSqlQuery &q) {
        reportQuery(QStringLiteral("Zapisanie słów kluczowych kategorii jest niemożliwe."), sql, q);
        tx.rollback();
        return false;
    };
    const QString deleteSql = QStringLiteral("DELETE FROM Keywords WHERE (KCI=?)");
    QSqlQuery del(db);
    del.prepare(deleteSql);
    del.addBindValue(categoryId);
    if (!del.exec())
        return fail(deleteSql, del);
    // A keyword has one category: the same word of another category moves here.
    const QString moveSql = QStringLiteral("DELETE FROM Keywords WHERE (KWN=?) AND (UPPER(KNM)=UPPER(?))");
    QSqlQuery move(db);
    move.prepare(moveSql);
    const QString insertSql = QStringLiteral("INSERT INTO Keywords (KWN, KCI, KNM) VALUES (?, ?, ?)");
    QSqlQuery insert(db);
    insert.prepare(insertSql);
    for (const QString &word : words) {
        move.bindValue(0, App().profile);
        move.bindValue(1, word);
        if (!move.exec())
            return fail(moveSql, move);
        insert.bindValue(0, App().profile);
        insert.bindValue(1, categoryId);
        insert.bindValue(2, word);
        if (!insert.exec())
            return fail(insertSql, insert);
    }
    if (!tx.commit()) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"), tx.message(), tx.details());
        return false;
    }
    return true;
}

} // namespace CategoryKeyword
