#pragma once

#include <QImage>
#include <QString>

namespace testsupport {

// Compares a drawing with its golden picture <goldenFolder>/<name>.png (goldenFolder from the
// source root): a channel may be off by a little, and a small share of pixels by more, as text
// and edges rasterise slightly differently across machines. QV_UPDATE_GOLDEN=1 writes the golden
// picture instead. Every run leaves the drawing in <build>/test-output/chart-golden for a person
// to look at.
void expectMatchesGolden(const QImage& actual, const QString& goldenFolder, const QString& name);

}  // namespace testsupport
