/*
 * Runs the dialog for a series of cross sections: it reads the fields, passes widths, spacing and
 * layout to m_sections, and leaves the geometry to it. Work that prompts in the drawing goes
 * through inDrawing, which disables the form for that time and brings it back afterwards. The
 * disabled state is shared with closeEvent, which refuses to close the form until the work has
 * ended. OK and a completed run save the fields, while every accepted close saves the position and
 * shows the main form again.
 */
#include "terrain_profiles/profiles/ui/cross_section_form.h"

#include "foundation/scopes.h"
#include "foundation/ui/controls.h"
#include "foundation/ui/form_settings.h"
#include "foundation/ui/windows.h"
#include "platform/numbers.h"
#include "ui_cross_section_form.h"

#include <QCloseEvent>

namespace vexa {
namespace {

constexpr std::string_view positionName = "ProfForm";

/// Unlike the main dialog's, these fields are given a decimal point, but a comma is no less one.
double numberIn(const QLineEdit* field)
{
    return leadingNumberEitherMark(fromQt(field->text()));
}

void showNumber(QLineEdit* field, double value)
{
    field->setText(toQt(numberText(value, DecimalMark::Point)));
}

} // namespace

F_Profil::F_Profil(Profiles& profiles)
    : m_cx(profiles.cx), m_ui(std::make_unique<Ui::F_Profil>()), m_sections(profiles)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Qt deletes the form after an accepted close, so it has to be created with new and must not
    // be used by its creator afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // The handlers are connected before the saved values are loaded, so that a restored tick can
    // reach CHK_CoordsManualInput_Click and set the fields to match.
    connectControls();
    restoreFormPosition(m_cx, *this, positionName);
    KVT_FORM_LoadRegSaveControls(m_cx, *this);
}

// Defined here because unique_ptr needs the complete Ui::F_Profil to delete it.
F_Profil::~F_Profil() = default;

void F_Profil::connectControls()
{
    const Ui::F_Profil& ui = *m_ui;
    onClick(m_cx, ui.CMD_SelectAchse,
            [this] { inDrawing(Meanwhile::Hidden, [this] { m_sections.pickAxis(); }); });
    onClick(m_cx, ui.CMD_SelectFuehrung, [this] { CMD_SelectFuehrung_Click(); });
    onClick(m_cx, ui.CMD_DrawSchnittLinien_0, [this] { CMD_DrawSchnittLinien_Click(); });
    onClick(m_cx, ui.CMD_DrawSchnittLinien_1, [this] { m_sections.eraseSectionLines(); });
    onClick(m_cx, ui.CMD_CoordsShowBasePoint, [this] { CMD_CoordsShowBasePoint_Click(); });
    onToggle(m_cx, ui.CHK_CoordsManualInput, [this] { CHK_CoordsManualInput_Click(); });
    onClick(m_cx, ui.CMD_Execute, [this] { CMD_Execute_Click(); });
    onClick(m_cx, ui.CMD_OK, [this] { CMD_OK_Click(); });
    onClick(m_cx, ui.CMD_Cancel, [this] { close(); });
    // Widths and spacing are lengths; places and offsets may lie anywhere.
    for (QWidget* field : {ui.TXT_Number_0, ui.TXT_Number_1, ui.TXT_Number_2})
        filterKeys(field, pointNumberKeys);
    for (QWidget* field : {ui.TXT_Coords_0, ui.TXT_Coords_1, ui.TXT_Coords_2, ui.TXT_Coords_3})
        filterKeys(field, signedPointNumberKeys);
}

void F_Profil::inDrawing(Meanwhile meanwhile, const std::function<void()>& work)
{
    // Set up before the form is changed, so the form also comes back when the work throws or
    // returns early. Making it topmost and at once not topmost raises it without pinning it there.
    const AtScopeEnd comeBack([this] {
        setEnabled(true);
        show();
        KVT_WINDOW_SetTopMost(*this);
        KVT_WINDOW_SetNotTopMost(*this);
    });
    KVT_WINDOW_SetNotTopMost(*this);
    setEnabled(false);
    if (meanwhile == Meanwhile::Hidden)
        hide();
    m_cx.form().FormBackGround();
    work();
}

