#pragma once
// The frames of the eight views. An area gives the main window its view by a factory, e.g.
//     ViewRegistry::instance().set("fraDocument", [](QWidget *parent) { return new TfraDocument(parent); });
// The main window creates every view once, at its creation; a view without a factory is a clean
// placeholder page with the view's title. The factory's frame gets the objectName of its slot.

#include "view_frame.h"

#include <QHash>
#include <QString>
#include <functional>

class ViewRegistry {
public:
    using Factory = std::function<TViewFrame *(QWidget *parent)>;
    static ViewRegistry &instance();
    void set(const QString &frameName, Factory factory);
    void remove(const QString &frameName);
    Factory factory(const QString &frameName) const;
    bool has(const QString &frameName) const { return m_factories.contains(frameName); }

private:
    QHash<QString, Factory> m_factories;
};

// The page of a view whose part of the program comes later.
class TfraPlaceholder : public TViewFrame {
    Q_OBJECT
public:
    TfraPlaceholder(const QString &title, const QString &text, QWidget *parent = nullptr);
    QString title() const { return m_title; }

private:
    QString m_title;
};

// The start page until its own frame comes: the title, the profile and a link that enters the
// program (command "program-enter", as the address "kasomir:default" of the start page).
class TfraStartupPlaceholder : public TViewFrame {
    Q_OBJECT
public:
    explicit TfraStartupPlaceholder(QWidget *parent = nullptr);
    void RefreshView() override;

private:
    class QLabel *m_profile = nullptr;
};
