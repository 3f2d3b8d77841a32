/*
 * Rectangle arithmetic plus two kinds of transform, a 2D affine one and a 4×4 one, which convert
 * to QTransform for Qt. Both treat points as row vectors, so in a.concat(b) the left operand acts
 * first; translated, scaled and rotated rely on this and put the new step in front. The functions
 * return new values and leave their operands alone. Where no usable inverse exists, the inversions
 * hand back their input, so a caller that must tell the difference asks
 * AffineTransform::isInvertible or passes the flag of invertedOrSelf.
 */
#include "platform/ui/layers/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ui {

bool rectContainsPoint(const QRectF& rect, const QPointF& point) {
  // Normalizing lets a rectangle of negative size count as the area it covers: x 10 with width -10
  // spans 0 to 10.
  const QRectF r = rect.normalized();
  return point.x() >= r.left() && point.x() < r.right() && point.y() >= r.top() &&
         point.y() < r.bottom();
}

bool rectIsEmpty(const QRectF& rect) {
  return !(rect.width() != 0 && rect.height() != 0);
}

QRectF rectIntersection(const QRectF& a, const QRectF& b) {
  const QRectF na = a.normalized();
  const QRectF nb = b.normalized();
  const double left = std::max(na.left(), nb.left());
  const double top = std::max(na.top(), nb.top());
  const double right = std::min(na.right(), nb.right());
  const double bottom = std::min(na.bottom(), nb.bottom());
  // For (0, 0, 10, 10) and (6, 4, 10, 10) the edges come out as 6, 4, 10 and 10, which gives (6,
  // 4, 4, 6).
  if (right <= left || bottom <= top) return {};
  return QRectF(left, top, right - left, bottom - top);
}

QPointF rectCenter(const QRectF& rect) {
  return {rect.x() + rect.width() / 2, rect.y() + rect.height() / 2};
}

// The size is not clamped: a width of 10 with left and right insets of 6 becomes -2.
QRectF insetRect(const QRectF& rect, const EdgeInsets& insets) {
  return QRectF(rect.x() + insets.left, rect.y() + insets.top,
                rect.width() - insets.left - insets.right,
                rect.height() - insets.top - insets.bottom);
}

// --- AffineTransform

AffineTransform AffineTransform::makeTranslation(double x, double y) {
  return {1, 0, 0, 1, x, y};
}

AffineTransform AffineTransform::makeScale(double sx, double sy) {
  return {sx, 0, 0, sy, 0, 0};
}

AffineTransform AffineTransform::makeRotation(double radians) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}

// The comparison is exact, so a rotation by a full turn, whose computed sine is tiny but not zero,
// is not the identity.
bool AffineTransform::isIdentity() const {
  return *this == AffineTransform{};
}

// Translating by (10, 0) on top of a scale by 2 sends (1, 0) to (11, 0) and then to (22, 0),
// because the translation acts before the scale.
AffineTransform AffineTransform::translated(double x, double y) const {
  return makeTranslation(x, y).concat(*this);
}

AffineTransform AffineTransform::scaled(double sx, double sy) const {
  return makeScale(sx, sy).concat(*this);
}

AffineTransform AffineTransform::rotated(double radians) const {
  return makeRotation(radians).concat(*this);
}

AffineTransform AffineTransform::concat(const AffineTransform& n) const {
  return {a * n.a + b * n.c, a * n.b + b * n.d,          c * n.a + d * n.c,
          c * n.b + d * n.d, tx * n.a + ty * n.c + n.tx, tx * n.b + ty * n.d + n.ty};
}

// Testing 1 / det as well rejects a determinant such as 1e-310, which is not zero but whose
// reciprocal overflows to infinity.
bool AffineTransform::isInvertible() const {
  const double det = a * d - b * c;
  return det != 0 && std::isfinite(det) && std::isfinite(1 / det);
}

AffineTransform AffineTransform::inverted() const {
  if (!isInvertible()) return *this;
  const double det = a * d - b * c;
  const double ia = d / det;
  const double ib = -b / det;
  const double ic = -c / det;
  const double id = a / det;
  // The offset is undone through the inverted linear part: scale 2 with tx 10 inverts to scale 0.5
  // with tx -5, so 1 maps to 12 and 12 back to 1.
  return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

QPointF AffineTransform::map(const QPointF& p) const {
  return {a * p.x() + c * p.y() + tx, b * p.x() + d * p.y() + ty};
}

QRectF AffineTransform::mapRect(const QRectF& rect) const {
  return toQTransform().mapRect(rect);
}

QTransform AffineTransform::toQTransform() const {
  return QTransform(a, b, c, d, tx, ty);
}

// --- Transform3D

namespace {

using Matrix = std::array<double, 16>;

Matrix toArray(const Transform3D& t) {
  return {t.m11, t.m12, t.m13, t.m14, t.m21, t.m22, t.m23, t.m24,
          t.m31, t.m32, t.m33, t.m34, t.m41, t.m42, t.m43, t.m44};
}

Transform3D fromArray(const Matrix& m) {
  return {m[0], m[1], m[2],  m[3],  m[4],  m[5],  m[6],  m[7],
          m[8], m[9], m[10], m[11], m[12], m[13], m[14], m[15]};
}

// Gauss-Jordan elimination with partial pivoting; false when singular.
bool invert(const Matrix& in, Matrix& out) {
  // Each row holds the input on the left and the identity on the right; reducing the left half to
  // the identity turns the right half into the inverse.
  std::array<std::array<double, 8>, 4> w{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c)
      w[r][c] = in[r * 4 + c];
    w[r][4 + r] = 1;
  }
  for (int col = 0; col < 4; ++col) {
    // Taking the largest remaining entry as pivot limits rounding error and steps past a zero on
    // the diagonal.
    int pivot = col;
    for (int r = col + 1; r < 4; ++r) {
      if (std::abs(w[r][col]) > std::abs(w[pivot][col])) pivot = r;
    }
    if (w[pivot][col] == 0 || !std::isfinite(w[pivot][col])) return false;
    std::swap(w[pivot], w[col]);
    // Copied because the loop overwrites this very entry; dividing by it in place would leave the
    // later columns divided by 1.
    const double p = w[col][col];
    for (double& v : w[col])
      v /= p;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      const double f = w[r][col];
      if (f == 0) continue;
      for (int c = 0; c < 8; ++c)
        w[r][c] -= f * w[col][c];
    }
  }
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      out[r * 4 + c] = w[r][4 + c];
      // On failure `out` may be partly filled, so callers must drop it, as Transform3D::inverted
      // does.
      if (!std::isfinite(out[r * 4 + c])) return false;
    }
  }
  return true;
}

}  // namespace

