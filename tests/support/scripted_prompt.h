#pragma once
// A prompt for tests: records every message and information call and answers messages from a queue
// of results (then with a default answer). Installs itself for its lifetime and puts back the prompt
// that was installed before.

#include "common/message_routines.h"

#include <QList>
#include <QQueue>
#include <QString>

class ScriptedPrompt : public Prompt {
public:
    struct Call {
        bool isInfo = false;
        QString title;
        QString text;
        int kind = 0;          // message kind; 0 for information calls
        QString detail;        // information calls only
        QString secondDetail;  // information calls only
        int answer = 0;        // what the message call returned; 0 for information calls
    };

    // defaultAnswer answers questions and warnings when the queue is empty; notices answer mrOk.
    explicit ScriptedPrompt(int defaultAnswer = mrYes);
    ~ScriptedPrompt() override;
    ScriptedPrompt(const ScriptedPrompt &) = delete;
    ScriptedPrompt &operator=(const ScriptedPrompt &) = delete;

    int message(const QString &title, const QString &text, int kind) override;
    void info(const QString &title, const QString &text, const QString &detail,
              const QString &secondDetail) override;

    // The next message calls answer these, in order.
    void answer(int result) { m_answers.enqueue(result); }
    void answer(std::initializer_list<int> results);
    void setDefaultAnswer(int result) { m_default = result; }
    int defaultAnswer() const { return m_default; }

    const QList<Call> &calls() const { return m_calls; }
    int count() const { return int(m_calls.size()); }
    int messageCount() const;
    int infoCount() const;
    bool empty() const { return m_calls.isEmpty(); }
    // The last call (an empty Call when there was none).
    Call last() const { return m_calls.isEmpty() ? Call() : m_calls.last(); }
    QString lastTitle() const { return last().title; }
    QString lastText() const { return last().text; }
    int lastKind() const { return last().kind; }
    QString lastDetail() const { return last().detail; }
    QString lastSecondDetail() const { return last().secondDetail; }
    // Whether any call's title or text contains the given text.
    bool saw(const QString &text) const;
    // Forgets the calls and the queued answers.
    void clear();

private:
    Prompt *m_previous = nullptr;
    QList<Call> m_calls;
    QQueue<int> m_answers;
    int m_default = mrYes;
};
