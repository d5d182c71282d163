/*
 * Connects the page's boxes and buttons with the stored ASCII formats and with import and export.
 * The boxes are reached by array name and index, in the order of `storedColumns` and
 * `storedSeparators`, so display and saving must keep to the same order. Choosing a format fills
 * the boxes; saving hands their texts on and then loads the list again.
 */
#include "points/ui/ascii_page.h"

#include "foundation/files.h"
#include "foundation/product.h"
#include "foundation/scopes.h"
#include "foundation/ui/controls.h"
#include "points/ascii_exchange.h"
#include "points/ascii_formats.h"
#include "ui_ascii_page.h"

namespace vexa {
namespace {

constexpr const char* columnBoxes = "Text2";
constexpr const char* separatorBoxes = "Text3";

} // namespace

AsciiPage::AsciiPage(Points& points) : m_points(points), m_ui(std::make_unique<Ui::AsciiPage>())
{
    m_ui->setupUi(this);
    // Two boxes belong to each stored column, hence twice the count.
    for (std::size_t i = 0; i < 2 * storedColumns.size(); ++i)
        filterKeys(&box(columnBoxes, i), digitKeys);
    for (std::size_t i = 0; i < storedSeparators.size(); ++i)
        filterKeys(&box(separatorBoxes, i), ".,");
    filterKeys(m_ui->TXT_ASCII_DezPlacesCoords, digitKeys);
    filterKeys(m_ui->TXT_ASCII_DezPlacesHeights, digitKeys);

    Context& cx = points.cx;
    onSelect(cx, m_ui->COMB_AsciiKonfig, [this] { showChosenFormat(); });
    onClick(cx, m_ui->CMD_AsciiFormatSave, [this] { saveFormat(); });
    onClick(cx, m_ui->CMD_AsciiImport_FileSelect, [this] { chooseFile(); });
    onClick(cx, m_ui->CMD_AsciiImport, [&] { importPointFile(points); });
    onDrawingCommand(cx, m_ui->CMD_AsciiExport, [&] {
        const Hourglass hourglass(cx);
        exportPointFile(points);
    });
}

// Defined here because the header only declares `Ui::AsciiPage`, and the `unique_ptr` needs the
// complete type to delete it.
AsciiPage::~AsciiPage() = default;

void AsciiPage::COMB_AsciiKonfig_INIT()
{
    m_ui->COMB_AsciiKonfig->clear();
    for (const std::string& name : loadAsciiFormats(m_points))
        m_ui->COMB_AsciiKonfig->addItem(toQt(name));
}

// The result is cast and dereferenced unchecked, so the form must hold a line edit for every index
// that the loops here reach.
QLineEdit& AsciiPage::box(const char* array, std::size_t index) const
{
    return *static_cast<QLineEdit*>(findControl(*this, indexed(array, static_cast<int>(index))));
}

void AsciiPage::showChosenFormat()
{
    // Without a chosen format the page shows an empty name, zeros for the columns and a point as
    // each decimal separator.
    const TypeAsciiFileFormat* chosen = chosenAsciiFormat(m_points);
    const auto format =
        chosen ? *chosen : TypeAsciiFileFormat{.PX_DecSep = ".", .PY_DecSep = ".", .PZ_DecSep = "."};
    m_ui->TXT_AsciiFormatSave->setText(toQt(format.ConfigName));
    // Column i has its start in box 2i and its end in box 2i + 1, so the column at index 3 uses
    // boxes 6 and 7.
    for (std::size_t i = 0; i < storedColumns.size(); ++i) {
        box(columnBoxes, 2 * i).setText(QString::number((format.*storedColumns[i]).from));
        box(columnBoxes, 2 * i + 1).setText(QString::number((format.*storedColumns[i]).to));
    }
    for (std::size_t i = 0; i < storedSeparators.size(); ++i)
        box(separatorBoxes, i).setText(toQt(format.*storedSeparators[i]));
}

void AsciiPage::saveFormat()
{
    FormatTexts format{fromQt(m_ui->TXT_AsciiFormatSave->text())};
    // The texts are passed on unconverted, in the order of the boxes: start and end alternate.
    for (std::size_t i = 0; i < format.columns.size(); ++i)
        format.columns[i] = fromQt(box(columnBoxes, i).text());
    for (std::size_t i = 0; i < format.separators.size(); ++i)
        format.separators[i] = fromQt(box(separatorBoxes, i).text());
    saveAsciiFormat(m_points.cx, format);
    // Loading again brings a new or changed format into the list.
    COMB_AsciiKonfig_INIT();
}

void AsciiPage::chooseFile()
{
    const auto path = KVT_FileDialog(
        m_points.cx,
        {.extension = "asc", .allFiles = true, .title = std::string(appTitle) + " - ImportDatei waehlen"});
    // A cancelled dialog gives no path and so empties the box.
    m_ui->TXT_AsciiImport_FileName->setText(toQt(path.value_or("")));
}

} // namespace vexa
