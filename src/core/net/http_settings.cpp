#include "http_client.h"

#include "datastore/settings_file.h"

HttpSettings LoadHttpSettings()
{
    SettingsFile file;
    file.load();
    const QString network = QStringLiteral("Network");
    HttpSettings s;
    const QString site = file.readText(network, QStringLiteral("prgmSiteAddress"), QString()).trimmed();
    // Only a web address may stand for the site; anything else keeps the product's address.
    if (IsBrowsableAddress(QUrl(site)))
        s.siteAddress = site.endsWith(u'/') ? site : site + u'/';
    s.proxyHost = file.readText(network, QStringLiteral("prgmProxyHost"), QString(), 255).trimmed();
    s.proxyPort = file.readInteger(network, QStringLiteral("prgmProxyPort"), 0);
    return s;
}
