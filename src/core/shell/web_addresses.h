#pragma once
// Addresses of the product web site and the pages the menus open. The site is the one of the
// downloads ("prgmSiteAddress" of section "Network", core/net/http_client.h).

#include <QString>

QString ProductSiteAddress();   // ends with "/"
QString UpgradePageAddress();   // "Uaktualnienia", the update label
QString RecommendPageAddress(); // "Poleć znajomym"
QString SupportPageAddress();   // "Pomoc techniczna"
QString MakerSiteAddress();     // "Witryna Veltaro"
QString InvestorSiteAddress();  // "Finanse w Internecie"
QString VersionPageAddress();   // the update check reads it as plain text