void F_Profil::CMD_SelectFuehrung_Click()
{
    inDrawing(Meanwhile::Disabled, [this] {
        const auto left = m_cx.utility().GetDistance("\r\nAbstand Achse zu linker Führungslinie zeigen: ");
        // Without a left distance both fields keep their values. Without a right one the left is
        // used, as the prompt offers.
        if (!left)
            return;
        showNumber(m_ui->TXT_Number_0, *left);
        const auto right = m_cx.utility().GetDistance("\r\nAbstand Achse zu rechter Führungslinie zeigen <" +
                                                      fromQt(m_ui->TXT_Number_0->text()) + ">: ");
        showNumber(m_ui->TXT_Number_1, right.value_or(*left));
    });
}

void F_Profil::CMD_CoordsShowBasePoint_Click()
{
    inDrawing(Meanwhile::Hidden, [this] {
        if (const auto point = m_cx.utility().GetPoint("\r\nBasispunkt des ersten Profils zeigen: ")) {
            showNumber(m_ui->TXT_Coords_0, point->x);
            showNumber(m_ui->TXT_Coords_1, point->y);
        }
    });
}

void F_Profil::CHK_CoordsManualInput_Click()
{
    const Ui::F_Profil& ui = *m_ui;
    // The list type is spelled out because the fields and the button have different pointer types.
    for (QWidget* control : std::initializer_list<QWidget*>{ui.TXT_Coords_0, ui.TXT_Coords_1, ui.TXT_Coords_2,
                                                            ui.TXT_Coords_3, ui.CMD_CoordsShowBasePoint})
        control->setEnabled(!ui.CHK_CoordsManualInput->isChecked());
}

void F_Profil::CMD_DrawSchnittLinien_Click()
{
    setCursor(Qt::WaitCursor);
    // The guard gives the normal cursor back even if the drawing of the lines throws.
    const AtScopeEnd normalCursor([this] { unsetCursor(); });
    m_sections.drawSectionLines({.leftWidth = numberIn(m_ui->TXT_Number_0),
                                 .rightWidth = numberIn(m_ui->TXT_Number_1),
                                 .spacing = numberIn(m_ui->TXT_Number_2)});
}

void F_Profil::CMD_Execute_Click()
{
    const Ui::F_Profil& ui = *m_ui;
    // The step is read whether or not the box is ticked. A ticked box disables the fields and
    // leaves firstBasePoint unset.
    SeriesLayout layout{.step = {numberIn(ui.TXT_Coords_2), numberIn(ui.TXT_Coords_3), 0},
                        .labelA = fromQt(ui.TXT_Beschriftung_0->text()),
                        .labelB = fromQt(ui.TXT_Beschriftung_1->text())};
    if (!ui.CHK_CoordsManualInput->isChecked())
        layout.firstBasePoint = Point3{numberIn(ui.TXT_Coords_0), numberIn(ui.TXT_Coords_1), 0};
    inDrawing(Meanwhile::Disabled, [&] { m_sections.createProfiles(layout); });
    // This has to follow inDrawing, not run inside it: there the form is still disabled and
    // closeEvent would refuse. If the work throws, this line is not reached and the form stays
    // open.
    CMD_OK_Click();
}

void F_Profil::CMD_OK_Click()
{
    // Saved here and not in closeEvent, so Cancel and the window's own close button discard the
    // entries.
    KVT_FORM_SaveRegSaveControls(m_cx, *this);
    close();
}

void F_Profil::closeEvent(QCloseEvent* event)
{
    // A handler that waits at a prompt still needs the dialog.
    event->setAccepted(isEnabled());
    if (!event->isAccepted())
        return;
    // Reached by every way of closing, so the position is kept even after Cancel.
    runHandler(m_cx, [this] {
        saveFormPosition(m_cx, *this, positionName);
        m_cx.form().FormVisible(true);
    });
}

} // namespace vexa
