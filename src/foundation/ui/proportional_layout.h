// A form whose controls grow and shrink in proportion to it.
#pragma once

class QWidget;

namespace vexa {

/// The form's layouts arrange its controls once, when it is first shown, and that size becomes its smallest.
/// From then on each control is scaled as the form is; labels and combo boxes keep their height.
///
/// A control tagged "NoResizeScale" stays as it is. What lies inside a container tagged "NORESIZECHILDS" is
/// left to that container's layout. A status bar keeps to the bottom edge.
void scaleProportionally(QWidget& form);

} // namespace vexa
