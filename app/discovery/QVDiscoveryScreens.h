#pragma once

// The discovery screens other subsystems open by class name, registered in the screen table
// (QVScreens): the tab page "QVFindViewController", "QVHotProductsViewController",
// "QVProductRankingViewController", "QVBannerHTMLLinkViewController" (given the banner),
// "QVExplainViewController" and "QVFAQViewController" (given their title) and
// "QVExplainDetailViewController" (given the title and the address). The program calls it once
// at start.
namespace QVDiscoveryScreens {

void registerAll();

}  // namespace QVDiscoveryScreens
