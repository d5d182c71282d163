// The frames "Signaturen" and "Bemassung".
#pragma once

class QWidget;

namespace vexa {

struct Context;
struct Symbols;

/// Each makes a panel, which the caller then owns.
QWidget* symbolsPanel(Symbols& symbols);
QWidget* dimensionsPanel(Context& cx);

} // namespace vexa
