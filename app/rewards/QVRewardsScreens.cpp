/*
 * Fills the screen table with factories that build a screen when it is opened by its class name.
 * registerAll registers the layout resources, then four screens through registerTitled, and the
 * ranking screen with a factory of its own because it also takes a match id.
 */
#include "app/rewards/QVRewardsScreens.h"

#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/rewards/QVInvideRecordViewController.h"
#include "app/rewards/QVMatchRankingViewController.h"
#include "app/rewards/QVMatchViewController.h"
#include "app/rewards/QVRewardsInterfaceFiles.h"
#include "app/rewards/QVShareViewController.h"
#include "app/rewards/QVTaskViewController.h"

namespace QVRewardsScreens {
namespace {

// A screen made with its plain initialiser and titled by the opener (or `title`).
template <class Screen>
void registerTitled(const QString& className, const QString& title) {
  auto& screens = QVScreens::shared();
  if (screens.hasScreen(className)) return;
  // The title is captured by value: the factory runs after registerTitled has returned, when a
  // reference to the argument could dangle.
  screens.registerScreen(className, [title](const QVScreenValues& values) {
    auto screen = ui::ViewController::create<Screen>();
    // The default stands in only when the opener gives no title at all. A title given as empty
    // stays empty, and then none is set here.
    const QString shown = values.title.value_or(title);
    if (!shown.isEmpty()) screen->setTitle(shown);
    return screen;
  });
}

}  // namespace

void registerAll() {
  QVRewardsInterfaceFiles::registerAll();
  registerTitled<QVTaskViewController>(QVScreenNames::kTaskViewController,
                                       QStringLiteral("赠金任务"));
  registerTitled<QVShareViewController>(QVScreenNames::kShareViewController,
                                        QStringLiteral("邀请好友"));
  registerTitled<QVInvideRecordViewController>(QVScreenNames::kInvideRecordViewController,
                                               QStringLiteral("邀请记录"));
  // The empty default leaves the title to the screen, whose viewDidLoad sets "比赛活动".
  registerTitled<QVMatchViewController>(QVScreenNames::kMatchViewController, QString());
  auto& screens = QVScreens::shared();
  if (!screens.hasScreen(QVScreenNames::kMatchRankingViewController)) {
    screens.registerScreen(
        QVScreenNames::kMatchRankingViewController, [](const QVScreenValues& values) {
          auto ranking = ui::ViewController::create<QVMatchRankingViewController>();
          ranking->setMatchID(values.matchID);
          return ranking;
        });
  }
}

}  // namespace QVRewardsScreens
