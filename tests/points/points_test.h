// Survey points for tests: from a point file, with symbols of the test's own where it needs them.
#pragma once

#include "dialog/subsystems.h"
#include "tests/support/addin_test.h"

#include <fmt/core.h>

#include <filesystem>

namespace vexa::test {

using testing::AllOf;

/// A line of the starter format "Standard".
struct Surveyed {
    std::string number;
    Point3 position;
    std::string code = "QPT13";
    std::string description;

    std::string line() const
    {
        return fmt::format("{:<10}{:14.4f}{:14.4f}{:10.4f}  {:<12}  {:<30} \n", number, position.x,
                           position.y, position.z, code, description);
    }
};

class PointsTest : public AddinTest {
protected:
    using Block = Ref<AcadBlockReference>;

    Points& points() { return subsystems().points; }

    std::string importText(const std::string& text)
    {
        writeText("ein.asc", text);
        return run("set TXT_AsciiImport_FileName ein.asc\nclick CMD_AsciiImport");
    }

    /// Returns all blocks of the drawing.
    std::vector<Block> survey(const std::vector<Surveyed>& surveyed)
    {
        std::string text;
        for (const Surveyed& point : surveyed)
            text += point.line();
        importText(text);
        return blocks();
    }

    std::vector<Block> blocks()
    {
        std::vector<Block> found;
        for (const auto& entity : entities({.type = "INSERT"}))
            found.push_back(as<AcadBlockReference>(entity));
        return found;
    }

    /// Adds a code that looks like the default one, with three attributes. It counts from the next drawing
    /// on.
    void defineCode(const std::string& code, const std::string& definition)
    {
        host();
        const std::string folder = "home/addin/Symbols/";
        std::filesystem::copy_file(folder + "Aufnahme/QPT13.dwg", folder + code + ".dwg");
        writeText(folder + code + ".cfg", definition);
    }

    static std::string shown(const Block& block, std::size_t attribute)
    {
        return block->GetAttributes().at(attribute)->TextString();
    }
    static Variant item(const Block& block, std::size_t position)
    {
        return block->GetXData("VexaPoint").at(position).value;
    }
    static std::string select(const Block& block) { return "select #" + block->Handle() + '\n'; }
};

} // namespace vexa::test
