#include "profile_routines.h"

#include <sodium.h>

namespace {

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray folded(const QString &password) { return password.toUpper().toUtf8(); }

} // namespace

QString HashProfilePassword(const QString &password)
{
    if (!sodiumReady())
        return QString();
    const QByteArray secret = folded(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, secret.constData(), quint64(secret.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(hash);
}

bool IsPasswordHash(const QString &stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool HasProfilePassword(const QString &stored) { return !stored.trimmed().isEmpty(); }

bool CheckProfilePassword(const QString &stored, const QString &typed)
{
    if (!HasProfilePassword(stored))
        return true;
    if (!IsPasswordHash(stored))
        return stored.trimmed().compare(typed, Qt::CaseInsensitive) == 0
               || stored.trimmed().toUpper() == typed.toUpper();
    if (!sodiumReady())
        return false;
    const QByteArray hash = stored.trimmed().toLatin1();
    const QByteArray secret = folded(typed);
    return crypto_pwhash_str_verify(hash.constData(), secret.constData(), quint64(secret.size())) == 0;
}

bool CheckProfilePassword(const ProfileRow &row, const QString &typed) { return CheckProfilePassword(row.MSP, typed); }
