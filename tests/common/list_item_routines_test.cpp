#include "common/list_item_routines.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace
{

struct ItemCase {
    const char *item;
    const char *key;
    int id;
    const char *body;
};

// The key closes at the first ":>" after the opening "<:"; anything else has no key.
const ItemCase kCases[] = {
    {"<:12:><b>Zakupy</b>", "12", 12, "<b>Zakupy</b>"},
    {"<:-1:><p>brak</p>", "-1", -1, "<p>brak</p>"},
    {"<:Czynsz:>tekst", "Czynsz", -1, "tekst"},
    {"<::>pusty", "", -1, "pusty"},
    {"<:>7:>x", ">7", -1, "x"},
    {"<:5:>a:>b", "5", 5, "a:>b"},
    {"<:5 bez końca", "", -1, "<:5 bez końca"},
    {"zwykły tekst", "", -1, "zwykły tekst"},
    {"", "", -1, ""},
};

TEST(ListItemRoutines, KeyIdAndBody)
{
    for (const ItemCase &c : kCases) {
        const QString item = QString::fromUtf8(c.item);
        EXPECT_EQ(ListItemKey(item), QString::fromUtf8(c.key)) << c.item;
        EXPECT_EQ(ListItemID(item), c.id) << c.item;
        EXPECT_EQ(ListItemBody(item), QString::fromUtf8(c.body)) << c.item;
    }
}

} // namespace
