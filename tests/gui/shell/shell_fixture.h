#pragma once
// A fresh home, a scripted prompt, empty seams and a main window created on demand.

#include "common/folder_routines.h"
#include "common/shell_routines.h"
#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "datastore/settings_file.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"

#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.ok()) << m_home.error().toStdString();
        Seams() = ShellSeams();
        Shell() = ShellContext();
        // No program of the build folder is started by a test; web pages are only recorded.
        SetProgramFolderForTests(m_program.path());
        SetUrlOpenerForTests([this](const QUrl &url) {
            m_urls << url.toString();
            return true;
        });
        // A profile with its personal data, unless a test wants the dialog.
        Seams().editProfileProperties = [this] {
            ++m_profileDialogs;
            AddManager(App().profile);
            return true;
        };
    }
    void TearDown() override
    {
        m_window.reset();
        Seams() = ShellSeams();
        SetProgramFolderForTests(QString());
        SetUrlOpenerForTests(nullptr);
    }

    // Creates the window with arguments and runs its start-up.
    TfrmDefaultInterface::StartResult Start(const QStringList &arguments = {QStringLiteral("/M"),
                                                                            QStringLiteral("Dom")})
    {
        m_window = std::make_unique<TfrmDefaultInterface>(arguments);
        return m_window->FormCreate();
    }
    TfrmDefaultInterface &window() { return *m_window; }
    QAction *action(const char *name) { return m_window->action(QString::fromLatin1(name)); }

    static void AddManager(const QString &profile)
    {
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("INSERT INTO Managers (MSN, MFI, MLA) VALUES (?, 'Jan', 'Kowalski')"));
        q.addBindValue(profile);
        q.exec();
    }
    static void AddAccount(const QString &profile)
    {
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("INSERT INTO Accounts (AWN, ANS, ADF) VALUES (?, 'Portfel', 1)"));
        q.addBindValue(profile);
        q.exec();
    }
    static int Count(const QString &sql, const QString &value)
    {
        QSqlQuery q(App().db());
        q.prepare(sql);
        q.addBindValue(value);
        q.exec();
        q.next();
        return q.value(0).toInt();
    }
    QString settingsText() const
    {
        QFile file(m_home.settingsFile());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
    void WriteSettings(const QByteArray &text)
    {
        QFile file(m_home.settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    TempHome m_home{QStringLiteral("Test")};
    QTemporaryDir m_program;
    ScriptedPrompt m_prompt{mrNo};
    std::unique_ptr<TfrmDefaultInterface> m_window;
    QStringList m_urls;
    int m_profileDialogs = 0;
};
