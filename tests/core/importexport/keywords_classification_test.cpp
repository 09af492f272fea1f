// The word list, the counter and the classifier: votes, ties, substring matching, letter case.
#include "import_test_fixture.h"

#include "core/importexport/hash_counter.h"
#include "core/importexport/word_list.h"

#include "common/log_routines.h"

#include <QFile>
#include <random>

namespace {

TEST(WordList, CutsAtBlanksRemovesTheFourteenCharactersAndKeepsFirstOfEqualWords)
{
    struct Case {
        const char *text;
        QStringList words;
    } cases[] = {
        {"Biedronka Sp. z o.o.", {"Biedronka", "Sp", "z", "oo"}},
        {"A-4 (kopia) #12 50% ?!", {"A4", "kopia", "12", "50"}},
        {"Żabka ŻABKA żabka Łódź łódź", {"Żabka", "Łódź"}},
        {"   ", {}},
        {" - / + . , & % * ? ! ( ) _ # ", {}},
        {"\"cytat\" 'x' 5.5", {"\"cytat\"", "'x'", "55"}},
        {"a\tb c", {"a\tb", "c"}},
    };
    for (const Case &c : cases) {
        const TWordList list(QString::fromUtf8(c.text), u' ');
        EXPECT_EQ(list.words(), c.words) << c.text;
    }
}

TEST(WordList, TakesAtMost4096CharactersAfterEachSeparator)
{
    const QString longWord(5000, u'x');
    const TWordList list(QStringLiteral("a ") + longWord + QStringLiteral(" b"), u' ');
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(1).size(), 4096);
}

TEST(HashCounter, NewNamesStartAtOneAndTiesGoToTheFirstInserted)
{
    THashCounter counter;
    EXPECT_EQ(counter.GetHighestName(), QString());
    EXPECT_TRUE(counter.ChangeValue(QStringLiteral("7"), 5)); // starts at 1 whatever the change
    EXPECT_EQ(counter.value(QStringLiteral("7")), 1);
    counter.Increment(QStringLiteral("Żywność"));
    counter.Increment(QStringLiteral("ŻYWNOŚĆ")); // the same name
    EXPECT_EQ(counter.count(), 2);
    EXPECT_EQ(counter.value(QStringLiteral("żywność")), 2);
    EXPECT_EQ(counter.GetHighestName(), QStringLiteral("Żywność"));
    counter.Increment(QStringLiteral("7"));
    EXPECT_EQ(counter.GetHighestName(), QStringLiteral("7")); // 2:2, inserted first
}

class ClassificationTest : public ImportTest {
protected:
    int paliwo = 0, zywnosc = 0, mieszkanie = 0, media = 0, prasa = 0;
    void SetUp() override
    {
        ImportTest::SetUp();
        paliwo = addCategory(QStringLiteral("Paliwo"));
        zywnosc = addCategory(QStringLiteral("Żywność"));
        mieszkanie = addCategory(QStringLiteral("Mieszkanie"));
        media = addCategory(QStringLiteral("Media"));
        prasa = addCategory(QStringLiteral("Prasa"));
        addKeyword(QStringLiteral("orlen"), paliwo);
        addKeyword(QStringLiteral("stacja orlen"), paliwo);
        addKeyword(QStringLiteral("ŻABKA"), zywnosc);
        addKeyword(QStringLiteral(" biedronka "), zywnosc);
        addKeyword(QStringLiteral("czynsz"), mieszkanie);
        addKeyword(QStringLiteral("gaz"), media);
        addKeyword(QStringLiteral("gazeta"), prasa);
        // Another profile's keyword never votes.
        addKeyword(QStringLiteral("czynsz"), addCategory(QStringLiteral("Obcy"), QStringLiteral("Inny")),
                   QStringLiteral("Inny"));
    }
};

