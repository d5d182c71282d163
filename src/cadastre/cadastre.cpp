#include "cadastre/cadastre.h"

#include "foundation/configuration.h"
#include "foundation/messages.h"
#include "foundation/product.h"
#include "platform/cadastre.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace vexa {
namespace {

constexpr int loginAttempts = 6;

bool logIn(Cadastre& cadastre, const std::function<std::optional<TrelLogin>()>& askUser)
{
    Context& cx = cadastre.cx;
    const SymbolFiles catalogue = [&cx](std::string_view block) {
        return cx.blocks ? cx.blocks->symbolFile(block) : std::nullopt;
    };
    for (int i = 0; i < loginAttempts; ++i) {
        auto login = askUser();
        if (!login)
            return false;
        login->ConfigDBFullName = cx.form().text("TXT_ConfigTrel_ConfigDBFullName");
        login->UserDefVZPath = TrelCfg_GetUserDefVZPath(cx);
        if (cadastre.TrelIntObject->Init2(*cx.AcadApp, catalogue, *login) == 0)
            return true;
    }
    return false;
}

} // namespace

std::string TrelInt_GetProgID()
{
    return isGeneration16 ? "VexaTrelInt16.Application" : "";
}

bool TrelInt_Init(Cadastre& cadastre)
{
    if (!cadastre.TrelIntObject && !TrelInt_GetProgID().empty())
        attempt([&] {
            cadastre.TrelIntObject = cadastre.cx.GetInterfaceObject<TrelInterface>(TrelInt_GetProgID());
        });
    return cadastre.TrelIntObject != nullptr;
}

void TrelInt_Finalize(Cadastre& cadastre)
{
    if (const auto server = std::exchange(cadastre.TrelIntObject, nullptr))
        attempt([&] { server->Finalize(); });
}

std::string TrelCfg_GetUserDefVZPath(const Context& cx)
{
    return cx.form().text("TXT_ConfigTrel_UserDefVZPath");
}

void TrelInt_WriteScales(Cadastre& cadastre)
{
    const Context& cx = cadastre.cx;
    TrelInterface& server = *cadastre.TrelIntObject;
    server.SetSymbScale_Befestigung(TrelCfg_GetSymbolScale0(cx));
    server.SetSymbScale_Betrachtung(TrelCfg_GetSymbolScale1(cx));
    server.SetSymbScale_VSchild(TrelCfg_GetSymbolScale2(cx));
    server.SetSymbDist_VSchild(leadingNumber(cx.form().text("TXT_TrelCfg_SymbolScale(3)")));
    server.SetSymbScaleY_VSchild(leadingNumber(cx.form().text("TXT_TrelCfg_SymbolScale(4)")));
}

bool TrelInt_Connect(Cadastre& cadastre, const std::function<std::optional<TrelLogin>()>& askUser)
{
    Context& cx = cadastre.cx;
    if (!TrelInt_Init(cadastre)) {
        showBox(cx, BoxKind::Plain, "Datenbankinterface konnte nicht initialisiert werden");
        return false;
    }

    std::string failure = "Angaben für Datenbankinterface (UserName, Passwort, MetaDB) ungültig ==> ABBRUCH"
                          "\r\n\r\nBitte starten Sie erneut";
    try {
        if (logIn(cadastre, askUser)) {
            TrelInt_WriteScales(cadastre);
            cadastre.TrelIntObject->SetAcadSymbPath(Config_GetSymbolDir(cx));
            return true;
        }
    } catch (const HostError& error) {
        failure = error.what();
    }
    TrelInt_Finalize(cadastre);
    showBox(cx, BoxKind::Plain, failure);
    return false;
}

bool isQueryDate(std::string_view text)
{
    const auto number = [characters = toCharacters(text)](std::size_t from, std::size_t count) {
        return leadingNumber(toUtf8(characters.substr(from, count)));
    };
    return like(text, R"(????-??-??)") && number(0, 4) > 1800 && number(5, 2) > 0 && number(8, 2) > 0;
}

} // namespace vexa
