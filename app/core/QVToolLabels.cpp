/*
 * Prepares labels for a text and font and measures the room the text needs. The formatting
 * overloads configure the label they are given and return the measured size, leaving the frame to
 * the caller. The one-font variants all end in oneLineLabel, while the overload with a line count
 * builds styled text and measures that. The other functions make a label from its parts or measure
 * plain text with no label involved.
 */
#include <limits>

#include "app/core/NSStringExtension.h"
#include "app/core/QVTool.h"
#include "app/core/UILabelCreat.h"
#include "platform/graphics/attributed_string.h"
#include "platform/graphics/font.h"
#include "platform/graphics/text.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"

namespace {

// Line-fragment origin and font leading, with the last visible line truncated.
gfx::TextDrawingOptions measuring() {
  gfx::TextDrawingOptions options;
  options.truncatesLastVisibleLine = true;
  options.usesFontLeading = true;
  return options;
}

// The line break mode and the one-line limit go to the label only. The measurement takes just the
// text and font within the screen's width and 2000 points of height, so the label's current width
// has no influence on the result.
QSizeF oneLineLabel(ui::Label& label, const QString& content, const gfx::Font& font,
                    gfx::LineBreakMode lineBreakMode) {
  label.setFont(font);
  label.setText(content);
  label.setNumberOfLines(1);
  label.setLineBreakMode(lineBreakMode);
  const QSizeF limit(rt::Device::current().screenSize().width(), 2000);
  return gfx::textBoundingSize(content, gfx::textAttributes(font, QColor()), limit, measuring());
}

}  // namespace

QSizeF QVTool::formatFontSize(ui::Label& label, const QString& content, double fontSize) {
  return formatFontSize(label, content, fontSize, gfx::LineBreakMode::WordWrap);
}

QSizeF QVTool::formatFontSize(ui::Label& label, const QString& content, double fontSize,
                              gfx::LineBreakMode lineBreakMode) {
  return oneLineLabel(label, content, gfx::Font::system(fontSize), lineBreakMode);
}

QSizeF QVTool::formatBoldFontSize(ui::Label& label, const QString& content, double fontSize) {
  return oneLineLabel(label, content, gfx::Font::bold(fontSize), gfx::LineBreakMode::WordWrap);
}

// The line count is set on the label but not passed to the measurement, which only contentSize
// bounds.
QSizeF QVTool::formatFontSize(ui::Label& label, const QString& content, double fontSize,
                              QSizeF contentSize, int lines) {
  const gfx::Font font = gfx::Font::system(fontSize);
  label.setFont(font);
  label.setText(content);
  label.setNumberOfLines(lines);
  label.setLineBreakMode(gfx::LineBreakMode::WordWrap);
  // One styled text is both shown and measured, so its paragraph settings count in both. Its
  // colour is read from the label here, so give the label its colour before this call.
  const gfx::AttributedString text(
      content, gfx::textAttributes(font, label.textColor(), gfx::TextAlignment::Natural,
                                   gfx::LineBreakMode::WordWrap, 4));
  label.setAttributedText(text);
  return text.boundingSize(contentSize, measuring());
}

double QVTool::getContentHeightWithContent(const QString& content) {
  auto label = ui::View::create<ui::Label>();
  // On a 375-point screen the text wraps at 375 − 120 = 255 points; the height is left practically
  // unlimited, so the result grows with the text.
  const QSizeF limit(rt::Device::current().screenSize().width() - 120,
                     std::numeric_limits<double>::max());
  return formatFontSize(*label, content, 14.5, limit, 0).height();
}

namespace UILabelCreat {

std::shared_ptr<ui::Label> creat(const QString& text, const QColor& textColor,
                                 const gfx::Font& font) {
  auto label = ui::View::create<ui::Label>();
  label->setText(text);
  label->setTextColor(textColor);
  label->setFont(font);
  return label;
}

}  // namespace UILabelCreat

namespace NSStringExtension {

QSizeF sizeWithFont(const QString& text, const gfx::Font& font, QSizeF maxSize) {
  gfx::TextDrawingOptions options;
  // Unlike measuring(), font leading is left out, so a height from here can differ from a
  // formatFontSize height for the same text.
  options.usesFontLeading = false;
  return gfx::textBoundingSize(text, gfx::textAttributes(font, QColor()), maxSize, options);
}

QSizeF sizeWithText(const QString& text, const gfx::Font& font, QSizeF maxSize) {
  return sizeWithFont(text, font, maxSize);
}

}  // namespace NSStringExtension