TEST_F(ClassificationTest, TableOfTexts)
{
    struct Case {
        const char *text;
        bool substring;
        const char *category;
    } cases[] = {
        {"ORLEN 1234", true, "Paliwo"},               // orlen and stacja orlen: two votes
        {"ORLEN 1234", false, "Paliwo"},              // equal to orlen only
        {"orl", true, "Paliwo"},                      // a part of both
        {"orl", false, ""},
        {"stacja", false, ""},
        {"żabka", true, "Żywność"},                   // Polish letters lower-cased on both sides
        {"ZAKUPY ŻABKA", false, "Żywność"},
        {"BIEDRONKA", false, "Żywność"},              // the stored keyword is trimmed
        {"gaz", true, "Media"},                       // gaz and gazeta one vote each: gaz stored first
        {"czynsz gazeta", true, "Mieszkanie"},        // one vote each: the earlier word wins
        {"gazeta czynsz", true, "Prasa"},
        {"czynsz za marzec orlen stacja", true, "Paliwo"}, // 1 : 3
        {"1234", true, ""},
        {"", true, ""},
        {"Sp. z o.o.", true, "Mieszkanie"},         // "z" is a part of czynsz, gaz and gazeta
    };
    TKeywords keywords(QStringLiteral("Test"));
    for (const Case &c : cases)
        EXPECT_EQ(keywords.GetCategoryByKeyword(QString::fromUtf8(c.text), c.substring),
                  QString::fromUtf8(c.category))
            << c.text << (c.substring ? " (substring)" : "");
}

TEST_F(ClassificationTest, EveryMatchIsOneVote)
{
    TKeywords keywords(QStringLiteral("Test"));
    QList<TKeywords::Vote> votes;
    QList<TKeywords::Match> matches;
    ASSERT_TRUE(keywords.Votes(QStringLiteral("Orlen stacja GAZ"), true, votes, &matches));
    ASSERT_EQ(votes.size(), 3);
    EXPECT_EQ(votes[0].categoryId, paliwo);
    EXPECT_EQ(votes[0].votes, 3);
    EXPECT_EQ(votes[1].categoryId, media);
    EXPECT_EQ(votes[2].categoryId, prasa);
    EXPECT_EQ(matches.size(), 5);
    EXPECT_EQ(matches[0].keyword, QStringLiteral("orlen"));
    EXPECT_EQ(matches[1].keyword, QStringLiteral("stacja orlen"));
}

TEST_F(ClassificationTest, ShortWordsMatchEveryKeywordHoldingThem)
{
    TKeywords keywords(QStringLiteral("Test"));
    QList<TKeywords::Vote> votes;
    ASSERT_TRUE(keywords.Votes(QStringLiteral("a"), true, votes));
    // stacja orlen, ŻABKA, biedronka, gaz, gazeta
    int total = 0;
    for (const auto &v : votes)
        total += v.votes;
    EXPECT_EQ(total, 5);
    EXPECT_EQ(keywords.GetCategoryByKeyword(QStringLiteral("a"), true), QStringLiteral("Żywność")); // 2 votes
}

TEST_F(ClassificationTest, DeletedCategoryGivesNoProposal)
{
    const int gone = addCategory(QStringLiteral("Stara"));
    addKeyword(QStringLiteral("lotto"), gone);
    addKeyword(QStringLiteral("lotto kolektura"), gone);
    addKeyword(QStringLiteral("lotto"), prasa);
    run(QStringLiteral("DELETE FROM Categories WHERE ID=?"), {gone});
    TKeywords keywords(QStringLiteral("Test"));
    // The deleted category still has the most votes; its name cannot be given.
    EXPECT_EQ(keywords.GetCategoryByKeyword(QStringLiteral("lotto"), true), QString());
}

TEST_F(ClassificationTest, NoKeywordsNoProposal)
{
    TKeywords keywords(QStringLiteral("Pusty"));
    EXPECT_EQ(keywords.GetCategoryByKeyword(QStringLiteral("orlen czynsz"), true), QString());
    EXPECT_EQ(keywords.keywordCount(), 0);
}

// The index gives what comparing every word with every keyword gives.
QString bruteForce(const QStringList &words, const QList<QPair<QString, int>> &keywords, bool substring,
                   const QHash<int, QString> &names)
{
    THashCounter counter;
    for (const QString &word : words) {
        const QString w = word.trimmed().toLower();
        for (const auto &[name, category] : keywords) {
            const QString k = name.trimmed().toLower();
            if (substring ? k.contains(w) : w == k)
                counter.Increment(QString::number(category));
        }
    }
    const QString best = counter.GetHighestName(false);
    return best.isEmpty() ? QString() : names.value(best.toInt());
}

