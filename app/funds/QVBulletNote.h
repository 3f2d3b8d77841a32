#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "platform/graphics/attributed_string.h"
#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

// A bulleted note of the funds screens: a 5 × 5 grey dot ("#999999", corner radius 2.5) 21
// points from the view's left, centred 8 points below the note's top, and the note's runs
// (each text with its colour, all in one font) from 36 points in to the view's right, on any
// number of lines with line spacing 4.
class QVBulletNote : public ui::View {
 public:
  QVBulletNote(QStringList texts, std::vector<QColor> colours, double fontSize);

  // The height the note takes at `width`.
  double heightForWidth(double width) const;
  std::shared_ptr<ui::Label> textLabel() const { return text_; }
  // The runs joined.
  QString text() const;

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  gfx::AttributedString attributed() const;

  QStringList texts_;
  std::vector<QColor> colours_;
  double fontSize_;
  std::shared_ptr<ui::Label> text_;
  std::shared_ptr<ui::View> dot_;
};
