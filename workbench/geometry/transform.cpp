/*
 * Builds, joins and inverts affine maps held as an origin and three axis images. Joining two maps
 * means sending the inner one's origin and axes through the outer one.
 */
#include "workbench/geometry/transform.h"

namespace vexa::workbench {

Transform Transform::scaling(Point3 factors)
{
    return {{}, {factors.x, 0, 0}, {0, factors.y, 0}, {0, 0, factors.z}};
}

Transform Transform::rotation(double angle, Point3 base)
{
    Transform turn{.x = direction(angle), .y = leftOf(direction(angle))};
    // Chosen so that the base maps onto itself.
    turn.origin = base - turn.vector(base);
    return turn;
}

Transform Transform::objectSystem(Point3 normal)
{
    if (normal == worldZ || norm(normal) == 0)
        return {};
    const Point3 z = unit(normal);
    // Near the vertical, the cross product with worldZ would be almost zero, so the y axis steps
    // in. The normal (0, 0, -1) gives x = (-1, 0, 0) and y = (0, 1, 0).
    const bool nearlyVertical = std::abs(z.x) < 1.0 / 64 && std::abs(z.y) < 1.0 / 64;
    const Point3 x = unit(cross(nearlyVertical ? Point3{0, 1, 0} : worldZ, z));
    return {{}, x, cross(z, x), z};
}

Extent Transform::operator()(const Extent& box) const
{
    Extent mapped;
    // A turned box needs its four corners; an empty one stays empty, as its infinite corners must
    // not enter the sums.
    if (!box.empty())
        for (const double cornerX : {box.min.x, box.max.x})
            for (const double cornerY : {box.min.y, box.max.y})
                mapped.add((*this)(Point3{cornerX, cornerY}));
    return mapped;
}

Transform Transform::operator*(const Transform& inner) const
{
    return {(*this)(inner.origin), vector(inner.x), vector(inner.y), vector(inner.z)};
}

Transform Transform::inverse() const
{
    const double determinant = dot(x, cross(y, z));
    if (!std::isnormal(determinant))
        return {};
    const Point3 a = cross(y, z) * (1 / determinant);
    const Point3 b = cross(z, x) * (1 / determinant);
    const Point3 c = cross(x, y) * (1 / determinant);
    // The vectors a, b and c are the rows of the inverse, so they are transposed into axis images
    // here.
    Transform back{{}, {a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z}};
    back.origin = back.vector(origin) * -1;
    return back;
}

} // namespace vexa::workbench
