#pragma once
// Parts of the MT940 reader that tests call directly.

#include <QString>

// The title cleaning applied after every line added to an MT940 title: CR LF pairs and CR removed,
// then every ":20".."":40" and "~20".."~40" (in that order of numbers), then every remaining "~".
QString CleanMt940Title(const QString &title);
// The same removals done code by code over the whole text (the reference the fast form is
// checked against).
QString CleanMt940TitleByCodes(const QString &title);
