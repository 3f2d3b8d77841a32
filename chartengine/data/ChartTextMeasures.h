#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

namespace chartengine {

// The sizes of texts as ChartUtils measures them, kept on the main thread for the texts measured
// most recently: an axis measures the same few labels every frame, and Qt lays a text out anew
// for every measurement. `flags` are Qt's text flags, -1 for the width of one line (no box).
// Elsewhere `measure` is called every time.
namespace ChartTextMeasures {

using Measure = QSizeF (*)(const QString& text, const QFont& font, QSizeF limit, int flags);

QSizeF sizeOf(const QString& text, const QFont& font, QSizeF limit, int flags, Measure measure);

}  // namespace ChartTextMeasures
}  // namespace chartengine
