// The sibling server that repeats a symbol along a line.
#pragma once

#include "platform/application.h"

namespace vexa {

class FollowLineServer : public AutomationObject {
public:
    static constexpr const char* ProgID = "KVT_SymbFollowLine16.Application";

    /// "!Init" prepares the server; 0 is success.
    virtual int AppCommand(AcadApplication& application, std::string_view command) = 0;
    /// Draws copies of the template, which may be erased afterwards. What the numbers mean is the server's.
    virtual void CreateDetailed(const AcadEntity& line, const AcadBlockReference& symbol, double DistA,
                                double DistB, double CountB, double start) = 0;
};

} // namespace vexa
