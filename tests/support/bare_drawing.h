// A drawing with its object model, but without the add-in and the command line.
#pragma once

#include "platform/text.h"
#include "workbench/automation/document.h"
#include "workbench/dxf/dxf.h"

namespace vexa::test {

/// A DXF file from tags written as "0=LINE|8=Zaun|".
inline std::string dxfText(std::string_view tags)
{
    return replaceAll(replaceAll(tags, "=", "\n"), "|", "\n");
}

inline std::string dxfSection(const std::string& name, const std::string& tags)
{
    return "0=SECTION|2=" + name + '|' + tags + "0=ENDSEC|";
}

struct BareDrawing {
    /// From sections in the form of `dxfText`.
    explicit BareDrawing(const std::string& sections = dxfSection("ENTITIES", ""))
        : open(new workbench::OpenDrawing{workbench::parseDxf(dxfText(sections + "0=EOF|"), "test.dxf")})
    {
        drawing.clearHistory();
    }

    workbench::SharedDrawing open;
    workbench::Drawing& drawing = open->drawing();
    Ref<AcadDocument> doc = workbench::makeDocument(open);
    AcadModelSpace& space = doc->ModelSpace();
};

/// The block "Punkt": a circle of radius 1, with the attributes "NR" and "HOEHE" to its right.
inline std::string pointBlock()
{
    return dxfSection("BLOCKS", "0=BLOCK|2=Punkt|70=2|0=CIRCLE|40=1|"
                                "0=ATTDEF|10=2|20=0|40=1|1=?|2=NR|0=ATTDEF|10=2|20=-2|40=1|1=|2=HOEHE|"
                                "0=ENDBLK|");
}

} // namespace vexa::test
