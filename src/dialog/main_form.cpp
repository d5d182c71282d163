// The shell's own work. The subsystems' share is in main_form_panels.cpp.
#include "dialog/main_form.h"

#include "dialog/debug_page.h"
#include "dialog/drawing_settings_panel.h"
#include "dialog/subsystems.h"
#include "foundation/product.h"
#include "foundation/ui/controls.h"
#include "foundation/ui/form_settings.h"
#include "foundation/ui/proportional_layout.h"
#include "foundation/ui/windows.h"
#include "ui_main_form.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

#include <fmt/core.h>

namespace vexa {
namespace {

constexpr std::string_view positionName = "Form";

} // namespace

F_Main::F_Main(Subsystems& subsystems)
    : m_subsystems(subsystems), m_cx(subsystems.cx), m_ui(std::make_unique<Ui::F_Main>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    assemble();
    scaleProportionally(*this);
}

F_Main::~F_Main() = default;

QWidget& F_Main::findCached(std::string_view name, const QMetaObject& type) const
{
    auto entry = m_controls.find(name);
    if (entry == m_controls.end() || !entry->second)
        entry = m_controls.insert_or_assign(std::string(name), findControl(*this, name)).first;
    if (!type.cast(entry->second.data()))
        throw HostError(fmt::format("Der Dialog hat kein passendes Steuerelement {}", name));
    return *entry->second;
}

std::string F_Main::text(std::string_view name) const
{
    return fromQt(controlText(control(name)));
}

void F_Main::setText(std::string_view name, std::string_view text)
{
    control<QLineEdit>(name).setText(toQt(text));
}

bool F_Main::ticked(std::string_view name) const
{
    return control<QAbstractButton>(name).isChecked();
}

std::string F_Main::fieldName(std::string_view name) const
{
    return describeField(control(name));
}

void F_Main::FormVisible(bool visible)
{
    if (visible) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        restorePosition();
        show();
        bringToFront();
    } else {
        saveFormPosition(m_cx, *this, positionName);
        hide();
        activateHost();
    }
    m_cx.system.desktop.DoEvents();
}

void F_Main::FormBackGround()
{
    m_cx.system.desktop.DoEvents();
    activateHost();
}

void F_Main::bringToFront()
{
    KVT_WINDOW_SetTopMost(*this);
    KVT_WINDOW_SetNotTopMost(*this);
}

void F_Main::setHourglass(bool on)
{
    m_hourglasses += on ? 1 : -1;
    if (m_hourglasses > 0)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void F_Main::COMB_DWGProperties_MassStab_SetToCurrentValue(double scale)
{
    m_panels.drawingSettings->showScale(scale);
}

void F_Main::showScaleInForce()
{
    m_panels.drawingSettings->showScaleInForce();
}

void F_Main::addDebugLine(std::string_view line)
{
    m_panels.debug->addLine(line);
}

void F_Main::closeEvent(QCloseEvent* event)
{
    // To Qt a closed window is a hidden one; refusing the event would keep the host from quitting.
    event->accept();
    runHandler(m_cx, [this] {
        saveSettings();
        FormVisible(false);
    });
}

void F_Main::showVersion()
{
    const auto version =
        fmt::format("{} ({:02}.{:02}/{:02})", fromQt(windowTitle()), appMajor, appMinor, appRevision);
    m_ui->StatusBar->setContentsMargins(6, 0, 0, 0);
    m_ui->StatusBar->addWidget(new QLabel(toQt(version)));
    m_ui->StatusBar->addPermanentWidget(new QLabel(toQt(appDescription)));
}

void F_Main::restorePosition()
{
    restoreFormPosition(m_cx, *this, positionName);
}

void F_Main::saveSettings()
{
    KVT_FORM_SaveRegSaveControls(m_cx, *this);
    saveFormPosition(m_cx, *this, positionName);
}

void F_Main::activateHost()
{
    attempt([this] { m_cx.system.desktop.AppActivate(m_cx.AcadApp->Caption()); });
}

} // namespace vexa
