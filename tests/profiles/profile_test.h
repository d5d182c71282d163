// Profiles over a known plane, made with the dialog's buttons.
#pragma once

#include "dialog/subsystems.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "points/writer.h"
#include "terrain_profiles/profiles/members.h"
#include "terrain_profiles/profiles/settings.h"
#include "terrain_profiles/surface.h"
#include "tests/support/addin_test.h"
#include "tests/terrain/ground.h"

#include <fmt/core.h>

namespace vexa::test {

// The numbers count up from 0 and are the index in the button's name, so Copy is set to 6 because
// 5 is left out. From there CrossSections is 7, Dissolve 8 and Export 9. A new entry in the middle
// would make every later one press a different button.
enum class Tool {
    Update,
    Create,
    RePick,
    Stationing,
    ManualPoints,
    Copy = 6,
    CrossSections,
    Dissolve,
    Export
};

// Ends with a line break so that picks and answer lines can be appended directly.
inline std::string click(Tool tool)
{
    return fmt::format("click CMD_AcadProfil_CreationTools({})\n", static_cast<int>(tool));
}

/// Where the diagrams go.
constexpr Point3 base = at(200, 0);

class ProfileTest : public AddinTest {
protected:
    void buildSurface()
    {
        run("command _AECCSELCREATEPROJ\n> Trasse");
        DGM_BuildSurface(subsystems().terrain, gridOn(tiltedPlane));
    }

    Ref<AcadEntity> surveyPoint(const std::string& number, Point3 position)
    {
        Point_CreateOrUpdate(subsystems().points,
                             {.PointNumber = number,
                              .X = position.x,
                              .Y = position.y,
                              .Z = position.z,
                              .PointCode = "GEL",
                              .PointHDecPlaces = 2},
                             "", 7);
        // Takes the last entity of the drawing for the new point, which holds only when the call
        // above has added one at the end.
        return entities().back();
    }

    Ref<AcadEntity> straightAxis(double y = 55) { return doc().ModelSpace().AddLine(at(0, y), at(100, y)); }

    /// The way is the answer lines for the question about the points, and what follows from it.
    std::string create(const Ref<AcadEntity>& axis, const std::string& way, Point3 basePoint = base)
    {
        // The parts stand in the order in which the command asks for them: axis, points, base
        // point.
        return run(click(Tool::Create) + pick(axis) + way + show(basePoint));
    }

    Entities lines() { return entities({.application = "VexaProfile"}); }
    // Looked up anew on each call and fixed to the first entity, so use() and edit() work on that
    // one even when there are several lines. Without a line, at(0) fails.
    Ref<AcadAnyPolyline> line() { return as<AcadAnyPolyline>(lines().at(0)); }
    std::string use(Tool tool, const std::string& answers = {})
    {
        return run(click(tool) + pick(line()) + answers);
    }

    /// Edits palette rows, each "NAME = VALUE", and lets the profile follow.
    std::string edit(const std::vector<std::string>& rows)
    {
        std::string said;
        // Asking line() for the handle again in each round keeps later rows valid if an earlier
        // one has replaced the entity. The bare "select" at the end drops the selection.
        for (const std::string& row : rows)
            said += run(fmt::format("select #{}\nproperty {}\nselect", line()->Handle(), row));
        return said;
    }

    /// Of all profiles, oldest first.
    Entities members(ProfileRole role)
    {
        Entities found = entities();
        // Erasing from the full list keeps the order of entities().
        std::erase_if(found, [&](const auto& entity) {
            return std::ranges::count(entity->GetXData(""),
                                      XDataItem{xcode::int32, static_cast<int>(role)}) == 0;
        });
        return found;
    }

    /// The attributes of each label, separated by "|".
    std::vector<std::string> texts(ProfileRole role)
    {
        std::vector<std::string> labels;
        for (const auto& member : members(role)) {
            // Members that are no block references are passed over, so an index into the result is
            // not one into members(role).
            if (const auto label = as<AcadBlockReference>(member)) {
                std::vector<std::string> values;
                for (const auto& attribute : label->GetAttributes())
                    values.push_back(attribute->TextString());
                labels.push_back(join(values, "|"));
            }
        }
        return labels;
    }

    /// The stations and heights that the export gives for a line.
    std::vector<Point2> exported(const Ref<AcadEntity>& profileLine)
    {
        run(click(Tool::Export) + pick(profileLine) + ">\n> profil.txt");
        const auto rows = split(readText("profil.txt"), "\n");
        std::vector<Point2> table;
        // Six rows of heading are skipped, and so is the last piece, which is empty when the file
        // ends with a line break. Nine pieces therefore give the points from rows 6 and 7. Adding
        // to i instead of subtracting from the size avoids a wrap below zero for an empty file.
        for (std::size_t i = 6; i + 1 < rows.size(); ++i)
            table.push_back({leadingNumber(rows[i]), leadingNumber(split(rows[i], ";").at(1))});
        return table;
    }
    std::vector<Point2> exported() { return exported(line()); }

    /// What the drawing shows and which records it holds, whatever the handles.
    std::vector<std::string> picture()
    {
        std::vector<std::string> items;
        for (const auto& entity : entities()) {
            const Box box = entity->GetBoundingBox();
            // Four decimals keep rounding noise out of the comparison.
            items.push_back(fmt::format("{} {} {:.4f} {:.4f} {:.4f} {:.4f} {}", entity->ObjectName(),
                                        entity->Layer(), box.min.x, box.min.y, box.max.x, box.max.y,
                                        entity->GetXData("").size()));
        }
        for (const auto& group : doc().Groups().Items())
            items.push_back(fmt::format("{} {}", group->Name(), group->Count()));
        // Sorted, so two pictures compare equal whatever the order of the entities. Duplicates
        // stay, so the number of equal items still counts.
        std::ranges::sort(items);
        return items;
    }
};

} // namespace vexa::test
