// The interface server of the road-sign cadastre, which keeps posts, signs and floor markings in a database.
#pragma once

#include "platform/application.h"

#include <functional>

namespace vexa {

/// The drawing file of a code in the block catalogue; nothing for any other block.
using SymbolFiles = std::function<std::optional<std::string>(std::string_view blockName)>;

struct TrelLogin {
    std::string UserName;
    std::string UserPwd;
    std::string MetaDbName;
    int DebugLevel = 0;
    std::string ConfigDBFullName;
    std::string UserDefVZPath; ///< the folder of the user's own signs
};

struct TrelSymbStatus {
    int id = 0;
    std::string shortName;
    std::string longName;
    std::string EntLayer;
    std::string EntBlName;
    bool IsEditable = true;
    bool checked = false; ///< part of a query unless the user says otherwise
};

/// After the login it reports its problems itself.
class TrelInterface : public AutomationObject {
public:
    /// 0 is connected, anything else a refused login.
    virtual int Init2(AcadApplication& application, SymbolFiles catalogue, const TrelLogin& login) = 0;
    virtual void Finalize() = 0;
    virtual void MessageShow() = 0;

    virtual std::vector<TrelSymbStatus> getSymbStatusList() = 0;
    /// Draws the elements of those statuses. The date is "JJJJ-MM-TT", or empty for any.
    virtual void getTrelElements_FromDB(bool signs, std::string_view date, const std::vector<int>& statuses,
                                        bool markings) = 0;
    /// Selects posts with their views and signs.
    virtual void selectTrelElements_OnScreen(AcadDocument& document) = 0;
    /// Selects the blocks that are none of these.
    virtual void selectNoTrelElements_OnScreen(AcadDocument& document) = 0;
    virtual void DwgElements_ToTrel() = 0;
    virtual void DwgElements_DeleteFromTrel() = 0;
    /// The same for floor markings.
    virtual void DwgElements_DeleteBMFromTrel() = 0;

    /// The scales of post, view and sign blocks.
    virtual void SetSymbScale_Befestigung(double scale) = 0;
    virtual void SetSymbScale_Betrachtung(double scale) = 0;
    virtual void SetSymbScale_VSchild(double scale) = 0;
    /// What is added to a sign's distance along its view, and the factor applied to that distance.
    virtual void SetSymbDist_VSchild(double distance) = 0;
    virtual void SetSymbScaleY_VSchild(double factor) = 0;
    virtual void SetAcadSymbPath(std::string_view folder) = 0;
};

} // namespace vexa
