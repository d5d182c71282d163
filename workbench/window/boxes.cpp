/*
 * Shows modal Qt boxes and file dialogs and turns their outcome into the program's own answers.
 * Each of the three public functions builds its dialog and hands it to run, which keeps it on top
 * and takes away the override cursors while it is open. Texts come in as UTF-8, and file filters
 * are rewritten from a list separated by bars into Qt's form.
 */
#include "workbench/window/boxes.h"

#include "platform/text.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace vexa::workbench {
namespace {

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// A box belongs over the dialog in which the user is working.
QWidget* parentFor(QWidget& window)
{
    // Qt has no active window while another application has the focus; the given window is then
    // the parent.
    return QApplication::activeWindow() ? QApplication::activeWindow() : &window;
}

int run(QDialog& dialog)
{
    // Must live until exec has returned, as its destructor puts the cursors back.
    const WithoutHourglass pointer;
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint); // or the add-in's dialog would cover it
    return dialog.exec();
}

QStringList nameFilters(const std::string& filter)
{
    // The parts are pairs of name and patterns: "Plans (*.dwg)|*.dwg;*.dxf" becomes "Plans (*.dwg
    // *.dxf)". Patterns within the name are cut off so that they do not show twice, and a last
    // part without a partner is left out.
    QStringList filters;
    const auto parts = split(filter, "|");
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string patterns = replaceAll(replaceAll(parts[i + 1], "*.*", "*"), ";", " ");
        filters << qt(trim(parts[i].substr(0, parts[i].find("(*"))) + " (" + patterns + ")");
    }
    return filters;
}

/// Of the first pattern that names one.
QString suffixIn(const QString& nameFilter)
{
    // "Plans (*.dwg *.dxf)" gives "dwg", while "All (*)" gives nothing, so that no suffix is
    // appended.
    return nameFilter.section("(*.", 1).section(' ', 0, 0).section(')', 0, 0);
}

} // namespace

WithoutHourglass::WithoutHourglass()
{
    // Qt keeps override cursors on a stack. Each one taken from the top goes to the front of the
    // vector, which thus ends up in the order in which the destructor has to set them again.
    for (; QApplication::overrideCursor(); QApplication::restoreOverrideCursor())
        m_suspended.insert(m_suspended.begin(), *QApplication::overrideCursor());
}

WithoutHourglass::~WithoutHourglass()
{
    for (const QCursor& cursor : m_suspended)
        QApplication::setOverrideCursor(cursor);
}

BoxAnswer showBox(QWidget& window, std::string_view text, std::string_view title, BoxButtons buttons)
{
    using Box = QMessageBox;
    // The pairs are replaced first, or each of them would become two line breaks.
    Box box(buttons == BoxButtons::Ok ? Box::Information : Box::Question, qt(title),
            qt(text).replace("\r\n", "\n").replace('\r', '\n'),
            buttons == BoxButtons::YesNo      ? Box::Yes | Box::No
            : buttons == BoxButtons::OkCancel ? Box::Ok | Box::Cancel
                                              : Box::Ok,
            parentFor(window));
    // Otherwise Qt may take angle brackets in the message for markup.
    box.setTextFormat(Qt::PlainText);
    const int pressed = run(box);
    // Dismissing the box counts as No here, and below as Cancel, or as Ok where that is the only
    // button.
    if (buttons == BoxButtons::YesNo)
        return pressed == Box::Yes ? BoxAnswer::Yes : BoxAnswer::No;
    return pressed == Box::Ok || buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::Cancel;
}

std::optional<std::string> showFileDialog(QWidget& window, const FileRequest& request)
{
    QFileDialog dialog(parentFor(window), qt(request.title));
    dialog.setNameFilters(nameFilters(request.filter));
    // The add-in also passes the file that was chosen last.
    if (const QFileInfo start(qt(request.folder)); start.exists())
        dialog.setDirectory(start.isDir() ? start.filePath() : start.path());
    if (!request.fileName.empty())
        dialog.selectFile(qt(request.fileName));
    if (request.mustExist)
        dialog.setFileMode(QFileDialog::ExistingFile);
    if (request.mode == FileRequest::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Completes a name typed without a suffix. It has to follow the chosen filter, hence the
        // connection below.
        dialog.setDefaultSuffix(suffixIn(dialog.selectedNameFilter()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&](const QString& filter) { dialog.setDefaultSuffix(suffixIn(filter)); });
    }
    if (run(dialog) != QDialog::Accepted || dialog.selectedFiles().empty())
        return {};
    return dialog.selectedFiles().front().toStdString();
}

BoxAnswer askAboutChanges(QWidget& window, const std::string& drawingName)
{
    using Box = QMessageBox;
    Box box(Box::Warning, "Vexa", qt("Sollen die Änderungen an „" + drawingName + "“ gespeichert werden?"),
            Box::Save | Box::Discard | Box::Cancel, &window);
    box.setTextFormat(Qt::PlainText);
    const int pressed = run(box);
    // Whatever is neither Save nor Discard, such as the Escape key, counts as Cancel.
    return pressed == Box::Save      ? BoxAnswer::Yes
           : pressed == Box::Discard ? BoxAnswer::No
                                     : BoxAnswer::Cancel;
}

} // namespace vexa::workbench
