#pragma once

// What the rewards screens' tests share: the harness with the rewards' rows registered and the
// broker's paths they ask for.

#include <string>

#include "app/core/widgets/CoreWidgetInterfaceFiles.h"
#include "app/rewards/QVRewardsScreens.h"
#include "app/signin/SignInScreens.h"
#include "tests/support/app/app_harness.h"
#include "tools/broker/answer.h"

namespace rewardstest {

inline const std::string kTasks = "/api/v2/users/bonus_tasks";
inline const std::string kInvitedBonus = "/api/v2/users/invited_bonus";
inline const std::string kInvitee = "/api/v2/users/invitee";
inline const std::string kShare = "/api/v2/users/share";
inline const std::string kCompetitions = "/api/v2/trading_competitions";

// The harness with the core widgets', the sign-in's and the rewards' names registered.
class RewardsApp : public apptest::AppHarness {
 public:
  explicit RewardsApp(QSizeF screen = apptest::kPhoneScreen) : apptest::AppHarness(screen) {
    CoreWidgetInterfaceFiles::registerAll();
    SignInScreens::registerAll();
    QVRewardsScreens::registerAll();
  }
};

}  // namespace rewardstest
