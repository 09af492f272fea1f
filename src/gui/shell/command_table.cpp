#include "command_table.h"

#include <QStringList>

const QList<MenuInfo> &MainMenus()
{
    static const QList<MenuInfo> menus = {
        {QStringLiteral("mnuDocument"), QStringLiteral("&Płatność"),
         QStringLiteral("Tutaj możesz dokonywać operacji na płatnościach rejestrowanych przez Kasomir. Możesz "
                        "dodawać zmieniać oraz usuwać płatności, a także tworzyć pewne zestawienia."),
         true},
        {QStringLiteral("mnuStatistic"), QStringLiteral("&Statystyka"),
         QStringLiteral("Tutaj możesz przeglądać różne wykresy statystyczne związane z zarejestrowanymi "
                        "płatnościami. Możesz również szybko dotrzeć do bilansu całościowego oraz bilansu "
                        "miesięcznego."),
         true},
        {QStringLiteral("mnuSettings"), QStringLiteral("&Ustawienia"),
         QStringLiteral("Tutaj możesz dokonywać ustawień związanych z poszczególnymi kartotekami oraz "
                        "właściwościami bieżącego użytkownika programu."),
         true},
        {QStringLiteral("mnuUtilities"), QStringLiteral("&Narzędzia"),
         QStringLiteral("Tutaj możesz uruchamiać dodatkowe oprogramowanie narzędziowe dedykowane dla aplikacji, "
                        "które pozwoli na automatyzowanie specyficznych czynności."),
         true},
        {QStringLiteral("mnuHelp"), QStringLiteral("Pomo&c"),
         QStringLiteral("Tutaj możesz zdobyć dodatkowe informacje na temat programu. Możesz również połączyć się "
                        "z Internetem i odwiedzić interesujące miejsca związane z finansami."),
         false},
    };
    return menus;
}

const QList<SubmenuInfo> &MainSubmenus()
{
    static const QList<SubmenuInfo> submenus = {
        {QStringLiteral("mnuHelp"), QStringLiteral("mnuInternet"), QStringLiteral("&Internet")},
        {QStringLiteral("mnuHelp"), QStringLiteral("mnuAssistant"), QStringLiteral("&Asystent")},
    };
    return submenus;
}

namespace {

MenuEntry Entry(const char *menu, const char *name, const QString &caption, const char *command,
                const QString &hint, ShortcutSlot shortcut = ShortcutSlot::None, const char *fixed = "",
                bool checkable = false, const char *icon = "")
{
    return MenuEntry{QString::fromLatin1(menu), QString::fromLatin1(name), caption, QString::fromLatin1(command),
                     hint, shortcut, QString::fromLatin1(fixed), checkable, QString::fromLatin1(icon)};
}

MenuEntry Separator(const char *menu)
{
    MenuEntry entry;
    entry.menu = QString::fromLatin1(menu);
    return entry;
}

} // namespace

