// The component that evaluates AutoLISP in the active drawing.
#pragma once

#include "platform/object.h"

namespace vexa {

class VLExpression : public AutomationObject {};

class VLApplication : public AutomationObject {
public:
    /// The first expression of the text; refuses a text that has none.
    virtual Ref<VLExpression> read(std::string_view text) = 0;
    /// Numbers, texts and points come back as such, every other value as the empty one. An error of the
    /// evaluation is a `HostError`; nothing is shown to the user.
    virtual Variant eval(const VLExpression& expression) = 0;
};

} // namespace vexa
