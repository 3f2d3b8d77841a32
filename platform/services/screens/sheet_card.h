#pragma once

#include <QRectF>
#include <QString>
#include <memory>

class QColor;

namespace ui {
class Button;
class Label;
class View;
class Window;
}  // namespace ui

namespace svc {

// The card the local services' asking sheets show over the key window: the sheet dims what lies
// below, the white rounded card carries a bold title at its top and two buttons side by side at
// its foot; what lies between is the sheet's own.
class SheetCard {
 public:
  // The window a sheet asks in: the key window, its editing ended. Without one, `who` and the
  // reason are logged and nothing is returned.
  static std::shared_ptr<ui::Window> windowToAskIn(const QString& who);

  SheetCard() = default;
  // Dims `sheet` and adds the card to it, with its title and its two buttons (left, right).
  SheetCard(ui::View& sheet, const QString& title, const QString& leftTitle,
            const QColor& leftColor, const QString& rightTitle, const QColor& rightColor);

  const std::shared_ptr<ui::View>& card() const { return card_; }
  const std::shared_ptr<ui::Label>& title() const { return title_; }
  const std::shared_ptr<ui::Button>& leftButton() const { return left_; }
  const std::shared_ptr<ui::Button>& rightButton() const { return right_; }

  static constexpr double kPadding = 15;

  // The card's width in `area`, at most `widest`; lays out the title and answers the height
  // below it, where the sheet's own content starts.
  double layoutTop(const QRectF& area, double widest);
  double width() const { return width_; }
  // Lays out the buttons at `y` and the card around everything, centred in `area`.
  void layoutFoot(const QRectF& area, double y);

 private:
  std::shared_ptr<ui::View> card_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::Button> left_;
  std::shared_ptr<ui::Button> right_;
  double width_ = 0;
};

}  // namespace svc