const QList<MenuEntry> &MainMenuEntries()
{
    using S = ShortcutSlot;
    static const QList<MenuEntry> entries = {
        Entry("mnuDocument", "mnuDocumentCreate", QStringLiteral("&Utwórz"), "document-create",
              QStringLiteral("Tworzy nową płatność w zaznaczonej kategorii"), S::Create, "", false, "create"),
        Entry("mnuDocument", "mnuDocumentModify", QStringLiteral("&Otwórz"), "document-modify",
              QStringLiteral("Otwiera zaznaczoną płatność"), S::Modify),
        Entry("mnuDocument", "mnuDocumentDelete", QStringLiteral("U&suń"), "document-delete",
              QStringLiteral("Usuwa zaznaczoną płatność"), S::Delete),
        Separator("mnuDocument"),
        Entry("mnuDocument", "mnuDocumentImport", QStringLiteral("&Importuj"), "document-import",
              QStringLiteral("Wczytuje płatności z wyciągu bankowego")),
        Entry("mnuDocument", "mnuDocumentTransfer", QStringLiteral("Prz&elew"), "document-transfer",
              QStringLiteral("Przelew między własnymi kontami"), S::Fixed, "Ctrl+T"),
        Entry("mnuDocument", "mnuDocumentLoanCreate", QStringLiteral("Poż&yczka"), "document-loan-create",
              QStringLiteral("Rejestruje pożyczkę prywatną")),
        Separator("mnuDocument"),
        Entry("mnuDocument", "mnuDocumentPrint", QStringLiteral("&Drukuj"), "document-print",
              QStringLiteral("Drukuje zaznaczoną płatność na formularzu przelewu"), S::None),
        Entry("mnuDocument", "mnuDocumentSearch", QStringLiteral("Szu&kaj"), "document-search",
              QStringLiteral("Pokazuje lub ukrywa panel wyszukiwania płatności"), S::None, "", true),
        Entry("mnuDocument", "mnuDocumentExport", QStringLiteral("&Zapisz"), "document-export",
              QStringLiteral("Zapisuje listę płatności do pliku XML")),
        Separator("mnuDocument"),
        Entry("mnuDocument", "mnuDocumentSchedule", QStringLiteral("Po&wtarzane"), "document-schedule",
              QStringLiteral("Otwiera kartotekę płatności powtarzanych")),
        Entry("mnuDocument", "mnuDocumentFuture", QStringLiteral("&Nadchodzące"), "document-browse-future",
              QStringLiteral("Pokazuje płatności nadchodzące")),
        Entry("mnuDocument", "mnuDocumentCurrent", QStringLiteral("Dzisie&jsze"), "document-browse-current",
              QStringLiteral("Pokazuje płatności dzisiejsze")),
        Entry("mnuDocument", "mnuDocumentOverdue", QStringLiteral("Z&alegające"), "document-browse-overdue",
              QStringLiteral("Pokazuje płatności zalegające")),
        Separator("mnuDocument"),
        Entry("mnuDocument", "mnuDocumentClose", QStringLiteral("Za&mknij"), "program-close",
              QStringLiteral("Kończy pracę z programem"), S::None),

        Entry("mnuStatistic", "mnuStatisticBudgetMonth", QStringLiteral("&Bilans budżetu"), "budget-balance-month",
              QStringLiteral("Otwiera podsumowanie miesiąca")),
        Entry("mnuStatistic", "mnuStatisticBudgetGlobal", QStringLiteral("Bilans budże&tu"),
              "budget-balance-global", QStringLiteral("Otwiera podsumowanie budżetu")),
        Separator("mnuStatistic"),
        Entry("mnuStatistic", "mnuStatisticReports", QStringLiteral("&Galeria raportów"), "view-reports",
              QStringLiteral("Pokazuje galerię raportów"), S::None, "", false, "report"),
        Entry("mnuStatistic", "mnuStatisticReadings", QStringLiteral("&Liczniki energii"), "statistic-readings",
              QStringLiteral("Uruchamia program odczytów liczników energii")),

        Entry("mnuSettings", "mnuSettingsManager", QStringLiteral("Bieżący &użytkownik"), "settings-manager",
              QStringLiteral("Właściwości bieżącego użytkownika programu")),
        Entry("mnuSettings", "mnuSettingsInterval", QStringLiteral("Bieżący &miesiąc"), "settings-interval",
              QStringLiteral("Wybór bieżącego miesiąca budżetowego")),
        Separator("mnuSettings"),
        Entry("mnuSettings", "mnuSettingsLeasing", QStringLiteral("Kartoteka &kredytów"), "settings-leasing",
              QStringLiteral("Otwiera kartotekę kredytów")),
        Entry("mnuSettings", "mnuSettingsDeposits", QStringLiteral("Kartoteka &lokat"), "settings-deposits",
              QStringLiteral("Otwiera kartotekę lokat")),
        Entry("mnuSettings", "mnuSettingsCurrencies", QStringLiteral("Kartoteka &walut"), "settings-currencies",
              QStringLiteral("Otwiera kartotekę walut")),
        Entry("mnuSettings", "mnuSettingsElements", QStringLiteral("Kartoteka &szablonów"), "settings-elements",
              QStringLiteral("Otwiera kartotekę szablonów nazw płatności")),
        Separator("mnuSettings"),
        Entry("mnuSettings", "mnuDocumentOrderDate", QStringLiteral("Sortuj według p&owstania"), "document-order-date",
              QStringLiteral("Płatności uporządkowane według daty"), S::None, "", true),
        Entry("mnuSettings", "mnuDocumentOrderName", QStringLiteral("Sortuj według ozna&czenia"),
              "document-order-name", QStringLiteral("Płatności uporządkowane według nazwy"), S::None, "", true),
        Entry("mnuSettings", "mnuDocumentOrderContact", QStringLiteral("Sortuj według po&dmiotu"),
              "document-order-contact", QStringLiteral("Płatności uporządkowane według kontaktu"), S::None, "", true),
        Entry("mnuSettings", "mnuDocumentOrderValue", QStringLiteral("Sortuj według wa&rtości"),
              "document-order-value", QStringLiteral("Płatności uporządkowane według wartości"), S::None, "", true),
        Separator("mnuSettings"),
        Entry("mnuSettings", "mnuSettingsPreferences", QStringLiteral("&Preferencje"), "settings-preferences",
              QStringLiteral("Ustawienia i preferencje programu")),

        Entry("mnuUtilities", "mnuUtilitiesCalculator", QStringLiteral("&Kalkulator"), "utilities-calculator",
              QStringLiteral("Uruchamia kalkulator systemu")),
        Entry("mnuUtilities", "mnuUtilitiesArchive", QStringLiteral("&Archiwizacja"), "utilities-archive",
              QStringLiteral("Kopia zapasowa i odtwarzanie danych programu")),
        Entry("mnuUtilities", "mnuUtilitiesSynchronise", QStringLiteral("&Synchronizacja"), "utilities-synchronise",
              QStringLiteral("Przenosi płatności zapisane w urządzeniu przenośnym")),
        Entry("mnuUtilities", "mnuUtilitiesUpdate", QStringLiteral("&Uaktualnienia"), "utilities-update",
              QStringLiteral("Otwiera stronę aktualizacji programu")),

        Entry("mnuHelp", "mnuHelpTopics", QStringLiteral("&Tematy pomocy"), "help-topics",
              QStringLiteral("Otwiera pomoc programu"), S::Fixed, "F1", false, "help"),
        Entry("mnuHelp", "mnuHelpHint", QStringLiteral("&Dzisiejsza porada"), "help-hint",
              QStringLiteral("Pokazuje poradę dnia")),
        Separator("mnuHelp"),
        Entry("mnuInternet", "mnuInternetInvestor", QStringLiteral("&Finanse w Internecie"), "internet-investor",
              QStringLiteral("Otwiera witrynę o finansach domowych")),
        Entry("mnuInternet", "mnuInternetProduct", QStringLiteral("Witryna &produktu"), "internet-product",
              QStringLiteral("Otwiera witrynę programu Kasomir")),
        Entry("mnuInternet", "mnuInternetVeltaro", QStringLiteral("Witryna &Veltaro"), "internet-veltaro",
              QStringLiteral("Otwiera witrynę producenta")),
        Entry("mnuInternet", "mnuInternetRecommend", QStringLiteral("Poleć &znajomym"), "internet-recommend",
              QStringLiteral("Poleć program znajomym")),
        Separator("mnuInternet"),
        Entry("mnuInternet", "mnuInternetSupport", QStringLiteral("Pomoc &techniczna"), "internet-support",
              QStringLiteral("Otwiera witrynę pomocy technicznej")),
        Entry("mnuInternet", "mnuInternetReport", QStringLiteral("Prześlij &sugestię"), "internet-report",
              QStringLiteral("Zgłoszenie problemu lub sugestii")),
        Entry("mnuAssistant", "mnuAssistantVisible", QStringLiteral("Pokazuj &asystenta"), "assistant-visible",
              QStringLiteral("Pokazuje lub ukrywa asystenta programu"), S::None, "", true),
        Entry("mnuAssistant", "mnuAssistantAnimate", QStringLiteral("Pokazuj a&nimacje"), "assistant-animate",
              QStringLiteral("Animacje asystenta"), S::None, "", true),
        Entry("mnuAssistant", "mnuAssistantMessage", QStringLiteral("Pokazuj &komunikaty"), "assistant-message",
              QStringLiteral("Komunikaty asystenta"), S::None, "", true),
        Separator("mnuHelp"),
        Entry("mnuHelp", "mnuHelpInformation", QStringLiteral("In&formacje..."), "help-information",
              QStringLiteral("Informacje o programie")),
    };
    return entries;
}

