#pragma once
// A failure the shell's periphery reports: the front end shows it (ShowInfoDialog in the
// programs, stderr in kasomir-cli).

#include <QString>

struct SupportNotice {
    QString title;
    QString text;
    QString detail;
    QString secondDetail;
};
