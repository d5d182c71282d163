#include "foundation/context.h"

namespace vexa {

AcadDocument& Context::doc() const
{
    if (!ActiveAcadDoc)
        throw HostError("Keine Zeichnung geöffnet");
    return *ActiveAcadDoc;
}

MainDialog& Context::form() const
{
    if (!MainForm)
        throw HostError("Der Dialog ist nicht geladen");
    return *MainForm;
}

} // namespace vexa
