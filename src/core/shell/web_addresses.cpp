#include "web_addresses.h"

QString ProductSiteAddress()
{
    QString base = qEnvironmentVariable("KASOMIR_SITE_URL").trimmed();
    if (base.isEmpty())
        base = QStringLiteral("https://kasomir.veltaro.pl/");
    if (!base.endsWith(u'/'))
        base += u'/';
    return base;
}

QString UpgradePageAddress() { return ProductSiteAddress() + QStringLiteral("aktualizacje.html"); }
QString RecommendPageAddress() { return ProductSiteAddress() + QStringLiteral("polec.html"); }
QString SupportPageAddress() { return ProductSiteAddress() + QStringLiteral("pomoc.html"); }
QString MakerSiteAddress() { return QStringLiteral("https://www.veltaro.pl/"); }
QString InvestorSiteAddress() { return ProductSiteAddress() + QStringLiteral("finanse.html"); }
