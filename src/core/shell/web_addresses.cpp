#include "web_addresses.h"

#include "core/net/http_client.h"

QString ProductSiteAddress() { return LoadHttpSettings().siteAddress; }
QString UpgradePageAddress() { return ProductSiteAddress() + QStringLiteral("aktualizacje.html"); }
QString RecommendPageAddress() { return ProductSiteAddress() + QStringLiteral("polec.html"); }
QString SupportPageAddress() { return ProductSiteAddress() + QStringLiteral("pomoc.html"); }
QString MakerSiteAddress() { return QStringLiteral("http://www.veltaro.pl/"); }
QString InvestorSiteAddress() { return ProductSiteAddress() + QStringLiteral("finanse.html"); }
QString VersionPageAddress() { return ProductSiteAddress() + QStringLiteral("version.htm"); }
