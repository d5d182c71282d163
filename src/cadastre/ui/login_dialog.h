// The dialog that asks for the cadastre's login.
#pragma once

#include "foundation/context.h"
#include "platform/cadastre.h"

#include <QDialog>

namespace Ui {
class F_TrelLogin;
}

namespace vexa {

/// One instance serves all attempts of a connection, so that each shows what was typed in the one before.
class F_TrelLogin : public QDialog {
public:
    F_TrelLogin(Context& cx, QWidget* parent);
    ~F_TrelLogin() override;

    /// Shows the dialog modally. Nothing after Cancel or the close box.
    std::optional<TrelLogin> ask();

private:
    void remember();

    Context& m_cx;
    std::unique_ptr<Ui::F_TrelLogin> m_ui;
};

} // namespace vexa
