// The two pages "Rix": the active themes to drag from, and their configuration.
#pragma once

class QWidget;

namespace vexa {

struct Themes;

/// They work together, and belong into one dialog.
struct ThemePages {
    QWidget* themes;
    QWidget* configuration;
};

ThemePages themePages(Themes& themes);

} // namespace vexa
