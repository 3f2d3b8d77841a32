/*
 * Does the arithmetic that moves a layer's properties, and turns a textual key path into reads and
 * writes on a LayerState. The first half blends, adds and subtracts LayerValues by the kind they
 * hold, taking 2D transforms apart and rebuilding them so that rotation is blended as an angle.
 * The second half parses a path into a property plus a part; writing a part copies the whole
 * property, changes the copy and stores it back. Nothing is kept between calls: the shared data is
 * a constant name table, which parse and keyPathName search in opposite directions.
 */
#include "platform/ui/layers/animation_values.h"

#include <cmath>
#include <numbers>

namespace ui {
namespace {

// Not clamped: t = 1.2 between 0 and 10 gives 12, which lets springs overshoot. Callers whose
// results have a fixed range must clamp them.
double mix(double a, double b, double t) {
  return a + (b - a) * t;
}

QColor mixColors(QColor from, QColor to, double t) {
  if (!from.isValid() && !to.isValid()) return to;
  // Borrowing the other colour's RGB makes the blend a pure fade. Starting from transparent black
  // instead would darken the colours half-way.
  if (!from.isValid()) {
    from = to;
    from.setAlphaF(0);
  }
  if (!to.isValid()) {
    to = from;
    to.setAlphaF(0);
  }
  const QColor a = from.toRgb();
  const QColor b = to.toRgb();
  auto channel = [t](float x, float y) {
    const double v = mix(x, y, t);
    // An overshooting t can push a channel past its range, so it is held within 0...1 before it
    // reaches setRgbF.
    return v < 0 ? 0.0 : (v > 1 ? 1.0 : v);
  };
  QColor result;
  result.setRgbF(static_cast<float>(channel(a.redF(), b.redF())),
                 static_cast<float>(channel(a.greenF(), b.greenF())),
                 static_cast<float>(channel(a.blueF(), b.blueF())),
                 static_cast<float>(channel(a.alphaF(), b.alphaF())));
  return result;
}

// A 2D transform as scale, shear, rotation and translation: the x axis maps to
// sx·(cos θ, sin θ), the y axis to k·(cos θ, sin θ) + sy·(−sin θ, cos θ).
struct AffineParts {
  double sx, sy, shear, angle, tx, ty;
};

// Taking the x axis direction as the rotation leaves the y axis to be split into a part along it
// (shear) and a part across it (sy). For a = 0, b = 2, c = -3, d = 0 this gives sx = 2, angle =
// π/2, sy = 3 and shear = 0. Since sx is a length, a mirrored matrix carries its flip as a
// negative sy.
std::optional<AffineParts> decompose(const AffineTransform& m) {
  const double sx = std::hypot(m.a, m.b);
  // An x axis of almost no length has no usable direction. The negated comparison also catches
  // NaN, and mixTransforms then mixes the elements instead.
  if (!(sx > 1e-12) || !std::isfinite(sx)) return std::nullopt;
  const double angle = std::atan2(m.b, m.a);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return AffineParts{sx, -m.c * s + m.d * c, m.c * c + m.d * s, angle, m.tx, m.ty};
}

// The inverse of decompose: the x axis is rebuilt from sx and the angle, the y axis from shear
// along that direction plus sy across it.
AffineTransform compose(const AffineParts& p) {
  const double c = std::cos(p.angle);
  const double s = std::sin(p.angle);
  AffineTransform m;
  m.a = p.sx * c;
  m.b = p.sx * s;
  m.c = p.shear * c - p.sy * s;
  m.d = p.shear * s + p.sy * c;
  m.tx = p.tx;
  m.ty = p.ty;
  return m;
}

Transform3D mixTransforms(const Transform3D& from, const Transform3D& to, double t) {
  if (from.isAffine() && to.isAffine()) {
    const auto a = decompose(from.toAffine());
    const auto b = decompose(to.toAffine());
    if (a && b) {
      // Turn the shorter way round.
      double turn = b->angle - a->angle;
      // Both angles come from atan2, so their difference stays within two full half-turns either
      // way and one correction is enough. From 170° to -170° the raw turn is -340°, which becomes
      // +20°.
      if (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
      if (turn < -std::numbers::pi) turn += 2 * std::numbers::pi;
      return Transform3D::fromAffine(
          compose({mix(a->sx, b->sx, t), mix(a->sy, b->sy, t), mix(a->shear, b->shear, t),
                   a->angle + turn * t, mix(a->tx, b->tx, t), mix(a->ty, b->ty, t)}));
    }
  }
  // Reached when either side is not affine, or when an affine side could not be decomposed, as
  // with a scale of 0.
  Transform3D m;
  m.m11 = mix(from.m11, to.m11, t), m.m12 = mix(from.m12, to.m12, t);
  m.m13 = mix(from.m13, to.m13, t), m.m14 = mix(from.m14, to.m14, t);
  m.m21 = mix(from.m21, to.m21, t), m.m22 = mix(from.m22, to.m22, t);
  m.m23 = mix(from.m23, to.m23, t), m.m24 = mix(from.m24, to.m24, t);
  m.m31 = mix(from.m31, to.m31, t), m.m32 = mix(from.m32, to.m32, t);
  m.m33 = mix(from.m33, to.m33, t), m.m34 = mix(from.m34, to.m34, t);
  m.m41 = mix(from.m41, to.m41, t), m.m42 = mix(from.m42, to.m42, t);
  m.m43 = mix(from.m43, to.m43, t), m.m44 = mix(from.m44, to.m44, t);
  return m;
}

QColor combineColors(const QColor& a, const QColor& b, double sign) {
  if (!a.isValid() || !b.isValid()) return a;
  const QColor x = a.toRgb();
  const QColor y = b.toRgb();
  auto channel = [sign](float p, float q) {
    const double v = p + sign * q;
    return static_cast<float>(v < 0 ? 0.0 : (v > 1 ? 1.0 : v));
  };
  QColor result;
  result.setRgbF(channel(x.redF(), y.redF()), channel(x.greenF(), y.greenF()),
                 channel(x.blueF(), y.blueF()), channel(x.alphaF(), y.alphaF()));
  return result;
}

// The sign is +1 for a sum and -1 for a difference. Checking the index first means the std::get
// calls on b cannot throw, because b then holds the same kind as a.
LayerValue combine(const LayerValue& a, const LayerValue& b, double sign) {
  if (a.index() != b.index()) return a;
  if (auto* x = std::get_if<double>(&a)) return *x + sign * std::get<double>(b);
  if (auto* p = std::get_if<QPointF>(&a)) return *p + sign * std::get<QPointF>(b);
  if (auto* s = std::get_if<QSizeF>(&a)) {
    const QSizeF& o = std::get<QSizeF>(b);
    return QSizeF(s->width() + sign * o.width(), s->height() + sign * o.height());
  }
  if (auto* r = std::get_if<QRectF>(&a)) {
    const QRectF& o = std::get<QRectF>(b);
    return QRectF(r->x() + sign * o.x(), r->y() + sign * o.y(), r->width() + sign * o.width(),
                  r->height() + sign * o.height());
  }
  if (auto* c = std::get_if<QColor>(&a)) return combineColors(*c, std::get<QColor>(b), sign);
  const Transform3D& m = std::get<Transform3D>(a);
  const Transform3D& n = std::get<Transform3D>(b);
  // Transforms have no element-wise sum here: adding appends n, and subtracting appends its
  // inverse. The order matters, since concatenation does not commute.
  return sign > 0 ? m.concat(n) : m.concat(n.inverted());
}

}  // namespace

LayerValue interpolate(const LayerValue& from, const LayerValue& to, double t) {
  // Kinds that differ cannot be blended, so the result jumps from one to the other at t = 0.5.
  // Past this check each std::get on `to` matches the kind found in `from`.
  if (from.index() != to.index()) return t < 0.5 ? from : to;
  if (auto* a = std::get_if<double>(&from)) return mix(*a, std::get<double>(to), t);
  if (auto* p = std::get_if<QPointF>(&from)) {
    const QPointF& q = std::get<QPointF>(to);
    return QPointF(mix(p->x(), q.x(), t), mix(p->y(), q.y(), t));
  }
  if (auto* s = std::get_if<QSizeF>(&from)) {
    const QSizeF& o = std::get<QSizeF>(to);
    return QSizeF(mix(s->width(), o.width(), t), mix(s->height(), o.height(), t));
  }
  if (auto* r = std::get_if<QRectF>(&from)) {
    const QRectF& o = std::get<QRectF>(to);
    return QRectF(mix(r->x(), o.x(), t), mix(r->y(), o.y(), t), mix(r->width(), o.width(), t),
                  mix(r->height(), o.height(), t));
  }
  if (auto* c = std::get_if<QColor>(&from)) return mixColors(*c, std::get<QColor>(to), t);
  return mixTransforms(std::get<Transform3D>(from), std::get<Transform3D>(to), t);
}

LayerValue addValues(const LayerValue& a, const LayerValue& b) {
  return combine(a, b, 1);
}
LayerValue subtractValues(const LayerValue& a, const LayerValue& b) {
  return combine(a, b, -1);
}

// --- Key paths

namespace {

struct TransformParts {
  double sx, sy, sz, angle;
};

// Each scale is the length of one row of the upper 3×3 block, so it is never negative. The angle
// is the direction of the x row in the xy plane, in radians.
TransformParts transformParts(const Transform3D& m) {
  return {std::sqrt(m.m11 * m.m11 + m.m12 * m.m12 + m.m13 * m.m13),
          std::sqrt(m.m21 * m.m21 + m.m22 * m.m22 + m.m23 * m.m23),
          std::sqrt(m.m31 * m.m31 + m.m32 * m.m32 + m.m33 * m.m33), std::atan2(m.m12, m.m11)};
}

// Scale, then rotation about z, then the transform's own translation; perspective is kept.
void setTransformParts(Transform3D& m, const TransformParts& p) {
  const double c = std::cos(p.angle);
  const double s = std::sin(p.angle);
  // Only the upper 3×3 block is assigned, so shear and any tilt about x or y are dropped. With sx
  // = 3, sy = 1 and an angle of 90°, the x row becomes (0, 3, 0) and the y row (-1, 0, 0).
  m.m11 = p.sx * c, m.m12 = p.sx * s, m.m13 = 0;
  m.m21 = -p.sy * s, m.m22 = p.sy * c, m.m23 = 0;
  m.m31 = 0, m.m32 = 0, m.m33 = p.sz;
}

struct NamedProperty {
  const char* name;
  LayerProperty property;
};

// A property needs a row here to be reachable through a key path; without one parse rejects its
// name and keyPathName returns an empty string.
constexpr NamedProperty kProperties[] = {
    {"position", LayerProperty::Position},
    {"bounds", LayerProperty::Bounds},
    {"anchorPoint", LayerProperty::AnchorPoint},
    {"zPosition", LayerProperty::ZPosition},
    {"transform", LayerProperty::Transform},
    {"opacity", LayerProperty::Opacity},
    {"backgroundColor", LayerProperty::BackgroundColor},
    {"cornerRadius", LayerProperty::CornerRadius},
    {"borderWidth", LayerProperty::BorderWidth},
    {"borderColor", LayerProperty::BorderColor},
    {"shadowColor", LayerProperty::ShadowColor},
    {"shadowOpacity", LayerProperty::ShadowOpacity},
    {"shadowOffset", LayerProperty::ShadowOffset},
    {"shadowRadius", LayerProperty::ShadowRadius},
    {"strokeStart", LayerProperty::StrokeStart},
    {"strokeEnd", LayerProperty::StrokeEnd},
    {"lineWidth", LayerProperty::LineWidth},
    {"fillColor", LayerProperty::FillColor},
    {"strokeColor", LayerProperty::StrokeColor},
    {"lineDashPhase", LayerProperty::LineDashPhase},
};

}  // namespace

QString keyPathName(LayerProperty property) {
  for (const auto& named : kProperties) {
    if (named.property == property) return QLatin1String(named.name);
  }
  return {};
}

std::optional<KeyPath> KeyPath::parse(const QString& path) {
  // Only the first dot separates property from part, so "bounds.size.width" gives "bounds" and
  // "size.width", and the part tables hold names with dots of their own.
  const int dot = path.indexOf(QLatin1Char('.'));
  const QString head = dot < 0 ? path : path.left(dot);
  const QString rest = dot < 0 ? QString() : path.mid(dot + 1);
  std::optional<LayerProperty> property;
  for (const auto& named : kProperties) {
    if (head == QLatin1String(named.name)) property = named.property;
  }
  if (!property) return std::nullopt;
  // A path ending in its dot, such as "position.", also lands here and names the whole property.
  if (rest.isEmpty()) return KeyPath(*property, Part::Whole);

  struct NamedPart {
    const char* name;
    Part part;
  };
  static constexpr NamedPart pointParts[] = {{"x", Part::X}, {"y", Part::Y}};
  static constexpr NamedPart sizeParts[] = {{"width", Part::Width}, {"height", Part::Height}};
  static constexpr NamedPart boundsParts[] = {
      {"origin", Part::Origin},        {"size", Part::Size},
      {"origin.x", Part::OriginX},     {"origin.y", Part::OriginY},
      {"size.width", Part::SizeWidth}, {"size.height", Part::SizeHeight},
  };
  // "rotation" and "rotation.z" map to one part, so the two spellings parse to equal KeyPaths.
  static constexpr NamedPart transformPartNames[] = {
      {"translation", Part::Translation},
      {"translation.x", Part::TranslationX},
      {"translation.y", Part::TranslationY},
      {"translation.z", Part::TranslationZ},
      {"scale", Part::Scale},
      {"scale.x", Part::ScaleX},
      {"scale.y", Part::ScaleY},
      {"scale.z", Part::ScaleZ},
      {"rotation", Part::RotationZ},
      {"rotation.z", Part::RotationZ},
  };
  auto find = [&rest, &property](const auto& table) -> std::optional<KeyPath> {
    for (const auto& named : table) {
      if (rest == QLatin1String(named.name)) return KeyPath(*property, named.part);
    }
    return std::nullopt;
  };
  // The property picks the table, which keeps part and value kind matched. The default branches in
  // read and write depend on this pairing. Scalars and colours have no parts, so "opacity.x" fails
  // to parse.
  switch (*property) {
    case LayerProperty::Position:
    case LayerProperty::AnchorPoint:
      return find(pointParts);
    case LayerProperty::ShadowOffset:
      return find(sizeParts);
    case LayerProperty::Bounds:
      return find(boundsParts);
    case LayerProperty::Transform:
      return find(transformPartNames);
    default:
      return std::nullopt;
  }
}

LayerValue KeyPath::read(const LayerState& state) const {
  const LayerValue whole = state.value(property_);
  if (part_ == Part::Whole) return whole;
  if (auto* p = std::get_if<QPointF>(&whole)) return part_ == Part::X ? p->x() : p->y();
  if (auto* s = std::get_if<QSizeF>(&whole)) {
    return part_ == Part::Width ? s->width() : s->height();
  }
  if (auto* r = std::get_if<QRectF>(&whole)) {
    switch (part_) {
      case Part::Origin:
        return r->topLeft();
      case Part::Size:
        return r->size();
      case Part::OriginX:
        return r->x();
      case Part::OriginY:
        return r->y();
      case Part::SizeWidth:
        return r->width();
      default:
        return r->height();
    }
  }
  // Parse gives parts only to points, sizes, rectangles and the transform, so whatever gets this
  // far is a transform part.
  const Transform3D& m = state.transform;
  const TransformParts parts = transformParts(m);
  switch (part_) {
    case Part::Translation:
      // The translation pair travels as a QSizeF, not a QPointF. An animation of
      // "transform.translation" must therefore supply sizes, or write will ignore them.
      return QSizeF(m.m41, m.m42);
    case Part::TranslationX:
      return m.m41;
    case Part::TranslationY:
      return m.m42;
    case Part::TranslationZ:
      return m.m43;
    case Part::Scale:
      // A uniform scale is reported as the mean of x and y, leaving z out: scales of 2 and 4 read
      // as 3. Writing the same part sets all three axes.
      return (parts.sx + parts.sy) / 2;
    case Part::ScaleX:
      return parts.sx;
    case Part::ScaleY:
      return parts.sy;
    case Part::ScaleZ:
      return parts.sz;
    default:
      return parts.angle;
  }
}

void KeyPath::write(LayerState& state, const LayerValue& value) const {
  if (part_ == Part::Whole) {
    // The kind must match what the property already holds, so that a mistyped value cannot change
    // the type stored in the state.
    if (value.index() == state.value(property_).index()) state.setValue(property_, value);
    return;
  }
  // All edits below go to this copy. An early return on a wrong kind therefore leaves the state
  // untouched, and only the setValue at the end publishes the change.
  LayerValue whole = state.value(property_);
  if (auto* p = std::get_if<QPointF>(&whole)) {
    const double* v = std::get_if<double>(&value);
    if (!v) return;
    (part_ == Part::X ? p->rx() : p->ry()) = *v;
  } else if (auto* s = std::get_if<QSizeF>(&whole)) {
    const double* v = std::get_if<double>(&value);
    if (!v) return;
    (part_ == Part::Width ? s->rwidth() : s->rheight()) = *v;
  } else if (auto* r = std::get_if<QRectF>(&whole)) {
    if (part_ == Part::Origin) {
      const QPointF* origin = std::get_if<QPointF>(&value);
      if (!origin) return;
      r->moveTopLeft(*origin);
    } else if (part_ == Part::Size) {
      const QSizeF* size = std::get_if<QSizeF>(&value);
      if (!size) return;
      r->setSize(*size);
    } else {
      const double* v = std::get_if<double>(&value);
      if (!v) return;
      switch (part_) {
        case Part::OriginX:
          // The move calls shift the rectangle and keep its size, while setWidth and setHeight
          // keep its origin. The parts of the bounds can thus be animated independently.
          r->moveLeft(*v);
          break;
        case Part::OriginY:
          r->moveTop(*v);
          break;
        case Part::SizeWidth:
          r->setWidth(*v);
          break;
        default:
          r->setHeight(*v);
          break;
      }
    }
  } else if (auto* m = std::get_if<Transform3D>(&whole)) {
    if (part_ == Part::Translation) {
      const QSizeF* size = std::get_if<QSizeF>(&value);
      if (!size) return;
      m->m41 = size->width();
      m->m42 = size->height();
    } else {
      const double* v = std::get_if<double>(&value);
      if (!v) return;
      TransformParts parts = transformParts(*m);
      switch (part_) {
        case Part::TranslationX:
          m->m41 = *v;
          break;
        case Part::TranslationY:
          m->m42 = *v;
          break;
        case Part::TranslationZ:
          m->m43 = *v;
          break;
        case Part::Scale:
          parts.sx = parts.sy = parts.sz = *v;
          break;
        case Part::ScaleX:
          parts.sx = *v;
          break;
        case Part::ScaleY:
          parts.sy = *v;
          break;
        case Part::ScaleZ:
          parts.sz = *v;
          break;
        default:
          parts.angle = *v;
          break;
      }
      // Translation was written straight into the matrix. Rebuilding the rest from its parts would
      // needlessly strip shear and tilt from a layer that is only being moved.
      if (part_ != Part::TranslationX && part_ != Part::TranslationY &&
          part_ != Part::TranslationZ) {
        setTransformParts(*m, parts);
      }
    }
  }
  state.setValue(property_, whole);
}

}  // namespace ui
