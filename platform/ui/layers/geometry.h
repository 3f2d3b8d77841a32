#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace ui {

// Points are QPointF, sizes QSizeF and rectangles QRectF, all in points. The helpers below give
// them the platform's semantics where Qt's differ (a rectangle contains its minimum edges but
// not its maximum ones; a null rectangle is the one with zero width or height).

bool rectContainsPoint(const QRectF& rect, const QPointF& point);
// True for a zero width or height (also negative), like the platform's empty-rectangle test.
bool rectIsEmpty(const QRectF& rect);
// The intersection, or a null rectangle when the two do not overlap (touching edges included).
QRectF rectIntersection(const QRectF& a, const QRectF& b);
QPointF rectCenter(const QRectF& rect);
// The rectangle with its edges moved inwards by the insets (negative insets grow it).
struct EdgeInsets;
QRectF insetRect(const QRectF& rect, const EdgeInsets& insets);

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;

  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// A 2D affine transform in the platform's layout: a point (x, y) maps to
// (a·x + c·y + tx, b·x + d·y + ty). Concatenation `t1.concat(t2)` applies t1 first, then t2.
struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static AffineTransform identity() { return {}; }
  static AffineTransform makeTranslation(double x, double y);
  static AffineTransform makeScale(double sx, double sy);
  static AffineTransform makeRotation(double radians);

  bool isIdentity() const;
  // This transform followed by a translation / scale / rotation applied first (the platform's
  // translate, scale and rotate operations prepend the new step).
  AffineTransform translated(double x, double y) const;
  AffineTransform scaled(double sx, double sy) const;
  AffineTransform rotated(double radians) const;
  // This transform, then `next`.
  AffineTransform concat(const AffineTransform& next) const;
  // The inverse; a singular transform (determinant 0 or not finite) inverts to itself.
  AffineTransform inverted() const;
  bool isInvertible() const;

  QPointF map(const QPointF& point) const;
  // The bounding box of the mapped rectangle.
  QRectF mapRect(const QRectF& rect) const;
  QTransform toQTransform() const;

  friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

// A 4×4 transform with row vectors, like the platform's 3D layer transform: a point
// (x, y, z, 1) is multiplied on the left, m34 holds the perspective term (−1 / eye distance),
// and `t1.concat(t2)` applies t1 first, then t2. Only points of the z = 0 plane are drawn, so a
// transform maps to a projective QTransform for drawing and hit testing.
struct Transform3D {
  double m11 = 1, m12 = 0, m13 = 0, m14 = 0;
  double m21 = 0, m22 = 1, m23 = 0, m24 = 0;
  double m31 = 0, m32 = 0, m33 = 1, m34 = 0;
  double m41 = 0, m42 = 0, m43 = 0, m44 = 1;

  static Transform3D identity() { return {}; }
  static Transform3D makeTranslation(double x, double y, double z);
  static Transform3D makeScale(double sx, double sy, double sz);
  // Rotation by `radians` about the axis (x, y, z); a zero axis gives the identity.
  static Transform3D makeRotation(double radians, double x, double y, double z);
  static Transform3D fromAffine(const AffineTransform& t);

  bool isIdentity() const;
  // Affine when it has no perspective and leaves z alone in the z = 0 plane.
  bool isAffine() const;
  AffineTransform toAffine() const;

  // The step applied first, then this transform (the platform's translate, scale and rotate).
  Transform3D translated(double x, double y, double z) const;
  Transform3D scaled(double sx, double sy, double sz) const;
  Transform3D rotated(double radians, double x, double y, double z) const;
  // This transform, then `next`.
  Transform3D concat(const Transform3D& next) const;
  // The inverse; a singular transform inverts to itself.
  Transform3D inverted() const;

  // The projection of the z = 0 plane: QTransform(m11, m12, m14, m21, m22, m24, m41, m42, m44).
  QTransform toQTransform() const;
  // Maps a point of the z = 0 plane with the perspective divide (w ≤ 0 maps to itself).
  QPointF map(const QPointF& point) const;

  friend bool operator==(const Transform3D&, const Transform3D&) = default;
};

// Inverts a QTransform; a singular one maps to itself instead of Qt's identity.
QTransform invertedOrSelf(const QTransform& t, bool* invertible = nullptr);

}  // namespace ui
