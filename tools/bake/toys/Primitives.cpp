/*
 * Builds toy parts as triangle surfaces. Each maker turns its triangle budget into a grid of rows
 * and columns, appends the vertices row by row and joins neighbouring rows with quads. Vertices
 * are repeated where two normals or texture coordinates meet at one place, as at creases and flat
 * ends. The lathe and the extrusion first refine their outline, by SmoothCurve or by straight
 * subdivision, and the extrusion closes its faces by clipping ears. Budgets are aims, not limits,
 * as counts are rounded and have minimums.
 */
#include "bake/toys/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
/// Below this exponent a superellipsoid is boxy, and its grid gathers towards the rounded edges.
constexpr float kBoxyExponent = 0.5f;
constexpr float kTiny = 1e-12f;

// A negative number to a fractional power is NaN, so the power is taken of the size and the sign
// put back.
float SignedPow(float value, float power) {
    return std::copysign(std::pow(std::abs(value), power), value);
}

/// Spreads grid steps over a cube face: evenly by angle for round shapes, denser at the edges for boxy ones.
float Warp(float a, float exponent) {
    // Both curves keep -1, 0 and 1 in place, so a face still reaches its edges. Between them, 0.5
    // becomes 0.707 by the sine and 0.414 by the tangent.
    return exponent < kBoxyExponent ? std::sin(a * kPi / 2) : std::tan(a * kPi / 4);
}

// `e.x` shapes the profile along y and `e.y` the section across it; both are divisors, so neither
// may be 0. As Implicit grows by a fixed power of distance, Project needs no search: with both
// exponents 1, direction (1, 1, 0) gives 2, and the factor 2^-0.5 = 0.707 puts it on the unit
// sphere.
struct Superellipsoid {
    glm::vec3 radii;
    glm::vec2 e;

    /// The implicit function at a point scaled into the unit shape; it is homogeneous of degree 2 / e1.
    float Implicit(glm::vec3 q) const {
        const float across = std::pow(std::abs(q.x), 2 / e.y) + std::pow(std::abs(q.z), 2 / e.y);
        return std::pow(across, e.y / e.x) + std::pow(std::abs(q.y), 2 / e.x);
    }
    /// Where a direction from the centre meets the shape, taken in the unit shape so that the grid's cells keep
    /// their share of each face however flat the shape is.
    glm::vec3 Project(glm::vec3 direction) const { return radii * direction * std::pow(Implicit(direction), -e.x / 2); }
    // The gradient of Implicit at a point on the real shape, less the common factor 2 / e1, which
    // normalising would cancel anyway.
    glm::vec3 Normal(glm::vec3 p) const {
        const glm::vec3 q = p / radii;
        const float across = std::pow(std::abs(q.x), 2 / e.y) + std::pow(std::abs(q.z), 2 / e.y);
        glm::vec3 gradient(0, SignedPow(q.y, 2 / e.x - 1) / radii.y, 0);
        // At the poles `across` is 0, and a negative power of it would be infinite. Leaving x and
        // z at 0 makes the normal point along y.
        if (across > kTiny) {
            const float factor = std::pow(across, e.y / e.x - 1);
            gradient.x = factor * SignedPow(q.x, 2 / e.y - 1) / radii.x;
            gradient.z = factor * SignedPow(q.z, 2 / e.y - 1) / radii.z;
        }
        const float length = glm::length(gradient);
        // With an exponent above 2, a coordinate of 0 is raised to a negative power and the
        // gradient is not finite; the plain ellipsoid's normal stands in.
        if (!std::isfinite(length) || length < kTiny) return glm::normalize(p / (radii * radii));
        return gradient / length;
    }
};

}  // namespace

