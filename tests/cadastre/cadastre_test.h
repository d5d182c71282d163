// The script steps that the cadastre's tests share.
#pragma once

#include "tests/dialog/dialog_test.h"

namespace vexa::test {

inline const std::string connect = "click CMD_TrelInt_DBConnect(0)\n";
inline const std::string disconnect = "click CMD_TrelInt_DBConnect(1)\n";
inline const std::string query = "click CMD_TrelInt_DBgetVZ\n";
inline const std::string databaseFile = "home/cadastre/Meta_TrelCAD.sqlite";

// The default password holds a quote, a semicolon and an SQL comment mark, and the name an umlaut,
// so an ordinary login already shows that such text passes through unharmed.
inline std::string logIn(const std::string& password = "Straße'; --", const std::string& user = "Jörg")
{
    return "set txtUserName " + user + "\nset txtPassword " + password + "\nclick cmdOK\n";
}

} // namespace vexa::test
