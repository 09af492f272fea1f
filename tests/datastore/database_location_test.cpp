// Where the database is: the URI of a server read and written back, the values that would change
// libpq's option list refused, the password never part of what is shown.
#include "datastore/database_location.h"

#include <gtest/gtest.h>

namespace
{

TEST(DatabaseUrl, ReadAndWrittenBackUnchanged)
{
    struct Case {
        const char *url;
        const char *host;
        int port;
        const char *name;
        const char *user;
    };
    const Case cases[] = {
        {"postgresql://kasomir@/dom?host=/tmp/kasomir-pg.x1&port=41086", "/tmp/kasomir-pg.x1", 41086, "dom",
         "kasomir"},
        {"postgresql://anna@serwer.lan:5433/ksiegi?sslmode=require", "serwer.lan", 5433, "ksiegi", "anna"},
        {"postgresql://127.0.0.1/dom", "127.0.0.1", 0, "dom", ""},
        {"postgresql://j%C3%B3zef@/domowe_finanse", "", 0, "domowe_finanse", "józef"},
    };
    for (const Case &c : cases) {
        DatabaseLocation l;
        QString error;
        ASSERT_TRUE(ParseDatabaseUrl(QString::fromUtf8(c.url), &l, &error)) << c.url << error.toStdString();
        EXPECT_TRUE(l.isServer()) << c.url;
        EXPECT_EQ(l.host, QString::fromUtf8(c.host)) << c.url;
        EXPECT_EQ(l.port, c.port) << c.url;
        EXPECT_EQ(l.name, QString::fromUtf8(c.name)) << c.url;
        EXPECT_EQ(l.user, QString::fromUtf8(c.user)) << c.url;
        DatabaseLocation again;
        ASSERT_TRUE(ParseDatabaseUrl(DatabaseUrl(l), &again, &error))
            << DatabaseUrl(l).toStdString() << error.toStdString();
        EXPECT_EQ(again.host, l.host) << c.url;
        EXPECT_EQ(again.port, l.port) << c.url;
        EXPECT_EQ(again.name, l.name) << c.url;
        EXPECT_EQ(again.user, l.user) << c.url;
        EXPECT_EQ(again.sslMode, l.sslMode) << c.url;
    }
}

TEST(DatabaseUrl, PasswordKeptForTheConnectionButNeverShown)
{
    DatabaseLocation l;
    ASSERT_TRUE(ParseDatabaseUrl(QStringLiteral("postgresql://anna:tajne@serwer:5432/dom"), &l));
    EXPECT_EQ(l.password, QStringLiteral("tajne"));
    EXPECT_FALSE(DatabaseUrl(l).contains(QStringLiteral("tajne")));
    EXPECT_FALSE(l.displayName().contains(QStringLiteral("tajne")));
    EXPECT_FALSE(l.connectOptions().contains(QStringLiteral("tajne")));
}

TEST(DatabaseUrl, ValuesThatWouldChangeTheConnectionAreRefused)
{
    for (const char *url :
         {"postgresql://serwer/dom?options=-c%20search_path%3Devil", "postgresql://serwer/dom%20host%3Dinny",
          "postgresql://serwer/dom?sslmode=maybe", "postgresql://serwer/dom?port=abc",
          "postgresql://serwer:70000/dom", "postgresql://serwer/", "mysql://serwer/dom"}) {
        DatabaseLocation l;
        QString error;
        EXPECT_FALSE(ParseDatabaseUrl(QString::fromUtf8(url), &l, &error)) << url;
        EXPECT_FALSE(error.isEmpty()) << url;
    }
}

} // namespace
