#include "customer/zero_heights.h"

#include "foundation/scopes.h"
#include "points/collection.h"

namespace vexa {

void IND_QUESSEL_Height0AttributeVisible(Points& points, bool visible)
{
    if (!Point_GetPointCollection(points, {.heightOnly = true}))
        return;

    const ForwardingOff quiet(points.cx);
    for (const TypeVexaPoint& point : points.PointCollection)
        if (const auto block = point.Z == 0
                                   ? as<AcadBlockReference>(points.cx.doc().HandleToObject(point.AcadHandle))
                                   : nullptr)
            Point_AttributeVisible(points, *block, "Hoehe", visible);
}

} // namespace vexa
