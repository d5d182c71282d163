// The frame "Profile".
#pragma once

class QWidget;

namespace vexa {

struct Profiles;

QWidget* profilePanel(Profiles& profiles);

} // namespace vexa
