// Commands over documents and categories: add, list, delete, paid mark, XML export; the category
// tree and its changes.
#include "cli.h"

#include "common/currency_routines.h"
#include "core/accounts/account_routines.h"
#include "core/documents/category_routines.h"
#include "core/documents/document_routines.h"
#include "core/shell/shell_context.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"
#include "datastore/transaction_guard.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>

using namespace AccountRoutines;
using namespace CategoryRoutines;
using namespace DocumentRoutines;

namespace {

// The database and the profile as entering the program leaves them: connected, the profile chosen,
// a profile without categories given the demonstration tree.
bool openProfile(const cli::Context &ctx)
{
    if (!cli::openProfileDatabase(ctx))
        return false;
    CopyDemonstrationCategories(App().profile);
    return true;
}

// --month YYYY-MM, or the month of today.
bool setMonth(const QString &month)
{
    QDate first = QDate::currentDate();
    if (!month.isEmpty()) {
        first = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        if (!first.isValid())
            return false;
    }
    App().intervalFirst = QDate(first.year(), first.month(), 1);
    App().intervalLast = App().intervalFirst.addMonths(1).addDays(-1);
    return true;
}

std::optional<Money> amount(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    try {
        return TextToCurrency(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QString stateName(const DocumentRecord &d)
{
    switch (GetDocumentState(d.value, d.paid, d.date)) {
    case DocumentState::Paid:
        return QStringLiteral("zapłacona");
    case DocumentState::Overdue:
        return QStringLiteral("zaległa");
    case DocumentState::Today:
        return QStringLiteral("dzisiejsza");
    case DocumentState::Upcoming:
        return QStringLiteral("nadchodząca");
    }
    return QString();
}

cli::Record documentRecord(const DocumentRecord &d)
{
    return {{QStringLiteral("id"), d.id},
            {QStringLiteral("date"), d.date.toString(Qt::ISODate)},
            {QStringLiteral("name"), d.name},
            {QStringLiteral("contact"), d.contact},
            {QStringLiteral("category"), d.category},
            {QStringLiteral("method"), d.method},
            {QStringLiteral("value"), d.value.toDecimalText(2)},
            {QStringLiteral("paid"), d.paid.toDecimalText(2)},
            {QStringLiteral("currency"), d.currency},
            {QStringLiteral("state"), stateName(d)},
            {QStringLiteral("comment"), d.comment}};
}

int parseId(const cli::Context &ctx, const QString &synopsis, int &id)
{
    bool ok = false;
    id = ctx.arg(0).toInt(&ok);
    if (ctx.args.size() != 1 || !ok)
        return cli::usage(synopsis);
    return cli::Ok;
}

// The top-level categories, or the one named (compared as the tree compares names).
bool listingRoots(const CategoryTree &tree, const QString &category, QList<int> &roots)
{
    if (category.isEmpty()) {
        roots = tree.roots;
        return true;
    }
    const int index = tree.find(category.trimmed());
    if (index < 0)
        return false;
    roots = {index};
    return true;
}

// Opens the profile, reads its category tree and finds the listing roots of the category; Ok, or
// the exit code of what failed (reported).
int openListing(const cli::Context &ctx, const QString &category, CategoryTree &tree, QList<int> &roots)
{
    if (!openProfile(ctx))
        return cli::Failure;
    if (!ReadCategoryTree(App().profile, tree))
        return cli::Failure;
    if (!listingRoots(tree, category, roots))
        return cli::fail(QStringLiteral("Nieprawidłowa kategoria"),
                         QStringLiteral("Nie odnaleziono kategorii \"") + category + u'"');
    return cli::Ok;
}

// The category a new document of that value is booked on, as CreateDocument looks it up (an empty
// name: "Dochody" or "Wydatki", apostrophes dropped, compared exactly): its id, 0 when the profile
// has none, -1 when the query fails.
int documentCategoryId(const QString &category, Money value, QString &name)
{
    name = category.trimmed().isEmpty()
               ? (value > Money() ? QStringLiteral("Dochody") : QStringLiteral("Wydatki"))
               : category;
    name.remove(u'\'');
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM Categories WHERE (CWN=?) AND (CNM=?)"));
    q.addBindValue(App().profile);
    q.addBindValue(name);
    if (!q.exec())
        return -1;
    return q.next() ? q.value(0).toInt() : 0;
}

int docAdd(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral(
        "doc add --account NAME --category NAME --contact NAME --date YYYY-MM-DD --value V [--paid P] "
        "[--method TEXT] [--name TEXT] [--comment TEXT]");
    const QString accountName = ctx.option(QStringLiteral("account"));
    const QString category = ctx.option(QStringLiteral("category"));
    const QString contact = ctx.option(QStringLiteral("contact"));
    const QString dateText = ctx.option(QStringLiteral("date"));
    const QString valueText = ctx.option(QStringLiteral("value"));
    const QString paidText = ctx.option(QStringLiteral("paid"), QStringLiteral("0"));
    const QString method = ctx.option(QStringLiteral("method"), kCashPayment);
    QString name = ctx.option(QStringLiteral("name"));
    const QString comment = ctx.option(QStringLiteral("comment"));
    if (!ctx.args.isEmpty() || accountName.isEmpty() || contact.isEmpty() || dateText.isEmpty() || valueText.isEmpty())
        return cli::usage(synopsis);
    const QDate date = QDate::fromString(dateText, Qt::ISODate);
    const auto value = amount(valueText);
    const auto paid = amount(paidText);
    if (!date.isValid() || !value || !paid)
        return cli::usage(synopsis + QStringLiteral(" (data RRRR-MM-DD, kwoty z kropką)"));
    if (name.isEmpty())
        name = category.isEmpty() ? contact : category;
    if (!openProfile(ctx))
        return cli::Failure;
    AccountRef ref;
    if (!GetAccount(accountName, method, ref))
        return cli::fail(QStringLiteral("Nieprawidłowe konto"),
                         QStringLiteral("Nie odnaleziono konta \"") + accountName + QStringLiteral("\" dla metody \"")
                             + method + u'"');
    // Checked first, then written in one transaction: an unknown category leaves no new contact.
    TransactionGuard tx(App().db());
    if (!tx.ok())
        return cli::fail(QStringLiteral("Problem zapisywania"), tx.error());
    QString categoryName;
    const int categoryId = documentCategoryId(category, *value, categoryName);
    if (categoryId < 0)
        return cli::fail(QStringLiteral("Problem kwerendy"),
                         QStringLiteral("Odczytanie kartoteki kategorii jest niemożliwe."));
    if (categoryId == 0)
        return cli::fail(QStringLiteral("Nieprawidłowa kategoria"),
                         QStringLiteral("Nie odnaleziono kategorii \"") + categoryName +
                             QStringLiteral("\"."));
    int id = -1;
    if (!CreateDocument(App().profile, contact, category, date, ref.accountId, ref.cardId, method, name, *value, *paid,
                        true, comment, &id))
        return cli::Failure;
    if (!tx.commit())
        return cli::fail(QStringLiteral("Problem zapisywania"), tx.error());
    DocumentRecord d;
    if (!ReadDocument(id, d))
        return cli::fail(QStringLiteral("Problem kwerendy"), QStringLiteral("Odczytanie płatności jest niemożliwe."));
    cli::emitRecord(ctx, documentRecord(d));
    return cli::Ok;
}

int docList(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("doc list [--category NAME] [--month YYYY-MM] [--json]");
    const QString category = ctx.option(QStringLiteral("category"));
    const QString month = ctx.option(QStringLiteral("month"));
    if (!ctx.args.isEmpty() || !setMonth(month))
        return cli::usage(synopsis);
    CategoryTree tree;
    QList<int> roots;
    if (const int rc = openListing(ctx, category, tree, roots); rc != cli::Ok)
        return rc;
    for (int root : roots) {
        const DocumentListing listing =
            RefreshDocuments(MakeDocumentListRequest(tree.nodes[root].text, tree.descendantNames(root)));
        if (!listing.ok)
            return cli::Failure;
        for (const DocumentRecord &d : listing.documents)
            cli::emitRecord(ctx, documentRecord(d));
    }
    return cli::Ok;
}

int docExport(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("doc export-xml --category NAME [--month YYYY-MM] FILE");
    const QString category = ctx.option(QStringLiteral("category"));
    const QString month = ctx.option(QStringLiteral("month"));
    if (ctx.args.size() != 1 || category.isEmpty() || !setMonth(month))
        return cli::usage(synopsis);
    CategoryTree tree;
    QList<int> roots;
    if (const int rc = openListing(ctx, category, tree, roots); rc != cli::Ok)
        return rc;
    const DocumentListing listing = RefreshDocuments(
        MakeDocumentListRequest(tree.nodes[roots.first()].text, tree.descendantNames(roots.first()), ctx.arg(0)));
    if (!listing.ok)
        return cli::Failure;
    cli::emitRecord(ctx, {{QStringLiteral("file"), ctx.arg(0)},
                          {QStringLiteral("documents"), int(listing.documents.size())},
                          {QStringLiteral("balance"), listing.currentTotal.toDecimalText(2)}});
    return cli::Ok;
}

int docDelete(cli::Context &ctx)
{
    int id = 0;
    if (const int rc = parseId(ctx, QStringLiteral("doc delete ID"), id); rc != cli::Ok)
        return rc;
    if (!openProfile(ctx))
        return cli::Failure;
    DocumentRecord d;
    if (!ReadDocument(id, d))
        return cli::fail(QStringLiteral("Nieprawidłowa płatność"), QStringLiteral("Nie odnaleziono płatności ")
                                                                       + QString::number(id));
    return DeleteDocument(id) ? int(cli::Ok) : int(cli::Failure);
}

int docMark(cli::Context &ctx, bool paid)
{
    int id = 0;
    if (const int rc = parseId(ctx, paid ? QStringLiteral("doc pay ID") : QStringLiteral("doc unpay ID"), id);
        rc != cli::Ok)
        return rc;
    if (!openProfile(ctx))
        return cli::Failure;
    if (!MarkDocumentPaid(id, paid))
        return cli::fail(QStringLiteral("Nieprawidłowa płatność"), QStringLiteral("Nie odnaleziono płatności ")
                                                                       + QString::number(id));
    DocumentRecord d;
    if (ReadDocument(id, d))
        cli::emitRecord(ctx, documentRecord(d));
    return cli::Ok;
}

// ---- Categories ---------------------------------------------------------------------------------

int categoryList(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(QStringLiteral("category list [--json]"));
    if (!openProfile(ctx))
        return cli::Failure;
    CategoryTree tree;
    if (!ReadCategoryTree(App().profile, tree))
        return cli::Failure;
    for (int i : tree.treeOrder()) {
        const CategoryNode &n = tree.nodes[i];
        cli::emitRecord(ctx, {{QStringLiteral("name"), n.text},
                              {QStringLiteral("parent"), n.parent < 0 ? QString() : tree.nodes[n.parent].text},
                              {QStringLiteral("depth"), n.depth}});
    }
    return cli::Ok;
}

CategorySelection selectionOf(const QString &name)
{
    CategoryTree tree;
    if (!ReadCategoryTree(App().profile, tree))
        return {};
    return SelectionOfNode(tree, tree.find(name.trimmed()));
}

int categoryAdd(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("category add --parent PARENT NAME");
    QString parent = ctx.option(QStringLiteral("parent"));
    if (ctx.args.size() != 1 || parent.isEmpty())
        return cli::usage(synopsis);
    QString name = ctx.arg(0);
    if (!openProfile(ctx))
        return cli::Failure;
    int depth = -1;
    if (!ConfirmCategoryCreate(App().profile, parent, name, depth)
        || !CreateSubcategory(App().profile, parent, depth, name))
        return cli::Failure;
    cli::emitRecord(ctx, {{QStringLiteral("name"), name}, {QStringLiteral("parent"), parent},
                          {QStringLiteral("depth"), depth + 1}});
    return cli::Ok;
}

int categoryRename(cli::Context &ctx)
{
    if (ctx.args.size() != 2)
        return cli::usage(QStringLiteral("category rename OLD NEW"));
    const QString oldName = ctx.arg(0).trimmed();
    QString newName = ctx.arg(1);
    if (!openProfile(ctx))
        return cli::Failure;
    if (!CanRenameCategory(selectionOf(oldName)) || !ConfirmCategoryRename(App().profile, newName, oldName)
        || !RenameCategory(App().profile, oldName, newName))
        return cli::Failure;
    cli::emitRecord(ctx, {{QStringLiteral("name"), newName}});
    return cli::Ok;
}

int categoryDelete(cli::Context &ctx)
{
    if (ctx.args.size() != 1)
        return cli::usage(QStringLiteral("category delete NAME"));
    if (!openProfile(ctx))
        return cli::Failure;
    return DeleteCategoryCommand(App().profile, selectionOf(ctx.arg(0))) ? int(cli::Ok) : int(cli::Failure);
}

KASOMIR_CLI_COMMAND({QStringLiteral("doc add"),
                     QStringLiteral("doc add --account NAME --category NAME --contact NAME --date YYYY-MM-DD "
                                    "--value V [--paid P] [--method TEXT] [--name TEXT] [--comment TEXT]"),
                     QStringLiteral("nowa płatność (opłaty bankowe doliczone)"), docAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("doc list"), QStringLiteral("doc list [--category NAME] [--month YYYY-MM] [--json]"),
                     QStringLiteral("płatności kategorii i podkategorii w miesiącu"), docList});
KASOMIR_CLI_COMMAND({QStringLiteral("doc delete"), QStringLiteral("doc delete ID"),
                     QStringLiteral("usunięcie płatności (transfer: obie połowy)"), docDelete});
KASOMIR_CLI_COMMAND({QStringLiteral("doc pay"), QStringLiteral("doc pay ID"), QStringLiteral("oznaczenie jako zapłaconej"),
                     [](cli::Context &ctx) { return docMark(ctx, true); }});
KASOMIR_CLI_COMMAND({QStringLiteral("doc unpay"), QStringLiteral("doc unpay ID"),
                     QStringLiteral("oznaczenie jako niezapłaconej"), [](cli::Context &ctx) { return docMark(ctx, false); }});
KASOMIR_CLI_COMMAND({QStringLiteral("doc export-xml"),
                     QStringLiteral("doc export-xml --category NAME [--month YYYY-MM] FILE"),
                     QStringLiteral("zapis płatności miesiąca do pliku XML (windows-1250)"), docExport});
KASOMIR_CLI_COMMAND({QStringLiteral("category list"), QStringLiteral("category list [--json]"),
                     QStringLiteral("drzewo kategorii"), categoryList});
KASOMIR_CLI_COMMAND({QStringLiteral("category add"), QStringLiteral("category add --parent PARENT NAME"),
                     QStringLiteral("nowa podkategoria"), categoryAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("category rename"), QStringLiteral("category rename OLD NEW"),
                     QStringLiteral("zmiana nazwy kategorii"), categoryRename});
KASOMIR_CLI_COMMAND({QStringLiteral("category delete"), QStringLiteral("category delete NAME"),
                     QStringLiteral("usunięcie kategorii wraz z jej płatnościami"), categoryDelete});

} // namespace
