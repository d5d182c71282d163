/*
 * Inserts a template block, sets its layer and lets an external server draw symbols from it along
 * a line. The server is fetched at the first use and kept in Themes until SymbFollowLine_Release
 * drops it.
 */
#include "themes/follow_line.h"

#include "foundation/configuration.h"
#include "foundation/scopes.h"
#include "platform/follow_line_server.h"

namespace vexa {
namespace {

bool SymbFollowLine_Init(Themes& themes)
{
    Ref<FollowLineServer>& server = themes.SymbFollowLineServer;
    // A failed start is remembered, so later lines do not try again, and a release does not clear
    // that. "!Init" is sent once to each server object, before it draws.
    if (!server && !themes.SymbFollowLineFailed) {
        server = themes.cx.GetInterfaceObject<FollowLineServer>(FollowLineServer::ProgID);
        themes.SymbFollowLineFailed = !server;
        if (server)
            server->AppCommand(*themes.cx.AcadApp, "!Init");
    }
    return server != nullptr;
}

Ref<AcadBlockReference> insertTemplate(Context& cx, const std::string& name)
{
    // The name comes from the database, and must not lead to a file elsewhere.
    if (name.empty() || name.find_first_of("\\/:") != name.npos)
        return nullptr;
    const std::string source =
        cx.doc().Blocks().Item(name) ? name : Config_GetRixSymbolDir(cx) + '\\' + name + ".dwg";
    Ref<AcadBlockReference> block;
    attempt([&] { block = cx.modelSpace().InsertBlock({}, source, {1, 1, 1}, 0); });
    return block;
}

} // namespace

void SymbFollowLine_Create(Themes& themes, const AcadEntity& line, const cRixDrawProperty& properties)
{
    const auto symbol = insertTemplate(themes.cx, properties.BlockName);
    if (!symbol)
        return;
    // The guard holds the inserted template, which must exist until CreateDetailed returns; its
    // layer has to be set before that call.
    const TemporaryEntity temporary(symbol);
    attempt([&] { symbol->SetLayer(properties.LayerName); });
    if (SymbFollowLine_Init(themes))
        themes.SymbFollowLineServer->CreateDetailed(line, *symbol, properties.FollowLineDistA,
                                                    properties.FollowLineDistB, properties.FollowLineCountB,
                                                    0);
}

void SymbFollowLine_Release(Themes& themes)
{
    themes.SymbFollowLineServer.reset();
}

} // namespace vexa
