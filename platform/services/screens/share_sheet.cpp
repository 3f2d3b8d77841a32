/*
 * Asks the person to confirm a share and answers with the outcome and, when sent, the text.
 * install registers show with the shared Share; show covers the key window with a sheet holding
 * the request and the callback. initialize gets the frame, title and buttons from a SheetCard and
 * fills its middle with picture, text and link. layoutSubviews places these between the card's
 * layoutTop and layoutFoot. send and cancel both end in finish, which answers at most once.
 */
#include "platform/services/screens/share_sheet.h"

#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/text/text_view.h"
#include "platform/ui/views/window.h"

namespace svc {
namespace {

constexpr double kCardWidth = 300;
constexpr double kPadding = SheetCard::kPadding;
constexpr double kPictureSide = 60;
constexpr double kTextHeight = 110;
constexpr double kLinkHeight = 36;

// A platform without a display name appears under its raw identifier. Names A and B give "分享到A、B".
QString titleOf(const ShareRequest& request) {
  QStringList names;
  for (const QString& platform : request.platforms) {
    const QString name = shareplatform::displayName(platform);
    names << (name.isEmpty() ? platform : name);
  }
  return QStringLiteral("分享到%1").arg(names.join(QStringLiteral("、")));
}

// The settings' url takes precedence over the data's urlResource. A title goes on a line of its
// own above the link, so the result has at most two lines unless the values contain breaks,
// matching the label's limit of two.
QString linkOf(const ShareRequest& request) {
  const QString link =
      request.settings.url.isEmpty() ? request.data.urlResource : request.settings.url;
  QStringList lines;
  if (!request.settings.title.isEmpty()) lines << request.settings.title;
  lines << (link.isEmpty() ? QStringLiteral("(无链接)") : link);
  return lines.join(u'\n');
}

}  // namespace

void ShareSheet::install() {
  Share::shared().setAsker(
      [](const ShareRequest& request, Share::Answer answer) { show(request, std::move(answer)); });
}

std::shared_ptr<ShareSheet> ShareSheet::show(const ShareRequest& request, Share::Answer answer) {
  const auto window = SheetCard::windowToAskIn(QStringLiteral("share"));
  if (!window) {
    // With no window the callback is answered before show returns, and the null result tells the
    // caller that no sheet exists.
    if (answer) answer({Share::kUnavailable, {}});
    return nullptr;
  }
  auto sheet = ui::View::create<ShareSheet>(request, std::move(answer));
  sheet->setFrame(window->bounds());
  window->addSubview(sheet);
  return sheet;
}

ShareSheet::ShareSheet(ShareRequest request, Share::Answer answer)
    : request_(std::move(request)), answer_(std::move(answer)) {}

void ShareSheet::initialize() {
  // This comes first because the default-constructed SheetCard has no card, and everything below
  // is added to it.
  sheet_ = SheetCard(*this, titleOf(request_), QStringLiteral("取消"), Qt::darkGray,
                     QStringLiteral("发送"), QColor(0x1a, 0x7c, 0xd9));
  const auto& card = sheet_.card();

  picture_ = ui::View::create<ui::ImageView>(gfx::Image(request_.data.image));
  picture_->setContentMode(ui::ContentMode::ScaleAspectFit);
  // layoutSubviews reads this hidden state to decide whether the text makes room for a picture.
  picture_->setHidden(request_.data.image.isNull());
  card->addSubview(picture_);

  text_ = ui::View::create<ui::TextView>();
  text_->setFont(gfx::Font::system(14));
  text_->setText(request_.data.text);
  text_->setEditable(request_.kind == ShareRequest::Kind::Edit);
  text_->layer().setBorderWidth(0.5);
  text_->layer().setBorderColor(QColor(0xcc, 0xcc, 0xcc));
  card->addSubview(text_);

  link_ = ui::View::create<ui::Label>();
  link_->setText(linkOf(request_));
  link_->setFont(gfx::Font::system(12));
  link_->setTextColor(QColor(0x1a, 0x7c, 0xd9));
  link_->setNumberOfLines(2);
  card->addSubview(link_);

  sheet_.leftButton()->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                                 [this](ui::Control&, const ui::Event*) { cancel(); });
  sheet_.rightButton()->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                                  [this](ui::Control&, const ui::Event*) { send(); });
}

// In an area 320 wide the card is 290 and y starts at 44. With a picture the text starts at 85 and
// is 190 wide; without one it starts at 15 and is 260 wide. The link then lies at 160 and the
// buttons at 202.
void ShareSheet::layoutSubviews() {
  const QRectF area = bounds();
  double y = sheet_.layoutTop(area, kCardWidth);
  const double width = sheet_.width();
  const double inner = width - 2 * kPadding;
  double textLeft = kPadding;
  if (!picture_->isHidden()) {
    picture_->setFrame(QRectF(kPadding, y, kPictureSide, kPictureSide));
    textLeft += kPictureSide + 10;
  }
  text_->setFrame(QRectF(textLeft, y, width - kPadding - textLeft, kTextHeight));
  y += kTextHeight + 6;
  link_->setFrame(QRectF(kPadding, y, inner, kLinkHeight));
  y += kLinkHeight + 6;
  sheet_.layoutFoot(area, y);
}

void ShareSheet::send() {
  // Read from the text view rather than the request, so that edits are included.
  finish({Share::kSuccess, text_->text()});
}

void ShareSheet::cancel() {
  finish({Share::kCancelled, {}});
}

void ShareSheet::finish(ShareOutcome outcome) {
  // The outcome already holds its copy of the text, so ending the editing here does not change the
  // answer.
  endEditing(true);
  // Keeps the sheet alive while it leaves the window and answers.
  const auto self = shared_from_this();
  // Emptying answer_ before anything is called makes a repeated send or cancel find no callback.
  auto answer = std::move(answer_);
  answer_ = nullptr;
  // The sheet leaves before the callback runs, so the callback can put up another one without this
  // one in the window.
  removeFromSuperview();
  if (answer) answer(std::move(outcome));
}

}  // namespace svc
