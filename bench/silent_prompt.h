#pragma once
// Benchmarks show no dialogs: every message is answered "OK", every information is dropped.

#include "common/message_routines.h"

class SilentPrompt : public Prompt {
public:
    int message(const QString &, const QString &, int) override { return mrOk; }
    void info(const QString &, const QString &, const QString &, const QString &) override {}
};
