// Qt's own texts read Polish once the programs' Polish interface is installed: a standard button,
// the edit menu of a text field, a calendar's month names.
#include "gui/common/polish_interface.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace
{

QStringList captions(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *a : menu.actions())
        if (!a->isSeparator())
            texts << a->text().remove(u'&').section(u'\t', 0, 0);
    return texts;
}

class PolishInterface : public ::testing::Test
{
protected:
    void SetUp() override { saved = QLocale(); }
    void TearDown() override { QLocale::setDefault(saved); }
    QLocale saved;
};

TEST_F(PolishInterface, StandardButtonAndEditMenuReadPolish)
{
    ASSERT_TRUE(InstallPolishInterface())
        << "qtbase_pl not found in " << QtTranslationsFolder().toStdString();
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Anuluj"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text().remove(u'&'), QStringLiteral("Zamknij"));

    QLineEdit edit(QStringLiteral("tekst"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QStringList texts = captions(*menu);
    for (const char *polish : {"Cofnij", "Wytnij", "Skopiuj", "Wklej"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(polish)))
            << polish << " in " << texts.join(u',').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Paste")));

    EXPECT_EQ(QLocale().language(), QLocale::Polish);
    EXPECT_EQ(QLocale().standaloneMonthName(1, QLocale::LongFormat).toLower(), QStringLiteral("styczeń"));
    // Installing twice is harmless.
    EXPECT_TRUE(InstallPolishInterface());
}

} // namespace
