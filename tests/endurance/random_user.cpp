/*
 * Makes up script steps and answers prompts, boxes and file dialogs by chance. Steps and answers
 * draw from one generator, in the order in which they are asked for, so a seed repeats a run only
 * while the number and order of draws stay the same. The steps are built from what the session
 * offers at the moment, such as visible buttons, entities and property rows, and the lists are put
 * in a fixed order where Qt gives none.
 */
#include "tests/endurance/random_user.h"

#include "platform/text.h"
#include "workbench/automation/document.h"
#include "workbench/script/controls.h"

#include <QAbstractButton>
#include <QApplication>

#include <fmt/core.h>

namespace vexa::test {

using workbench::Answer;
using workbench::Handle;
using Kind = workbench::Request::Kind;

// The exchange puts this user into the terminal and keeps the former one in a single move. There
// has to be a former one, as it is dereferenced at once.
RandomUser::RandomUser(Session& session, unsigned seed)
    : m_session(session), m_script(*std::exchange(session.host().terminal().user, this)), m_random(seed)
{
}

RandomUser::~RandomUser()
{
    // The session and the former user must outlive this object.
    m_session.host().terminal().user = &m_script;
}

std::string RandomUser::nextStep()
{
    // The chances apply one after the other, each to what the earlier ones left over. A button is
    // thus clicked in about 44 of 100 steps: 14/15 * 24/25 * 99/100 * 1/2.
    if (oneIn(15))
        return someSetting();
    if (oneIn(25))
        return someDrag();
    if (oneIn(100))
        return "click CMD_TrelInt_DBConnect(0)\nset txtUserName Beispiel\nset txtPassword Beispiel\nclick "
               "cmdOK";
    if (oneIn(2))
        return "click " + someButton();
    if (oneIn(3))
        return someProperty();
    if (oneIn(3)) {
        const auto chosen = someEntities(1);
        // The bare "select" comes when nothing was found, and otherwise one time in four. The
        // handle is written in hexadecimal: 431 gives "select #1AF".
        return chosen.empty() || oneIn(4) ? "select" : fmt::format("select #{:X}", chosen[0]);
    }
    if (oneIn(10))
        return oneOf<std::string>(
            {"save zufall.dxf", "open zufall.dxf", "drop home/addin/Symbols/Leitungen/KD.dwg",
             "set COMB_DWGProperties_MassStab 250", "set COMB_DWGProperties_MassStab 1000"});
    // Repeated entries raise the odds: MOVE and U come two times in ten each.
    return "command " + oneOf<std::string>(
                            {"MOVE", "MOVE", "ERASE", "PLINE", "LINE", "3DPOLY", "LAYER", "U", "U", "REDO"});
}

Answer RandomUser::ask(const workbench::Request& request)
{
    if (oneIn(12))
        return workbench::Escape();
    // Once something is selected the answer is empty, so that a prompt which goes on asking until
    // then comes to an end.
    if (oneIn(8) || !request.selected.empty())
        return std::string();
    switch (request.kind) {
    case Kind::Point:
        return somewhere();
    case Kind::Number:
        return someNumber();
    case Kind::Object:
    case Kind::Selection:
        // An object prompt gets one entity, a selection up to twelve. If none of the chosen kind
        // exists, a point is given instead.
        if (const auto chosen = someEntities(request.kind == Kind::Object ? 1 : 12); !chosen.empty())
            return chosen;
        return somewhere();
    case Kind::Text:
        break;
    }
    return oneOf<std::string>({"101", "111", "166", "A", "E", "G", "J", "M", "N", "Z", "Straße", "\"(\\"});
}

BoxAnswer RandomUser::answerBox(std::string_view, std::string_view, BoxButtons buttons)
{
    // Answers only with a button that the box has; a box with neither pair gets Ok.
    if (buttons == BoxButtons::YesNo)
        return oneIn(3) ? BoxAnswer::No : BoxAnswer::Yes;
    return buttons == BoxButtons::OkCancel && oneIn(3) ? BoxAnswer::Cancel : BoxAnswer::Ok;
}

std::optional<std::string> RandomUser::chooseFile(const FileRequest&)
{
    if (oneIn(3))
        return {};
    return oneOf<std::string>(
        {"examples/aufnahme.asc", "home/addin/Themen.mdb", "zufall.txt", "fehlt/datei"});
}

Point3 RandomUser::somewhere()
{
    // Steps of 0.1 from 0 to 139.9, and below to 89.9: a draw of 2815 leaves 15, hence 1.5.
    // Separate statements fix which coordinate is drawn first.
    const double x = m_random() % 1400 / 10.0;
    const double y = m_random() % 900 / 10.0;
    return {4472300 + x, 5331800 + y, 0};
}

std::vector<Handle> RandomUser::someEntities(int most)
{
    const Entities all =
        m_session.entities({.type = oneOf<std::string>({"LWPOLYLINE", "LWPOLYLINE", "INSERT", "LINE", "*"})});
    std::vector<Handle> chosen;
    // Draws between one and that many, with repetition, so an entity may be chosen twice.
    for (int count = 1 + m_random() % most; count > 0 && !all.empty(); --count)
        chosen.push_back(workbench::handleOf(*oneOf(all)));
    return chosen;
}

std::string RandomUser::someNumber()
{
    // Besides usable values there are zero, a negative one, one far too large and one that is no
    // number.
    return oneOf<std::string>({"0", "-1", "0.5", "1", "2", "5", "12", "90", "500", "1e300", "x"});
}

std::string RandomUser::someButton()
{
    std::vector<std::string> names;
    for (const QWidget* window : QApplication::topLevelWidgets())
        for (const auto* button : window->findChildren<QAbstractButton*>())
            if (window->isVisible() && button->isEnabled() && !button->objectName().startsWith("qt_"))
                names.push_back(button->objectName().toStdString());
    // A button without a name cannot be addressed by a script. The sorting below makes the choice
    // independent of the order in which Qt lists its windows; oneOf() needs at least one name to
    // be left.
    std::erase(names, "");
    std::ranges::sort(names);
    return oneOf(names);
}

std::string RandomUser::someSetting()
{
    // The map sorts the names and keeps each once, so the same draw finds the same control
    // whatever the order of the widgets.
    std::map<std::string, std::vector<std::string>> entries;
    for (const QWidget* window : QApplication::topLevelWidgets())
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const std::string name = control->objectName().toStdString();
            if (!window->isVisible() || !control->isEnabled())
                continue;
            if (name.starts_with("COMB_"))
                entries[name] = workbench::contentsOf(*control);
            else if (name.starts_with("TXT_"))
                entries[name] = {};
        }
    const auto& [name, choices] = *std::next(entries.begin(), m_random() % entries.size());
    // A control without choices gets a number or, one time in eight, an empty text.
    return "set " + name + ' ' + (!choices.empty() ? oneOf(choices) : oneIn(8) ? "" : someNumber());
}

std::string RandomUser::someDrag()
{
    const std::string tree = "TREE_RixThemes(2)";
    const auto themes = workbench::contentsOf(workbench::controlNamed(tree));
    return themes.empty() || oneIn(3) ? "drag DWGThumbNail" : "drag " + tree + ' ' + oneOf(themes);
}

std::string RandomUser::someProperty()
{
    workbench::Workbench& host = m_session.host();
    std::vector<workbench::Palette::Row> rows;
    host.editor().look([&] { rows = host.palette().rowsFor(host.selection()); });
    // With no rows there is nothing to set, so the step only prints.
    if (rows.empty())
        return "print properties";
    const auto row = oneOf(rows);
    return "property " + row.name + " = " + (row.choices.empty() ? someNumber() : oneOf(row.choices));
}

} // namespace vexa::test