Surface MakeSuperellipsoid(glm::vec3 radii, glm::vec2 exponents, int triangles) {
    constexpr int kFaces = 6;
    constexpr int kTrianglesPerCell = 2;
    // Six faces of n by n cells with two triangles each make 12 * n * n, so a budget of 300 gives
    // n = 5.
    const int n = std::max(1, static_cast<int>(std::lround(std::sqrt(triangles / float(kFaces * kTrianglesPerCell)))));
    const Superellipsoid shape{radii, exponents};
    Surface surface;
    for (int face = 0; face < kFaces; ++face) {
        const int axis = face / 2;
        const float side = face % 2 == 0 ? 1.0f : -1.0f;
        const int uAxis = (axis + 1) % 3;
        const int vAxis = (axis + 2) % 3;
        const std::uint32_t first = static_cast<std::uint32_t>(surface.positions.size());
        for (int j = 0; j <= n; ++j) {
            for (int i = 0; i <= n; ++i) {
                glm::vec3 direction(0);
                // This part is 1 or -1, so the direction is never zero and Project has no zero to
                // raise to a negative power.
                direction[axis] = side;
                // The y axis follows the profile exponent, x and z the section's.
                direction[uAxis] = Warp(2.0f * i / n - 1, uAxis == 1 ? exponents.x : exponents.y);
                // Choosing the exponent by axis and not by face gives two faces the same steps
                // along the edge they share, so no gap opens there.
                direction[vAxis] = Warp(2.0f * j / n - 1, vAxis == 1 ? exponents.x : exponents.y);
                const glm::vec3 p = shape.Project(direction);
                surface.Add(p, shape.Normal(p), {float(i) / n, float(j) / n});
            }
        }
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                const std::uint32_t a = first + j * (n + 1) + i;
                surface.Quad(a, a + 1, a + n + 2, a + n + 1);
            }
        }
    }
    return surface;
}

