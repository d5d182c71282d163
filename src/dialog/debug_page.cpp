#include "dialog/debug_page.h"

#include "foundation/classification.h"
#include "foundation/messages.h"
#include "foundation/scopes.h"
#include "foundation/ui/controls.h"
#include "platform/numbers.h"
#include "ui_debug_page.h"

#include <fmt/core.h>

namespace vexa {
namespace {

void classifyPickedObject(Context& cx)
{
    const int groups = ObjectEvents_GetObjectGroup(cx, cx.utility().GetEntity("Select Object: ")).groups;
    if (hasBits(groups, objectGroup::point))
        Debug_Print(cx, "VexaGroup-VexaPoint");
    if (hasBits(groups, objectGroup::symbol))
        Debug_Print(cx, "VexaGroup-VexaSignatur");
    if (hasBits(groups, objectGroup::profile))
        Debug_Print(cx, "VexaGroup-VexaProfil");
}

/// A line for each item but the points.
std::string listing(const XData& xdata)
{
    std::string lines;
    for (std::size_t i = 0; i < xdata.size(); ++i)
        if (!std::holds_alternative<Point3>(xdata[i].value))
            lines += fmt::format("{:02}  {}\n", i, textOf(xdata[i].value));
    return lines;
}

} // namespace

DebugPage::DebugPage(Context& cx)
{
    Ui::DebugPage ui;
    ui.setupUi(this);
    m_list = ui.TXT_Debug;

    onClick(cx, ui.CMD_Debug_ClearList, [this] { m_list->clear(); });
    onClick(cx, ui.CMD_Debug_CheckVexaObjectTypes, [&cx] { classifyPickedObject(cx); });
    onClick(cx, ui.CMD_XDList, [&cx, field = ui.Text1] {
        field->clear();
        const DialogHidden hidden(cx);
        if (const auto entity = cx.utility().GetEntity("Block selektieren"))
            field->setPlainText(toQt(listing(entity->GetXData(""))));
    });
}

void DebugPage::addLine(std::string_view line)
{
    QTextCursor(m_list->document()).insertText(toQt(line) + '\n');
    m_list->moveCursor(QTextCursor::Start);
}

} // namespace vexa
