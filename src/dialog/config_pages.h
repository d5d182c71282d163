// The configuration pages. A value counts from the moment it is typed; the accessors read it from its field.
#pragma once

class QWidget;

namespace vexa {

struct Context;

/// Each makes a page, which the caller then owns.
QWidget* pointConfigPage(Context& cx);     ///< "Symbol"
QWidget* symbolConfigPage(Context& cx);    ///< "Signatur"
QWidget* dimensionConfigPage(Context& cx); ///< "Bemassung"
QWidget* breakLineConfigPage();            ///< "Bruchkante"
QWidget* contourConfigPage(Context& cx);   ///< "H-Schicht.L."
QWidget* profileConfigPage(Context& cx);   ///< "Profile"
QWidget* templateConfigPage(Context& cx);  ///< "div."
QWidget* trafficConfigPage();              ///< "Verkehr"

} // namespace vexa
