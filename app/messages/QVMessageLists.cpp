/*
 * Builds the table and empty text that the message lists share, and switches between them. Nothing
 * is stored here: the screen keeps the returned Views and passes them back to showEmpty.
 */
#include "app/messages/QVMessageLists.h"

#include "app/core/QVTool.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/view_controller.h"

namespace QVMessageLists {

Views build(ui::ViewController& screen, std::shared_ptr<ui::TableViewDataSource> source,
            std::shared_ptr<ui::TableViewDelegate> delegate, const QString& emptyText) {
  ui::View& view = *screen.view();
  view.setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  // The list sits below the opaque bar and needs no inset for it; the pull-down header alone
  // changes the list's insets.
  screen.setAutomaticallyAdjustsScrollViewInsets(false);

  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  table->setDataSource(std::move(source));
  table->setDelegate(std::move(delegate));
  // An empty footer view keeps a plain table from drawing separators for unused rows below the
  // last one.
  table->setTableFooterView(ui::View::create<ui::View>());
  table->setBackgroundColor(Qt::transparent);
  table->setRowHeight(79);
  view.addSubview(table);
  table->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });

  auto noData = ui::View::create<ui::Label>();
  noData->setText(emptyText);
  noData->setTextAlignment(gfx::TextAlignment::Center);
  noData->setTextColor(QColor(0x8e, 0x8e, 0x93));
  // Hidden until a page has been shown, so the screen does not claim to be empty while the first
  // load runs.
  noData->setHidden(true);
  view.addSubview(noData);
  noData->makeConstraints([](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(200, 44));
    make.center().equalTo(0);
  });
  return {std::move(table), std::move(noData)};
}

void showEmpty(const Views& views, bool empty) {
  views.table->setHidden(empty);
  views.noData->setHidden(!empty);
}

void setFooterShown(ui::TableView& table, bool shown) {
  // A table that was given no footer is left as it is.
  if (const auto footer = ui::refreshFooter(table)) footer->setHidden(!shown);
}

}  // namespace QVMessageLists
