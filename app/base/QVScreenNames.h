#pragma once

#include <QString>

// The class names under which screens are registered in the screen table (QVScreens) and made
// from it. Every registration and every make() names its screen through one of these, so a
// misspelt name does not compile. Grouped by the subsystem whose screen it is; a name whose
// subsystem is not built yet opens nothing until that subsystem registers it.
namespace QVScreenNames {

// Sign-in.
inline const QString kLoginViewController = QStringLiteral("QVLoginViewController");
inline const QString kLoginHomeViewController = QStringLiteral("QVLoginHomeViewController");
inline const QString kFindPasswordViewController = QStringLiteral("QVFindPasswordViewController");
inline const QString kSettingNewPasswordViewController =
    QStringLiteral("QVSettingNewPasswordViewController");
inline const QString kAlertPasswordViewController = QStringLiteral("QVAlertPasswordViewController");
inline const QString kIdentityViewController = QStringLiteral("QVIdentityViewController");
inline const QString kBindEmailViewController = QStringLiteral("QVBindEmailViewController");
inline const QString kUsingProcotolViewController = QStringLiteral("QVUsingProcotolViewController");

// Market.
inline const QString kMarketViewController = QStringLiteral("QVMarketViewController");
inline const QString kSearchProductViewController = QStringLiteral("QVSearchProductViewController");
inline const QString kRemindSettingViewController = QStringLiteral("QVRemindSettingViewController");

// Trading.
inline const QString kTransactionViewController = QStringLiteral("QVTransactionViewController");
inline const QString kTransactionDetailViewController =
    QStringLiteral("QVTransactionDetailViewController");

// Product detail and its charts.
inline const QString kMarketDetialViewController = QStringLiteral("QVMarketDetialViewController");
inline const QString kChartPortraitViewController = QStringLiteral("QVChartPortraitViewController");
inline const QString kChartLandscapeViewController =
    QStringLiteral("QVChartLandscapeViewController");

// Funds.
inline const QString kPayViewController = QStringLiteral("QVPayViewController");
inline const QString kPayRecordViewController = QStringLiteral("QVPayRecordViewController");
inline const QString kWithdrawalViewController = QStringLiteral("QVWithdrawalViewController");
inline const QString kAccountFinanceViewController =
    QStringLiteral("QVAccountFinanceViewController");

// Messages.
inline const QString kMessageCenterViewController = QStringLiteral("QVMessageCenterViewController");
inline const QString kMessageViewController = QStringLiteral("QVMessageViewController");
inline const QString kChatViewController = QStringLiteral("QVChatViewController");
inline const QString kMessageListViewController = QStringLiteral("QVMessageListViewController");
inline const QString kSystemMessageListViewController =
    QStringLiteral("QVSystemMessageListViewController");
inline const QString kNoticationCenterViewController =
    QStringLiteral("QVNoticationCenterViewController");
inline const QString kSubscribePricesViewController =
    QStringLiteral("QVSubscribePricesViewController");

// Discovery.
inline const QString kFindViewController = QStringLiteral("QVFindViewController");
inline const QString kBannerHTMLLinkViewController =
    QStringLiteral("QVBannerHTMLLinkViewController");
inline const QString kExplainDetailViewController = QStringLiteral("QVExplainDetailViewController");
inline const QString kExplainViewController = QStringLiteral("QVExplainViewController");
inline const QString kFAQViewController = QStringLiteral("QVFAQViewController");
inline const QString kHotProductsViewController = QStringLiteral("QVHotProductsViewController");
inline const QString kProductRankingViewController =
    QStringLiteral("QVProductRankingViewController");

// Community.
inline const QString kSuperDetailViewController = QStringLiteral("QVSuperDetailViewController");
inline const QString kFriendsViewController = QStringLiteral("QVFriendsViewController");
inline const QString kFollowListViewController = QStringLiteral("QVFollowListViewController");
inline const QString kMasterHandViewController = QStringLiteral("QVMasterHandViewController");
inline const QString kUserSearchViewController = QStringLiteral("QVUserSearchViewController");

// Profile.
inline const QString kNewProfileViewController = QStringLiteral("QVNewProfileViewController");
inline const QString kEditViewController = QStringLiteral("QVEditViewController");
inline const QString kSettingViewController = QStringLiteral("QVSettingViewController");
inline const QString kPushSettingViewController = QStringLiteral("QVPushSettingViewController");
inline const QString kAboutViewController = QStringLiteral("QVAboutViewController");

// Rewards.
inline const QString kTaskViewController = QStringLiteral("QVTaskViewController");
inline const QString kShareViewController = QStringLiteral("QVShareViewController");
inline const QString kInvideRecordViewController = QStringLiteral("QVInvideRecordViewController");
inline const QString kMatchViewController = QStringLiteral("QVMatchViewController");
inline const QString kMatchRankingViewController = QStringLiteral("QVMatchRankingViewController");

}  // namespace QVScreenNames
