// Precompiled for every library and test program: the standard library, Qt and Boost headers
// the project includes most. Only outside headers belong here (a project header would rebuild
// everything whenever it changed). Each group is taken only when the target that builds the
// header can see it: the shared one (cmake/QvTargets.cmake) sees them all, a library without Qt
// builds its own from the rest.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if __has_include(<QString>)
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtGlobal>
#endif

#if __has_include(<QPainter>)
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#endif

#if __has_include(<boost/json/value.hpp>)
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#endif

#if __has_include(<boost/describe/class.hpp>)
#include <boost/describe/class.hpp>
#endif
