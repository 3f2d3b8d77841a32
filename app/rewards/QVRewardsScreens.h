#pragma once

// The screens of tasks, invitations and competitions that others open by class name, in the
// screen table (QVScreens), each titled by the opener's `title` where it gives one:
// "QVTaskViewController" ("赠金任务"), "QVShareViewController" ("邀请好友"),
// "QVInvideRecordViewController" ("邀请记录"), "QVMatchViewController" and
// "QVMatchRankingViewController" (with the values' `matchID`); and the interface files of their
// rows (QVRewardsInterfaceFiles). The program calls it once at start; a name already taken is
// left as it is.
namespace QVRewardsScreens {

void registerAll();

}  // namespace QVRewardsScreens
