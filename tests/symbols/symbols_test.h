// Working the symbol tools as a user does, and reading what they have drawn.
#pragma once

#include "foundation/geometry.h"
#include "platform/numbers.h"
#include "tests/support/addin_test.h"

#include <cmath>

namespace vexa::test {

inline const std::string embankment = "click CMD_AcadSig_Boeschung(0)\n";
inline const std::string wall = "click CMD_AcadSig_Mauer(0)\n";
inline const std::string fence = "click CMD_AcadSig_Zaun(0)\n";
inline const std::string markingLine = "click CMD_Verkehr_LinienTest\n";
inline const std::string directionBlock = "click CMD_Verkehr_FlaechenTest(0)\n";
inline const std::string markingArea = "click CMD_Verkehr_FlaechenTest(1)\n";
inline const std::string updateAll = "click CMD_DWGProperties_UpdateSignaturen\n";
inline const std::string undo = "command U\n";

// Large coordinates that use up most of a double's digits, for tests of rounding.
constexpr Point3 national{4'500'000, 5'300'000, 0};

using Picture = std::vector<Point3>;

// The comma separates x from y; z is not passed on.
inline std::string at(Point3 point)
{
    return "> " + exactText(point.x) + ',' + exactText(point.y) + '\n';
}

// The picture is taken by value, so the caller's own stays as it was.
inline Picture shifted(Picture picture, Point3 by)
{
    for (Point3& point : picture)
        point = point + by;
    return picture;
}

// Points are compared in order, so the same elements drawn in another sequence do not match.
MATCHER_P2(showsWithin, expected, distance, "shows the expected points")
{
    const Picture& points = expected;
    if (arg.size() != points.size()) {
        *result_listener << "which are " << arg.size() << " points instead of " << points.size();
        return false;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Written as a negated comparison so that a distance that is not a number fails too.
        if (!(Geom_Distance(arg[i], points[i]) <= distance)) {
            *result_listener << "whose point " << i << " is " << arg[i].x << ',' << arg[i].y << " instead of "
                             << points[i].x << ',' << points[i].y;
            return false;
        }
    }
    return true;
}

// The fixed parameter type lets a test pass a braced list of points. The matcher keeps its own
// copy, so a temporary will do.
inline testing::Matcher<Picture> shows(const Picture& expected, double distance = 1e-6)
{
    return showsWithin(expected, distance);
}

/// The applications whose records an entity carries.
inline std::vector<std::string> recordsOf(const Ref<AcadEntity>& entity)
{
    std::vector<std::string> names;
    // The empty name asks for the records of all applications at once; each begins with an item
    // that holds the application's name.
    for (const XDataItem& item : entity->GetXData(""))
        if (item.code == xcode::application)
            names.push_back(textOf(item.value));
    return names;
}

class SymbolsTest : public AddinTest {
protected:
    // Reads the drawing on each call. Elements fetched before a rebuild may no longer exist after
    // it, so fetch them again.
    Entities generated() { return entities({.application = "VexaSig"}); }
    // Needs at least one entity in the drawing.
    Ref<AcadEntity> newest() { return entities().back(); }

    /// The defining points of the generated elements, of all kinds or of one, oldest first.
    Picture picture(const std::string& kind = {})
    {
        Picture points;
        for (const auto& element : generated()) {
            // Item 2 of the record is the kind, such as VexaZaun.
            if (!kind.empty() && element->GetXData("VexaSig").at(2).value != Variant(kind))
                continue;
            // A line gives two points, a block one and a polyline all its vertices. A generated
            // element of any further type needs a branch of its own here.
            if (const auto line = as<AcadLine>(element))
                points.insert(points.end(), {line->StartPoint(), line->EndPoint()});
            else if (const auto block = as<AcadBlockReference>(element))
                points.push_back(block->InsertionPoint());
            else
                for (const Point3 vertex : as<AcadAnyPolyline>(element)->Coordinates())
                    points.push_back(vertex);
        }
        return points;
    }

    /// Edits a palette row of the newest generated element, and clicks beside it.
    std::string edit(const std::string& row, const std::string& value)
    {
        // The second select names nothing and so clears the selection, which is the click beside
        // it.
        return run("select #" + generated().back()->Handle() + "\nproperty " + row + " = " + value +
                   "\nselect");
    }
    std::string setOption(int option) { return edit("Signaturtyp-Option *)", std::to_string(option)); }
    std::string setSpacing(const std::string& spacing) { return edit("Signatur-Abstand *)", spacing); }

    /// Starts again, in a new drawing, with that traffic configuration.
    std::string configure(std::string_view formats)
    {
        // The configuration is read when a drawing is started, so the file must be written before
        // new runs. The returned text includes any complaint about the file.
        host();
        writeText("home/addin/VerkehrFormats.dat", formats);
        return run("new");
    }
};

} // namespace vexa::test