const QList<NavigationEntry> &NavigationEntries()
{
    static const QList<NavigationEntry> entries = {
        {QStringLiteral("actDocument"), QStringLiteral("Płatności"), QStringLiteral("view-documents"),
         QStringLiteral("actDocumentExecute"), QStringLiteral("fraDocument"), QStringLiteral("document"),
         QStringLiteral("Kategorie i płatności")},
        {QStringLiteral("actAccount"), QStringLiteral("Konta"), QStringLiteral("view-accounts"),
         QStringLiteral("actAccountExecute"), QStringLiteral("fraAccount"), QStringLiteral("account"),
         QStringLiteral("Konta, rachunki i salda")},
        {QStringLiteral("actExchange"), QStringLiteral("Inwestycje"), QStringLiteral("view-exchange"),
         QStringLiteral("actExchangeExecute"), QStringLiteral("fraExchange"), QStringLiteral("exchange"),
         QStringLiteral("Rachunki inwestycyjne i notowania")},
        {QStringLiteral("actContacts"), QStringLiteral("Kontakty"), QStringLiteral("view-contacts"),
         QStringLiteral("actContactsExecute"), QStringLiteral("fraContact"), QStringLiteral("contact"),
         QStringLiteral("Kartoteka kontaktów")},
        {QStringLiteral("actPlanner"), QStringLiteral("Planer"), QStringLiteral("view-planner"),
         QStringLiteral("actPlannerExecute"), QStringLiteral("fraPlanner"), QStringLiteral("planner"),
         QStringLiteral("Kalendarz płatności bieżącego miesiąca")},
        {QStringLiteral("actRestrict"), QStringLiteral("Ograniczenia"), QStringLiteral("view-restrict"),
         QStringLiteral("actRestrictExecute"), QStringLiteral("fraRestrict"), QStringLiteral("restrict"),
         QStringLiteral("Ograniczenia wydatków i sald")},
        {QStringLiteral("actReports"), QStringLiteral("Raporty"), QStringLiteral("view-reports"),
         QStringLiteral("actReportsExecute"), QStringLiteral("fraReport"), QStringLiteral("report"),
         QStringLiteral("Galeria raportów")},
        {QStringLiteral("actHelpTopics"), QStringLiteral("Pomoc"), QStringLiteral("help-topics"),
         QStringLiteral("actHelpTopicsExecute"), QString(), QStringLiteral("help"),
         QStringLiteral("Tematy pomocy")},
    };
    return entries;
}