Transform3D Transform3D::makeTranslation(double x, double y, double z) {
  Transform3D t;
  t.m41 = x;
  t.m42 = y;
  t.m43 = z;
  return t;
}

Transform3D Transform3D::makeScale(double sx, double sy, double sz) {
  Transform3D t;
  t.m11 = sx;
  t.m22 = sy;
  t.m33 = sz;
  return t;
}

Transform3D Transform3D::makeRotation(double radians, double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length == 0 || !std::isfinite(length)) return {};
  x /= length;
  y /= length;
  z /= length;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  // This is the axis-angle formula laid out for row vectors. About (0, 0, 1) it leaves m11 = c,
  // m12 = s, m21 = -s and m22 = c, the same as AffineTransform::makeRotation.
  const double k = 1 - c;
  Transform3D t;
  t.m11 = x * x * k + c;
  t.m12 = x * y * k + z * s;
  t.m13 = x * z * k - y * s;
  t.m21 = y * x * k - z * s;
  t.m22 = y * y * k + c;
  t.m23 = y * z * k + x * s;
  t.m31 = z * x * k + y * s;
  t.m32 = z * y * k - x * s;
  t.m33 = z * z * k + c;
  return t;
}

Transform3D Transform3D::fromAffine(const AffineTransform& a) {
  Transform3D t;
  t.m11 = a.a;
  t.m12 = a.b;
  t.m21 = a.c;
  t.m22 = a.d;
  t.m41 = a.tx;
  t.m42 = a.ty;
  return t;
}

bool Transform3D::isIdentity() const {
  return *this == Transform3D{};
}

bool Transform3D::isAffine() const {
  return m13 == 0 && m14 == 0 && m23 == 0 && m24 == 0 && m31 == 0 && m32 == 0 && m33 == 1 &&
         m34 == 0 && m43 == 0 && m44 == 1;
}

// Copies six elements and drops the rest, so the result equals this transform only when isAffine
// holds.
AffineTransform Transform3D::toAffine() const {
  return {m11, m12, m21, m22, m41, m42};
}

Transform3D Transform3D::translated(double x, double y, double z) const {
  return makeTranslation(x, y, z).concat(*this);
}

Transform3D Transform3D::scaled(double sx, double sy, double sz) const {
  return makeScale(sx, sy, sz).concat(*this);
}

Transform3D Transform3D::rotated(double radians, double x, double y, double z) const {
  return makeRotation(radians, x, y, z).concat(*this);
}

Transform3D Transform3D::concat(const Transform3D& next) const {
  const Matrix a = toArray(*this);
  const Matrix b = toArray(next);
  Matrix r{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k)
        sum += a[i * 4 + k] * b[k * 4 + j];
      r[i * 4 + j] = sum;
    }
  }
  return fromArray(r);
}

Transform3D Transform3D::inverted() const {
  Matrix out{};
  if (!invert(toArray(*this), out)) return *this;
  return fromArray(out);
}

QTransform Transform3D::toQTransform() const {
  // The third row and column fall out because the input z is 0 and the resulting z is not needed.
  return QTransform(m11, m12, m14, m21, m22, m24, m41, m42, m44);
}

QPointF Transform3D::map(const QPointF& p) const {
  const double x = m11 * p.x() + m21 * p.y() + m41;
  const double y = m12 * p.x() + m22 * p.y() + m42;
  const double w = m14 * p.x() + m24 * p.y() + m44;
  // Written as a negation so that a NaN w is caught too. With m14 = 0.01 and the rest identity, x
  // = 100 has w = 2 and lands at 50.
  if (!(w > 0)) return p;
  return {x / w, y / w};
}

QTransform invertedOrSelf(const QTransform& t, bool* invertible) {
  bool ok = false;
  const QTransform inverse = t.inverted(&ok);
  if (ok) {
    const double values[] = {inverse.m11(), inverse.m12(), inverse.m13(),
                             inverse.m21(), inverse.m22(), inverse.m23(),
                             inverse.m31(), inverse.m32(), inverse.m33()};
    // A tiny determinant can still give elements that overflow, and such an inverse is treated as
    // none.
    ok = std::all_of(std::begin(values), std::end(values),
                     [](double v) { return std::isfinite(v); });
  }
  if (invertible) *invertible = ok;
  return ok ? inverse : t;
}

}  // namespace ui
