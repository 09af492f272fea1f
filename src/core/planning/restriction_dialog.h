#pragma once
// The logic of the two restriction dialogs ("Ograniczenie dla konta", "Ograniczenie dla
// kategorii"): their lists, the check of btnConfirmClick and the texts of a row, so that the
// widgets only gather the fields.

#include "core/planning/restriction_routines.h"

#include <QString>
#include <QStringList>

struct RestrictionDialogTexts {
    QString caption;  // "Ograniczenie dla konta" / "Ograniczenie dla kategorii"
    QString header;   // "Wprowadź regułę ograniczenia konta" / "... kategorii"
    QString sentence; // "Kiedy wartość konta" / "Kiedy wartość kategorii"
};
RestrictionDialogTexts RestrictionDialogTextsFor(const QString &kind);

// "mniejsza", "większa".
QStringList RestrictionComparisonItems();
// "dziennie", "tygodniowo", "miesięcznie".
QStringList RestrictionPeriodItems();
// "większa" for a positive RFC, "mniejsza" for a negative one, empty for 0.
QString RestrictionComparisonText(int rfc);
// The word of RIT 1, 7, 30; empty for another value.
QString RestrictionPeriodText(int rit);
// 1 for "większa", -1 for "mniejsza" (without regard to case), 0 otherwise.
int RestrictionComparisonValue(const QString &text);
// 1, 7, 30 for the three words (without regard to case), 0 otherwise.
int RestrictionPeriodValue(const QString &text);

// The names txtRID lists: the profile's accounts (ANS, ordered by ANS) or categories (CNM, ordered
// by CNM). A failing statement shows "Problem kwerendy" and gives what was read.
QStringList RestrictionAccountNames(const QString &profile = QString());
QStringList RestrictionCategoryNames(const QString &profile = QString());
// The name of an account or a category ID, empty when there is none.
QString RestrictionTargetName(const QString &kind, int id);
// The ID of the profile's account (AWN, ANS) or category (CWN, CNM) of that name; -1 when none.
int RestrictionTargetID(const QString &kind, const QString &name, const QString &profile = QString());

// The fields as typed.
struct RestrictionDialogFields {
    QString name;       // txtRID
    QString comparison; // txtRFC
    QString limit;      // txtRVL
    QString period;     // txtRIT
    QString message;    // txtRNM
};

// The limit of the number field: "." or "," decimals; empty when the text is not a number.
std::optional<Money> ParseRestrictionLimit(const QString &text);

// btnConfirmClick: trim the message; the name must be one of names, the comparison one of its items
// and the limit not zero, the period one of its items, the message not empty (list items are
// matched without regard to case). Each failure shows "Nieprawidłowe informacje" / "Niektóre pola
// nie zostały poprawnie wypełnione." and gives false. Then the name is resolved to its ID; a name
// that does not resolve gives the same message. On success *row receives RID, RFC, RVL, RIT and RNM
// (RTP becomes kind) and the result is true: the dialog closes with Yes.
bool ConfirmRestrictionDialog(const QString &kind, const RestrictionDialogFields &fields,
                              const QStringList &names, RestrictionRow *row,
                              const QString &profile = QString());
