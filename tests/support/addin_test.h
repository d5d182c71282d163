// The fixture of all tests that run the add-in, and what they compare with.
#pragma once

#include "tests/support/session.h"

#include <gmock/gmock.h>

namespace vexa::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

class AddinTest : public testing::Test, public Session {};

/// For `EXPECT_THAT`: a point within a distance of another.
inline testing::Matcher<Point3> near(Point3 expected, double distance = 1e-6)
{
    using testing::DoubleNear;
    return testing::FieldsAre(DoubleNear(expected.x, distance), DoubleNear(expected.y, distance),
                              DoubleNear(expected.z, distance));
}

} // namespace vexa::test