Surface MakeRing(float major, float minor, float arcDegrees, int triangles) {
    constexpr int kLeastAround = 6;
    constexpr int kMostAround = 24;
    const float arc = glm::radians(arcDegrees);
    const bool closed = arcDegrees >= 360.0f;
    // Makes the cells about square, with 2 * m * n triangles in all. A full ring of radii 1 and
    // 0.25 with a budget of 400 gives m = 7 and n = 28, where a step is about 0.224 both round the
    // tube and along the ring.
    const int m = std::clamp(int(std::lround(std::sqrt(triangles / 2.0f * minor / major * kPi / (arc / 2)))),
                             kLeastAround, kMostAround);
    const int n = std::max(kLeastAround, triangles / (2 * m));
    Surface surface;
    for (int i = 0; i <= n; ++i) {
        const float u = arc * i / n;
        for (int j = 0; j <= m; ++j) {
            const float v = 2 * kPi * j / m;
            const glm::vec3 normal(std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
            const glm::vec3 centre(major * std::cos(u), 0, major * std::sin(u));
            surface.Add(centre + minor * normal, normal, {float(i) / n, float(j) / m});
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) {
            const std::uint32_t a = i * (m + 1) + j;
            surface.Quad(a, a + m + 1, a + m + 2, a + 1);
        }
    }
    if (closed) return surface;
    // Flat ends, facing along the arc.
    for (const float u : {0.0f, arc}) {
        const glm::vec3 tangent(-std::sin(u), 0, std::cos(u));
        // The tangent points towards growing u, so the starting end has to face against it.
        const glm::vec3 normal = u == 0 ? -tangent : tangent;
        const glm::vec3 centre(major * std::cos(u), 0, major * std::sin(u));
        const glm::vec3 out(std::cos(u), 0, std::sin(u));
        const std::uint32_t hub = surface.Add(centre, normal, {0.5f, 0.5f});
        for (int j = 0; j <= m; ++j) {
            const float v = 2 * kPi * j / m;
            surface.Add(centre + minor * (std::cos(v) * out + glm::vec3(0, std::sin(v), 0)), normal, {0.5f, 0.5f});
        }
        for (int j = 0; j < m; ++j) surface.Triangle(hub, hub + 1 + j, hub + 2 + j);
    }
    return surface;
}

// Each span starts exactly on its own point and leaves its end to the next span, so only an open
// curve adds the last point. Four points at 3 a span give 10 when open and 12 when closed.
// Neighbours beyond an open end repeat the end point; a closed curve wraps round. An open curve
// needs at least one point.
std::vector<glm::vec2> SmoothCurve(const std::vector<glm::vec2>& points, int perSpan, bool closed) {
    const int count = static_cast<int>(points.size());
    const auto at = [&](int i) {
        if (closed) return points[(i % count + count) % count];
        return points[std::clamp(i, 0, count - 1)];
    };
    std::vector<glm::vec2> curve;
    const int spans = closed ? count : count - 1;
    for (int i = 0; i < spans; ++i) {
        const glm::vec2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        for (int k = 0; k < perSpan; ++k) {
            const float t = float(k) / perSpan;
            const float t2 = t * t, t3 = t2 * t;
            curve.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                    (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    if (!closed) curve.push_back(points.back());
    return curve;
}

namespace {

/// The points of a polyline with `perEdge - 1` more evenly along each edge.
std::vector<glm::vec2> Subdivided(const std::vector<glm::vec2>& points, int perEdge, bool closed) {
    std::vector<glm::vec2> out;
    // Gives as many points as SmoothCurve would, so callers can use either. An open polyline must
    // not be empty, or size() - 1 wraps round.
    const std::size_t edges = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
        for (int k = 0; k < perEdge; ++k) out.push_back(glm::mix(a, b, float(k) / float(perEdge)));
    }
    if (!closed) out.push_back(points.back());
    return out;
}

float PolylineLength(const std::vector<glm::vec2>& points) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
}

/// One smooth stretch of a lathe profile, revolved.
void RevolveSpan(const std::vector<glm::vec2>& span, int around, Surface& surface) {
    const std::uint32_t first = static_cast<std::uint32_t>(surface.positions.size());
    const int rows = static_cast<int>(span.size());
    for (int i = 0; i < rows; ++i) {
        // The slope comes from the rows on both sides, or from one side at the ends, which is why
        // a crease has to end a span. Turning it to (y, -x) points outwards only for a profile
        // that runs upwards: (0, 1) becomes (1, 0). The two rows must differ, as a zero vector has
        // no direction.
        const glm::vec2 tangent = span[std::min(i + 1, rows - 1)] - span[std::max(i - 1, 0)];
        const glm::vec2 normal = glm::normalize(glm::vec2(tangent.y, -tangent.x));
        for (int j = 0; j <= around; ++j) {
            const float phi = 2 * kPi * j / around;
            const glm::vec3 direction(std::cos(phi), 0, std::sin(phi));
            surface.Add(direction * span[i].x + glm::vec3(0, span[i].y, 0),
                        direction * normal.x + glm::vec3(0, normal.y, 0),
                        {float(j) / around, float(i) / float(rows - 1)});
        }
    }
    for (int i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j < around; ++j) {
            const std::uint32_t a = first + i * (around + 1) + j;
            surface.Quad(a, a + 1, a + around + 2, a + around + 1);
        }
    }
}

void Cap(glm::vec2 rim, float normalY, int around, Surface& surface) {
    constexpr float kOnAxis = 1e-4f;
    // A profile that ends on the axis has closed itself, and a disc there would have no area.
    if (rim.x < kOnAxis) return;
    const glm::vec3 normal(0, normalY, 0);
    const std::uint32_t hub = surface.Add({0, rim.y, 0}, normal, {0.5f, 0.5f});
    for (int j = 0; j <= around; ++j) {
        const float phi = 2 * kPi * j / around;
        surface.Add({rim.x * std::cos(phi), rim.y, rim.x * std::sin(phi)}, normal, {0.5f, 0.5f});
    }
    for (int j = 0; j < around; ++j) surface.Triangle(hub, hub + 1 + j, hub + 2 + j);
}

}  // namespace

Surface MakeLathe(const std::vector<glm::vec3>& profile, bool smooth, int triangles) {
    constexpr int kLeastAround = 8;
    constexpr int kMostAround = 48;
    std::vector<glm::vec3> points = profile;
    // RevolveSpan's normals and the caps' directions below both expect the profile to run from
    // bottom to top.
    if (points.front().y > points.back().y) std::reverse(points.begin(), points.end());
    // Split where the profile creases; each stretch gets its own normals.
    std::vector<std::vector<glm::vec2>> spans(1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        spans.back().push_back(glm::vec2(points[i]));
        const bool crease = points[i].z != 0 || !smooth;
        // The crease point ends one span and starts the next, so it gets a normal for each side.
        // With five points and a crease at the third, the spans hold points 1 to 3 and 3 to 5. The
        // first and last points never split, as that would leave a span of a single point.
        if (crease && i > 0 && i + 1 < points.size()) spans.push_back({glm::vec2(points[i])});
    }
    // A budget of 400 gives 20 columns and 10 rows, or 2 * 20 * 10 triangles; the caps come on
    // top.
    const int around = std::clamp(int(std::lround(std::sqrt(float(triangles)))), kLeastAround, kMostAround);
    const int rows = std::max(2, triangles / (2 * around));
    float total = 0;
    for (const auto& span : spans) total += PolylineLength(span);
    Surface surface;
    for (const auto& span : spans) {
        // Rows are shared out by length: of 10 rows, a span with a third of the length gets 3.
        // They are then divided among its segments, with at least one each.
        const int spanRows = std::max(1, int(std::lround(rows * PolylineLength(span) / total)));
        const int perSegment = std::max(1, int(std::lround(float(spanRows) / float(span.size() - 1))));
        RevolveSpan(smooth ? SmoothCurve(span, perSegment, false) : Subdivided(span, perSegment, false), around,
                    surface);
    }
    Cap(glm::vec2(points.front()), -1, around, surface);
    Cap(glm::vec2(points.back()), 1, around, surface);
    return surface;
}

namespace {

// Positive when the polygon runs anticlockwise.
float SignedArea(const std::vector<glm::vec2>& polygon) {
    float area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Twice the signed area of the triangle, positive when c lies to the left of the line from a to b.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Expects an anticlockwise triangle. Points on its edges count as inside, so a corner that only
// touches an ear also blocks it.
bool Inside(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

/// Triangles over a simple polygon that runs anticlockwise, by clipping ears.
std::vector<std::uint32_t> Triangulate(const std::vector<glm::vec2>& polygon) {
    std::vector<std::uint32_t> left(polygon.size());
    for (std::uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    std::vector<std::uint32_t> triangles;
    // An ear is a convex corner whose triangle holds no other remaining point. Clipping it adds
    // one triangle and removes one point, so n points end as n - 2 triangles, counting the fan
    // below.
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const std::uint32_t a = left[(i + left.size() - 1) % left.size()], b = left[i],
                                c = left[(i + 1) % left.size()];
            if (Cross(polygon[a], polygon[b], polygon[c]) <= 0) continue;
            const bool empty = std::none_of(left.begin(), left.end(), [&](std::uint32_t k) {
                return k != a && k != b && k != c && Inside(polygon[k], polygon[a], polygon[b], polygon[c]);
            });
            if (!empty) continue;
            triangles.insert(triangles.end(), {a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A polygon that crosses itself has no ear left: close it as a fan rather than loop.
        if (!clipped) break;
    }
    // Also makes the last triangle of an ordinary polygon, when three points remain.
    for (std::size_t i = 1; i + 1 < left.size(); ++i)
        triangles.insert(triangles.end(), {left[0], left[i], left[i + 1]});
    return triangles;
}

/// Outward normals at the corners of an anticlockwise polygon, lengthened so that an inset by them keeps its edges
/// parallel.
std::vector<glm::vec2> CornerNormals(const std::vector<glm::vec2>& polygon) {
    constexpr float kLeastCosine = 0.35f;
    const std::size_t count = polygon.size();
    std::vector<glm::vec2> normals(count);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec2 before = glm::normalize(polygon[i] - polygon[(i + count - 1) % count]);
        const glm::vec2 after = glm::normalize(polygon[(i + 1) % count] - polygon[i]);
        const glm::vec2 n1(before.y, -before.x), n2(after.y, -after.x);
        const glm::vec2 mean = glm::normalize(n1 + n2);
        // At a square corner the cosine is 0.707 and the normal's length 1.414, so an inset of 0.1
        // moves the corner 0.141 but each edge just 0.1. The least cosine limits the length to
        // about 2.86, so that a sharp spike is not thrown far across the shape.
        normals[i] = mean / std::max(kLeastCosine, glm::dot(mean, n1));
    }
    return normals;
}

}  // namespace

Surface MakeExtrusion(const std::vector<glm::vec2>& outline, float depth, float bevel, bool smooth, int triangles) {
    constexpr int kBevelSteps = 2;
    constexpr int kLeastPoints = 12;
    constexpr int kMostPoints = 120;
    std::vector<glm::vec2> points = outline;
    // CornerNormals and Triangulate both need an anticlockwise outline.
    if (SignedArea(points) < 0) std::reverse(points.begin(), points.end());
    const int steps = bevel > 0 ? kBevelSteps : 0;
    const int bands = 2 * steps + 1;
    // Each outline point costs two triangles in every band and about one in each face. With a
    // bevel there are 5 bands, so a budget of 480 allows 480 / 12 = 40 points, or 8 a span for a
    // five-point outline.
    const int wanted = std::clamp(triangles / (2 * bands + 2), kLeastPoints, kMostPoints);
    const int perSpan = std::max(1, wanted / int(points.size()));
    // A sharp outline still gets points along its edges, so that its detail follows its size.
    points = smooth ? SmoothCurve(points, perSpan, true) : Subdivided(points, perSpan, true);
    const std::vector<glm::vec2> corner = CornerNormals(points);
    const std::size_t count = points.size();
    const float half = depth / 2;
    Surface surface;
    // Rings from the back face's rim over the side to the front face's rim.
    int rings = 0;
    for (int side = -1; side <= 1; side += 2) {
        for (int s = 0; s <= steps; ++s) {
            // The angle falls from 90 degrees to 0 on the back and rises again on the front, so
            // the rings follow one another in z. A depth of 1 with a bevel of 0.1 puts them at
            // about -0.5, -0.47, -0.4, 0.4, 0.47 and 0.5. The order holds while the bevel is at
            // most half the depth.
            const float theta = steps == 0 ? 0 : (kPi / 2) * (side < 0 ? steps - s : s) / steps;
            const float z = side * (half - bevel + bevel * std::sin(theta));
            const float inset = bevel * (1 - std::cos(theta));
            for (std::size_t i = 0; i < count; ++i) {
                const glm::vec2 normal2 = glm::normalize(corner[i]);
                const glm::vec3 normal = glm::normalize(glm::vec3(normal2 * std::cos(theta), side * std::sin(theta)));
                surface.Add(glm::vec3(points[i] - corner[i] * inset, z), normal,
                            {float(i) / float(count), (z + half) / depth});
            }
            ++rings;
        }
    }
    for (int r = 0; r + 1 < rings; ++r) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t a = std::uint32_t(r * count + i), b = std::uint32_t(r * count + (i + 1) % count);
            surface.Quad(a, b, b + std::uint32_t(count), a + std::uint32_t(count));
        }
    }
    std::vector<glm::vec2> face(count);
    // The same inset as the outermost rings, so the flat faces meet the bevel exactly. Both faces
    // share this outline, and one triangulation serves them both.
    for (std::size_t i = 0; i < count; ++i) face[i] = points[i] - corner[i] * bevel;
    const std::vector<std::uint32_t> capTriangles = Triangulate(face);
    for (const float side : {-1.0f, 1.0f}) {
        const std::uint32_t first = static_cast<std::uint32_t>(surface.positions.size());
        for (const glm::vec2 p : face) surface.Add({p, side * half}, {0, 0, side}, {0.5f, 0.5f});
        for (std::size_t t = 0; t < capTriangles.size(); t += 3) {
            surface.Triangle(first + capTriangles[t], first + capTriangles[t + 1], first + capTriangles[t + 2]);
        }
    }
    return surface;
}

}  // namespace bake
