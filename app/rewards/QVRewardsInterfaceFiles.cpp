/*
 * Ties the names of layout resources to the cell and view classes that stand for them, so that the
 * registry can build them by name. registerAll has to run before a row or summary view is asked
 * for, as loading an unregistered name gives null.
 */
#include "app/rewards/QVRewardsInterfaceFiles.h"

#include "app/rewards/QVInvideRewardCell.h"
#include "app/rewards/QVInvideTopImageCell.h"
#include "app/rewards/QVInvideUserBottomView.h"
#include "app/rewards/QVInvideUserCell.h"
#include "app/rewards/QVInvideUserTopView.h"
#include "app/rewards/QVMatchRakingCell.h"
#include "app/rewards/QVMatchSummaryView.h"
#include "app/rewards/QVNoInvideUserCell.h"

namespace QVRewardsInterfaceFiles {
namespace {

template <class View>
void registerFile(const QString& name) {
  auto& registry = QVStoryboardRegistry::shared();
  // A name that is already registered keeps its maker, so a second registerAll changes nothing.
  if (!registry.hasInterfaceFile(name))
    registry.registerInterfaceFile(name, QVStoryboardRegistry::view<View>());
}

}  // namespace

void registerAll() {
  registerFile<QVInvideTopImageCell>(QVInvideTopImageCell::kName);
  registerFile<QVInvideRewardCell>(QVInvideRewardCell::kName);
  registerFile<QVInvideUserTopView>(QVInvideUserTopView::kName);
  registerFile<QVInvideUserCell>(QVInvideUserCell::kName);
  registerFile<QVNoInvideUserCell>(QVNoInvideUserCell::kName);
  registerFile<QVInvideUserBottomView>(QVInvideUserBottomView::kName);
  registerFile<QVMatchRakingCell>(QVMatchRakingCell::kInterfaceFile);
  registerFile<QVMatchSummaryView>(QVMatchSummaryView::kInterfaceFile);
}

}  // namespace QVRewardsInterfaceFiles
