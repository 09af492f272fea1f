// Commands over the common library: amounts in words and card numbers.
#include "cli.h"

#include "common/credit_card_routines.h"
#include "common/pln_currency_routines.h"

namespace {

KASOMIR_CLI_COMMAND({QStringLiteral("words"), QStringLiteral("words AMOUNT"),
                     QStringLiteral("kwota słownie (z początkową spacją)"), [](cli::Context &ctx) {
                         if (ctx.args.size() != 1)
                             return cli::usage(QStringLiteral("words AMOUNT"));
                         bool ok = false;
                         const double v = ctx.arg(0).toDouble(&ok);
                         if (!ok || v < 0)
                             return cli::usage(QStringLiteral("words AMOUNT (liczba nieujemna z kropką)"));
                         const QString words = AmountInWords(v);
                         if (ctx.json)
                             cli::emitRecord(ctx, {{QStringLiteral("Amount"), ctx.arg(0)},
                                                   {QStringLiteral("Words"), words}});
                         else
                             cli::print(words);
                         return int(cli::Ok);
                     }});

KASOMIR_CLI_COMMAND({QStringLiteral("card"), QStringLiteral("card NUMBER"),
                     QStringLiteral("sprawdzenie numeru karty płatniczej"), [](cli::Context &ctx) {
                         if (ctx.args.size() != 1)
                             return cli::usage(QStringLiteral("card NUMBER"));
                         QString message;
                         const bool valid = CheckCardNumber(ctx.arg(0), message);
                         if (ctx.json)
                             cli::emitRecord(ctx, {{QStringLiteral("Number"), ctx.arg(0)},
                                                   {QStringLiteral("Valid"), valid},
                                                   {QStringLiteral("Message"), message}});
                         else
                             cli::print(message);
                         return int(valid ? cli::Ok : cli::Failure);
                     }});

} // namespace
