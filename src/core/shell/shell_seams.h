#pragma once
// The places where the start-up and the main window call areas that come with their own parts of
// the program (keywords, budget months, hints, the assistant, account creation, the about window).
// Each hook is a std::function an area sets once, e.g.
//     Seams().selectMonth = [] { return TfrmIntervalSelect::Run(); };
// An empty hook means the least described behaviour, written in the comment of each hook.

#include <QDate>
#include <QString>
#include <functional>

class HttpClient;

struct ShellSeams {
    // EnterProgram step 4: offer program folder + "Shared/Keywords.txt" to the keyword dialog and
    // load it. Empty: nothing is loaded.
    std::function<void()> loadKeywords;
    // EnterProgram step 6 and "Bieżący miesiąc": the month selection dialog; true when a month was
    // confirmed (the current budget month of App() is then set). Empty: the calendar month of today
    // becomes the current budget month (nothing is written), true.
    std::function<bool()> selectMonth;
    // After a confirmed month: MakeCategoryNamesUnique, RefreshCategoryTree and the documents
    // list. Empty: nothing (the views refresh when shown).
    std::function<void()> monthChanged;
    // EnterProgram step 3: copies the demonstration profile's categories into an empty profile.
    // Empty: CopyDemonstrationCategories of the shell (startup_routines.h).
    std::function<void(const QString &profile)> copyDefaultCategories;
    // EnterProgram step 5, when the profile has no account (the accounts view is shown first):
    // the account creation dialog with its default-account box checked. Empty: nothing.
    std::function<void()> createFirstAccount;
    // EnterProgram step 7 and "Dzisiejsza porada": the hint of the day. Empty: nothing.
    std::function<void()> showHintOfTheDay;
    // EnterProgram step 2 (no Managers row), "Bieżący użytkownik" and the profile label: the
    // profile properties dialog; true when the same profile was confirmed. Empty: the dialog of
    // the profiles (EditProfileProperties). Tests set it to answer without a dialog.
    std::function<bool()> editProfileProperties;
    // "Informacje": the about window. Empty: the shell's own small about window.
    std::function<void()> showAbout;
    // FormShow: the update check when online and asked for. Empty: nothing.
    std::function<void()> checkForUpdate;
    // "Prześlij sugestię": the report window. Empty: the "not yet available" notice.
    std::function<void()> showSuggestion;
    // "Preferencje": the preferences dialog; true when confirmed (the preferences were changed;
    // the shell then applies the shortcuts). Empty: the "not yet available" notice.
    std::function<bool()> editPreferences;
    // EnterProgram runs only while this says the start page was passed (its password accepted,
    // or none). Empty: always.
    std::function<bool()> startPagePassed;
    // A budget month was added: the profile's schedules become that month's documents. Empty:
    // the schedules' own CreateScheduleDocuments. Tests set it to count the calls.
    std::function<bool(const QDate &firstDayOfMonth)> generateScheduledDocuments;
    // The start page's estimates panel for a month (first and last day): writes
    // StartPageFolder() + "frame3.htm". Empty: the panel without figures (start_page_routines.h).
    std::function<bool(const QDate &first, const QDate &last)> showTodayEstimates;
    // The start page's "zmień" link of a category (the name with plain letters); true when a
    // changed estimate was saved. Empty: the "not yet available" notice.
    std::function<bool(const QString &category)> modifyCategoryEstimate;
    // The start page's update, after the rates: the quotes of the investments area on the same
    // client. Empty: no quotes are fetched.
    std::function<void(HttpClient &client)> downloadQuotes;

    // The assistant. Empty hooks do nothing and report success as an unloaded character does.
    std::function<bool()> loadAssistant;
    std::function<bool()> showAssistant;
    std::function<bool()> hideAssistant;
    std::function<bool()> unloadAssistant;
    std::function<bool(const QString &animation)> playAnimation;
    std::function<bool(const QString &text)> assistantThink;
};

ShellSeams &Seams();

// Callers use these instead of the hooks, so an empty hook gives its described default.
bool SeamSelectMonth();
void SeamMonthChanged();
void SeamLoadKeywords();
void SeamCopyDefaultCategories(const QString &profile);
void SeamCreateFirstAccount();
void SeamShowHintOfTheDay();
// False when the generation reported a failure.
bool SeamGenerateScheduledDocuments(const QDate &firstDayOfMonth);
bool AssistantAnimate(const QString &animation);
bool AssistantThink(const QString &text);
bool AssistantLoad();
bool AssistantShow();
bool AssistantHide();
bool AssistantUnload();
