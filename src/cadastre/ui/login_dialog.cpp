/*
 * Asks for the login and keeps it for the next time. The constructor loads the saved controls,
 * ask() runs the dialog and turns its fields into a TrelLogin, and OK saves the controls before
 * closing. The two paths in the login are left for the caller to fill.
 */
#include "cadastre/ui/login_dialog.h"

#include "foundation/messages.h"
#include "foundation/settings.h"
#include "foundation/ui/controls.h"
#include "foundation/ui/form_settings.h"
#include "platform/numbers.h"
#include "ui_login_dialog.h"

#include <fmt/core.h>

#include <algorithm>

namespace vexa {
namespace {

constexpr std::string_view passwordSetting = "TrelOptions";
constexpr double highestLogLevel = 32767;

} // namespace

F_TrelLogin::F_TrelLogin(Context& cx, QWidget* parent)
    : QDialog(parent), m_cx(cx), m_ui(std::make_unique<Ui::F_TrelLogin>())
{
    m_ui->setupUi(this);
    KVT_FORM_LoadRegSaveControls(cx, *this);
    // Must follow the loading of the controls, which restores this check box.
    if (m_ui->CHK_PwdSave->isChecked())
        attempt(
            [&] { m_ui->txtPassword->setText(toQt(KVT_REG_GetSettingScrambled(cx, passwordSetting, ""))); });

    QLineEdit* level = m_ui->TXT_ConfigTrel_LogLevel;
    filterKeys(level, digitKeys);
    onLostFocus(cx, level, [level] {
        if (level->text().isEmpty())
            level->setText("0");
    });
    onClick(cx, m_ui->cmdOK, [this] {
        remember();
        accept();
    });
    onClick(cx, m_ui->cmdCancel, [this] { reject(); });
}

// Defined here because the header just declares the form class, and the unique_ptr needs the
// complete type to delete it.
F_TrelLogin::~F_TrelLogin() = default;

std::optional<TrelLogin> F_TrelLogin::ask()
{
    // Selecting the password lets a new attempt type over the one before.
    m_ui->txtPassword->setFocus();
    m_ui->txtPassword->selectAll();
    if (exec() != Accepted)
        return {};
    // Limited while still a double, since converting one beyond the range of int is undefined:
    // 40000 becomes 32767.
    const double level = leadingNumber(fromQt(m_ui->TXT_ConfigTrel_LogLevel->text()));
    return TrelLogin{.UserName = fromQt(m_ui->txtUserName->text()),
                     .UserPwd = fromQt(m_ui->txtPassword->text()),
                     .MetaDbName = fromQt(m_ui->TXT_ConfigTrel_MetaDBName->text()),
                     .DebugLevel = static_cast<int>(std::clamp(level, 0.0, highestLogLevel))};
}

void F_TrelLogin::remember()
{
    KVT_FORM_SaveRegSaveControls(m_cx, *this);
    // Stays false when the box is not ticked, when saving reports failure and when it throws. The
    // setting is then written over below, so an older password does not linger.
    bool remembered = false;
    try {
        remembered = m_ui->CHK_PwdSave->isChecked() &&
                     KVT_REG_SaveSettingScrambled(m_cx, passwordSetting, fromQt(m_ui->txtPassword->text()));
    } catch (const HostError& error) {
        showBox(m_cx, BoxKind::Warning, fmt::format("Das Kennwort wird nicht gespeichert: {}", error.what()));
    }
    if (!remembered)
        KVT_REG_SaveSetting(m_cx, passwordSetting, "");
}

} // namespace vexa
