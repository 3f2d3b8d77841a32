#include "platform/services/screens/share_sheet.h"

#include <algorithm>

#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/log.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/text/text_view.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"

namespace svc {
namespace {

constexpr double kCardWidth = 300;
constexpr double kCardTop = 80;
constexpr double kPadding = 15;
constexpr double kTitleHeight = 44;
constexpr double kPictureSide = 60;
constexpr double kTextHeight = 110;
constexpr double kLinkHeight = 36;
constexpr double kButtonHeight = 44;

std::shared_ptr<ui::Button> makeButton(const QString& title, const QColor& color) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTitle(title, ui::ControlState::Normal);
  button->setTitleColor(color, ui::ControlState::Normal);
  button->titleLabel()->setFont(gfx::Font::system(16));
  return button;
}

QString titleOf(const ShareRequest& request) {
  QStringList names;
  for (const QString& platform : request.platforms) {
    const QString name = shareplatform::displayName(platform);
    names << (name.isEmpty() ? platform : name);
  }
  return QStringLiteral("分享到%1").arg(names.join(QStringLiteral("、")));
}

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
  const auto window = ui::Application::shared().keyWindow();
  if (!window) {
    rt::logWarning(QStringLiteral("share: no window to ask in"));
    if (answer) answer({Share::kUnavailable, {}});
    return nullptr;
  }
  window->endEditing(true);
  auto sheet = ui::View::create<ShareSheet>(request, std::move(answer));
  sheet->setFrame(window->bounds());
  window->addSubview(sheet);
  return sheet;
}

ShareSheet::ShareSheet(ShareRequest request, Share::Answer answer)
    : request_(std::move(request)), answer_(std::move(answer)) {}

void ShareSheet::initialize() {
  setBackgroundColor(QColor(0, 0, 0, 128));
  card_ = ui::View::create<ui::View>();
  card_->setBackgroundColor(Qt::white);
  card_->layer().setCornerRadius(8);
  card_->setClipsToBounds(true);
  addSubview(card_);

  title_ = ui::View::create<ui::Label>();
  title_->setText(titleOf(request_));
  title_->setFont(gfx::Font::bold(16));
  title_->setTextAlignment(gfx::TextAlignment::Center);
  card_->addSubview(title_);

  picture_ = ui::View::create<ui::ImageView>(gfx::Image(request_.data.image));
  picture_->setContentMode(ui::ContentMode::ScaleAspectFit);
  picture_->setHidden(request_.data.image.isNull());
  card_->addSubview(picture_);

  text_ = ui::View::create<ui::TextView>();
  text_->setFont(gfx::Font::system(14));
  text_->setText(request_.data.text);
  text_->setEditable(request_.kind == ShareRequest::Kind::Edit);
  text_->layer().setBorderWidth(0.5);
  text_->layer().setBorderColor(QColor(0xcc, 0xcc, 0xcc));
  card_->addSubview(text_);

  link_ = ui::View::create<ui::Label>();
  link_->setText(linkOf(request_));
  link_->setFont(gfx::Font::system(12));
  link_->setTextColor(QColor(0x1a, 0x7c, 0xd9));
  link_->setNumberOfLines(2);
  card_->addSubview(link_);

  cancel_ = makeButton(QStringLiteral("取消"), Qt::darkGray);
  cancel_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                     [this](ui::Control&, const ui::Event*) { cancel(); });
  card_->addSubview(cancel_);
  send_ = makeButton(QStringLiteral("发送"), QColor(0x1a, 0x7c, 0xd9));
  send_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                   [this](ui::Control&, const ui::Event*) { send(); });
  card_->addSubview(send_);
}

void ShareSheet::layoutSubviews() {
  const QRectF area = bounds();
  const double width = std::min(kCardWidth, area.width() - 2 * kPadding);
  const double inner = width - 2 * kPadding;
  double y = 0;
  title_->setFrame(QRectF(kPadding, y, inner, kTitleHeight));
  y += kTitleHeight;
  double textLeft = kPadding;
  if (!picture_->isHidden()) {
    picture_->setFrame(QRectF(kPadding, y, kPictureSide, kPictureSide));
    textLeft += kPictureSide + 10;
  }
  text_->setFrame(QRectF(textLeft, y, width - kPadding - textLeft, kTextHeight));
  y += kTextHeight + 6;
  link_->setFrame(QRectF(kPadding, y, inner, kLinkHeight));
  y += kLinkHeight + 6;
  cancel_->setFrame(QRectF(0, y, width / 2, kButtonHeight));
  send_->setFrame(QRectF(width / 2, y, width / 2, kButtonHeight));
  y += kButtonHeight;
  card_->setFrame(QRectF((area.width() - width) / 2, kCardTop, width, y));
}

void ShareSheet::send() {
  finish({Share::kSuccess, text_->text()});
}

void ShareSheet::cancel() {
  finish({Share::kCancelled, {}});
}

void ShareSheet::finish(ShareOutcome outcome) {
  endEditing(true);
  // Keeps the sheet alive while it leaves the window and answers.
  const auto self = shared_from_this();
  auto answer = std::move(answer_);
  answer_ = nullptr;
  removeFromSuperview();
  if (answer) answer(std::move(outcome));
}

}  // namespace svc