const QList<FrameInfo> &ViewFrames()
{
    static const QList<FrameInfo> frames = {
        {QStringLiteral("fraStartup"), QStringLiteral("Finanse na dziś"), QStringLiteral("view-startup")},
        {QStringLiteral("fraDocument"), QStringLiteral("Kategorie i płatności"), QStringLiteral("view-documents")},
        {QStringLiteral("fraAccount"), QStringLiteral("Konta i rachunki"), QStringLiteral("view-accounts")},
        {QStringLiteral("fraContact"), QStringLiteral("Kontakty"), QStringLiteral("view-contacts")},
        {QStringLiteral("fraExchange"), QStringLiteral("Kartoteka walorów"), QStringLiteral("view-exchange")},
        {QStringLiteral("fraPlanner"), QStringLiteral("Planer"), QStringLiteral("view-planner")},
        {QStringLiteral("fraRestrict"), QStringLiteral("Ograniczenia"), QStringLiteral("view-restrict")},
        {QStringLiteral("fraReport"), QStringLiteral("Galeria raportów"), QStringLiteral("view-reports")},
    };
    return frames;
}

QString CommandOfToolbarName(const QString &toolbarName)
{
    for (const NavigationEntry &entry : NavigationEntries())
        if (entry.toolbarCommand == toolbarName)
            return entry.command;
    return QString();
}

QStringList DocumentOrderEntries()
{
    return {QStringLiteral("mnuDocumentOrderName"), QStringLiteral("mnuDocumentOrderContact"),
            QStringLiteral("mnuDocumentOrderDate"), QStringLiteral("mnuDocumentOrderValue")};
}