TEST_F(ClassificationTest, IndexAgreesWithComparingEveryPair)
{
    run(QStringLiteral("DELETE FROM Keywords"));
    std::mt19937 random(11);
    const QString letters = QStringLiteral("abcąćeęz łńoóśźżx-");
    QHash<int, QString> names;
    QList<int> ids;
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("K%1").arg(i);
        ids << addCategory(name);
        names.insert(ids.last(), name);
    }
    auto randomText = [&](int minimum, int maximum) {
        QString s;
        for (int n = minimum + int(random() % unsigned(maximum - minimum + 1)); n > 0; --n)
            s += letters[int(random() % unsigned(letters.size()))];
        return s;
    };
    QList<QPair<QString, int>> stored;
    for (int i = 0; i < 150; ++i) {
        QString k = randomText(1, 8);
        if (i % 7 == 0)
            k = k.toUpper();
        const int category = ids[int(random() % unsigned(ids.size()))];
        addKeyword(k, category);
        stored.append({k, category});
    }
    TKeywords keywords(QStringLiteral("Test"));
    for (int t = 0; t < 400; ++t) {
        const QString text = randomText(1, 14);
        const TWordList list(text, u' ', false);
        for (bool substring : {true, false})
            ASSERT_EQ(keywords.GetCategoryByKeyword(text, substring), bruteForce(list.words(), stored, substring, names))
                << text.toStdString() << (substring ? " (substring)" : "");
    }
    // Statement-like texts: words of the keywords in other letter cases, repeated within a text
    // and from text to text, with removed characters, and more words than a short title has.
    const QString marks = QStringLiteral("/-+.,&%*?!()_# ");
    TKeywords quiet(QStringLiteral("Test")); // as a statement import classifies, without a log line per text
    quiet.setTextLog(false);
    for (int t = 0; t < 600; ++t) {
        QString text;
        for (int n = int(random() % 24u); n >= 0; --n) {
            QString w = random() % 3u == 0 ? randomText(1, 5) : stored[int(random() % 20u)].first;
            if (random() % 4u == 0)
                w = w.toUpper();
            if (random() % 6u == 0) // a character of no keyword
                w += QStringLiteral("7QqŁ")[int(random() % 4u)];
            if (random() % 5u == 0)
                w.insert(int(random() % unsigned(w.size() + 1)),
                         marks[int(random() % unsigned(marks.size()))]);
            text += w + QString(int(random() % 3u), u' ');
        }
        const TWordList list(text, u' ', false);
        TWordViews views;
        if (views.cut(text, u' ')) {
            QStringList cut;
            for (QStringView w : views.words())
                cut << w.toString();
            ASSERT_EQ(cut, list.words()) << text.toStdString();
        } else {
            ASSERT_GE(list.count(), TWordViews::kMostWords) << text.toStdString(); // and more pieces
        }
        for (bool substring : {true, false}) {
            const QString expected = bruteForce(list.words(), stored, substring, names);
            ASSERT_EQ(keywords.GetCategoryByKeyword(text, substring), expected)
                << text.toStdString() << (substring ? " (substring)" : "");
            ASSERT_EQ(quiet.GetCategoryByKeyword(text, substring), expected)
                << text.toStdString() << (substring ? " (substring, quiet)" : " (quiet)");
        }
    }
}

} // namespace

namespace {

TEST_F(ClassificationTest, OneSummaryLinePerClassifiedText)
{
    const QString path = home.path() + QStringLiteral("run.log");
    ASSERT_TRUE(OpenLogAt(path));
    {
        TKeywords keywords(QStringLiteral("Test"));
        keywords.GetCategoryByKeyword(QStringLiteral("ORLEN stacja"), true);
        keywords.GetCategoryByKeyword(QStringLiteral("nic"), true);
    } // lines are written in blocks, at the latest when the classifier goes
    CloseLog();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QStringList summaries;
    for (const QString &line : lines)
        if (line.contains(QStringLiteral("TKeywords.GetCategoryByKeyword(")))
            summaries << line.section(u',', 1);
    ASSERT_EQ(summaries.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_EQ(summaries[0].toStdString(),
              QStringLiteral("TKeywords.GetCategoryByKeyword(\"ORLEN stacja\"): words 2, keywords 7, matches 3 "
                             "[\"ORLEN\"=\"orlen\"(%1), \"ORLEN\"=\"stacja orlen\"(%1), \"stacja\"=\"stacja "
                             "orlen\"(%1)], votes [%1=3], category \"Paliwo\"")
                  .arg(paliwo)
                  .toStdString());
    EXPECT_TRUE(summaries[1].endsWith(QStringLiteral("matches 0 [], votes [], category \"\"")));
}

} // namespace
