// The frame "Datenbank-Schnittstelle" and the configuration page "DB-Interface".
#pragma once

class QWidget;

namespace vexa {

struct Cadastre;

QWidget* cadastrePanel(Cadastre& cadastre);
QWidget* cadastreConfigPage(Cadastre& cadastre);

} // namespace vexa
