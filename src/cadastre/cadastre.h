// The add-in's end of the road-sign cadastre: the one server object, and what is handed to it.
#pragma once

#include "foundation/context.h"

#include <functional>

namespace vexa {

class TrelInterface;
struct TrelLogin;

struct Cadastre {
    Context& cx;
    Ref<TrelInterface> TrelIntObject;
};

/// Empty in a build for which there is no server.
std::string TrelInt_GetProgID();
/// Creates the server where there is none yet, and tells whether there is one.
bool TrelInt_Init(Cadastre& cadastre);
void TrelInt_Finalize(Cadastre& cadastre);

std::string TrelCfg_GetUserDefVZPath(const Context& cx);
/// Hands the server the five scale boxes' values.
void TrelInt_WriteScales(Cadastre& cadastre);

/// Logs in with what `askUser` gives, six times at most, and sets the server up. Where that fails it says so
/// and releases the server.
bool TrelInt_Connect(Cadastre& cadastre, const std::function<std::optional<TrelLogin>()>& askUser);

/// "JJJJ-MM-TT" with a year after 1800. Month and day have no upper bound.
bool isQueryDate(std::string_view text);

} // namespace vexa
