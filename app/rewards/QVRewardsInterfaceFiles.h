#pragma once

#include <QString>
#include <memory>

#include "app/core/widgets/QVStoryboardRegistry.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/containers/table_view_cell.h"

// The rows and views of these screens that stand for layout resources, registered with
// QVStoryboardRegistry under their names: "QVInvideTopImageCell", "QVInvideRewardCell",
// "QVInvideUserTopView", "QVInvideUserCell", "QVNoInvideUserCell", "QVInvideUserBottomView",
// "QVMatchRakingCell" and "QVMatchSummaryView". QVRewardsScreens::registerAll calls it.
namespace QVRewardsInterfaceFiles {

void registerAll();

// A row of the table under `identifier`, or a new one from the interface file `name` with its
// selection highlighting off; null (logged) when the file is not registered.
template <class Cell>
std::shared_ptr<Cell> cellWithTableView(ui::TableView& tableView, const QString& identifier,
                                        const QString& name) {
  if (auto free =
          std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCellWithIdentifier(identifier)))
    return free;
  auto cell = QVStoryboardRegistry::shared().loadInterfaceFile<Cell>(name);
  if (cell) cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

}  // namespace QVRewardsInterfaceFiles
