#pragma once
// Addresses of the product web site and the pages the menus open. The base address can be moved
// with the environment variable KASOMIR_SITE_URL (a test server, a mirror).

#include <QString>

QString ProductSiteAddress();   // ends with "/"
QString UpgradePageAddress();   // "Uaktualnienia", the update label
QString RecommendPageAddress(); // "Poleć znajomym"
QString SupportPageAddress();   // "Pomoc techniczna"
QString MakerSiteAddress();     // "Witryna Veltaro"
QString InvestorSiteAddress();  // "Finanse w Internecie"
