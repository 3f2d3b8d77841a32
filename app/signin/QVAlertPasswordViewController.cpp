/*
 * Builds a password form out of table cells. viewDidLoad adds a table that fills the view and
 * names the controller as its data source and delegate; the table then asks back for row count,
 * height and cells. Each new cell gets its own secure field, which the controller also keeps in a
 * member chosen by row, so the fields can be reached without going through the table.
 */
#include "app/signin/QVAlertPasswordViewController.h"

#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/table_view_cell.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/constraint.h"

namespace {

// Creation and dequeuing must use the same identifier, or the table finds no cell to reuse.
const QString kCellIdentifier = QStringLiteral("Cell");

}  // namespace

void QVAlertPasswordViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
  addTableView();
}

void QVAlertPasswordViewController::addTableView() {
  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  table->setBackgroundColor(Qt::white);
  // Needs a controller already owned by a shared pointer. The table gets weak pointers only, so it
  // does not keep the controller that owns its view alive.
  const auto self = std::static_pointer_cast<QVAlertPasswordViewController>(shared_from_this());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(table);
  table->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  // Held weakly: once this function returns, the view hierarchy keeps the table alive.
  tableView_ = table;
}

int QVAlertPasswordViewController::numberOfRowsInSection(ui::TableView&, int) {
  return kRows;
}

double QVAlertPasswordViewController::heightForRowAtIndexPath(ui::TableView&,
                                                              const ui::IndexPath&) {
  return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> QVAlertPasswordViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  // The set-up below runs for new cells only; a dequeued one goes back unchanged.
  if (auto reused = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier)) return reused;
  auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto background = ui::View::create<ui::View>();
  background->setBackgroundColor(Qt::white);
  cell->setBackgroundView(background);
  // Rows 0 and 1 get a line, the last row none. It starts at 43.5 and is 0.5 high, so it ends on
  // the row's 44-point edge; on a 375-point screen it runs from 10 to 375.
  if (path.row < 2) {
    auto hairline = ui::View::create<ui::View>(
        QRectF(10, 43.5, rt::Device::current().screenSize().width() - 10, 0.5));
    hairline->setBackgroundColor(QColor(229, 229, 229));
    cell->addSubview(hairline);
  }
  static const QString placeholders[kRows] = {QStringLiteral("输入旧密码"),
                                              QStringLiteral("输入新密码，至少六位"),
                                              QStringLiteral("再次输入新密码")};
  auto field = ui::View::create<ui::TextField>();
  field->setFont(gfx::Font::system(14.5));
  field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  field->setSecureTextEntry(true);
  field->setBackgroundColor(Qt::transparent);
  // The modulo keeps the index inside the array's three entries.
  field->setPlaceholder(placeholders[path.row % kRows]);
  cell->addSubview(field);
  field->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(60);
    make.top().equalTo(1);
    make.right().equalTo(10);
    make.bottom().equalTo(1);
  });
  // These members stay null until the table has asked for the matching row.
  if (path.row == 0) initialTextField_ = field;
  if (path.row == 1) newTextField_ = field;
  if (path.row == 2) affirmTextField_ = field;
  return cell;
}
