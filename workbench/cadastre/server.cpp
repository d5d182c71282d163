/*
 * Answers the add-in's calls on the cadastre: login, drawing stored entries, entering or deleting
 * selected ones, and picking blocks on screen. Init2 opens the database and m_database keeps it
 * until Finalize. Drawing, entering and deleting go through exchange, which lends a
 * CadastreExchange the drawing, the database, the layout and the means to ask and report.
 * reporting wraps that work and turns a HostError into a message. Scales, distances and the symbol
 * folder are read when an exchange runs, so they must be set before the call that is to use them.
 */
#include "workbench/cadastre/server.h"

#include "platform/text.h"
#include "workbench/cadastre/exchange.h"
#include "workbench/commands/editor.h"
#include "workbench/commands/scoped_value.h"
#include "workbench/system/atomic_file.h"
#include "workbench/system/paths.h"

#include <fmt/core.h>

namespace vexa::workbench {
namespace {

constexpr std::string_view title = "Verkehrszeichenkataster";
constexpr std::size_t keptMessages = 30;
constexpr int connected = 0;
constexpr int refused = 1;

/// The debug level from which the message window keeps a message.
enum class Level { Problem, Result, Detail };

class CadastreServer : public TrelInterface {
public:
    CadastreServer(Editor& editor, System& system, std::string folder)
        : m_open(editor.open()), m_editor(editor), m_system(system), m_folder(std::move(folder))
    {
    }

    int Init2(AcadApplication&, SymbolFiles catalogue, const TrelLogin& login) override
    {
        // The former connection goes first, so that a login that throws does not leave it in use.
        Finalize();
        // Has to be set before logIn, whose messages are already filtered by it.
        m_debugLevel = login.DebugLevel;
        m_catalogue = std::move(catalogue);
        m_userSigns = login.UserDefVZPath;
        m_database = logIn(login.UserName, login.UserPwd, trim(login.MetaDbName));
        if (m_database && !trim(login.ConfigDBFullName).empty())
            reporting([&] { m_database->adoptStatuses(nativePath(login.ConfigDBFullName)); });
        return m_database ? connected : refused;
    }

    void Finalize() override { m_database.reset(); }

    void MessageShow() override
    {
        m_system.desktop.MsgBox(m_messages.empty() ? "Keine Meldungen" : join(m_messages, "\n"), title,
                                BoxButtons::Ok);
    }

    // Not wrapped in reporting: without a connection the caller gets the HostError instead of a
    // list.
    std::vector<TrelSymbStatus> getSymbStatusList() override { return database()->statuses(); }

    void getTrelElements_FromDB(bool signs, std::string_view date, const std::vector<int>& statuses,
                                bool markings) override
    {
        exchange([&](CadastreExchange& cadastre) {
            // Checked before anything is drawn. An empty date is let through and handed on as an
            // empty string.
            if (!date.empty() && !like(date, "####-##-##"))
                throw HostError(fmt::format("\"{}\" ist kein Datum (JJJJ-MM-TT)", date));
            const auto draw = [&](CadastreEntry::Kind kind) {
                return cadastre.draw(kind, statuses, std::string(date));
            };
            // A kind that was not asked for contributes an empty result, so the message below
            // needs no case for it.
            const DrawnEntries posts = signs ? draw(CadastreEntry::Kind::Post) : DrawnEntries();
            const DrawnEntries marks = markings ? draw(CadastreEntry::Kind::Marking) : DrawnEntries();
            return fmt::format(
                "Befestigungen gezeichnet: {}, Bodenmarkierungen gezeichnet: {}, nicht lesbar: {}",
                posts.drawn, marks.drawn, posts.unreadable + marks.unreadable);
        });
    }

    void selectTrelElements_OnScreen(AcadDocument&) override
    {
        select([this](const std::set<Handle>& shown) {
            std::vector<Handle> found;
            for (const auto& [id, elements] : installationsIn(m_open->drawing())) {
                const auto isShown = [&](const SignElement& element) {
                    return shown.contains(element.entity->handle);
                };
                // One element that is shown brings in its whole installation: where a post has a
                // view and two signs, picking one sign selects four blocks. An empty id connects
                // nothing, or blocks without an id would pass for one installation.
                const bool connects = !id.empty() && std::ranges::any_of(elements, isShown);
                for (const SignElement& element : elements)
                    if (connects || isShown(element))
                        found.push_back(element.entity->handle);
            }
            return found;
        });
    }

    void selectNoTrelElements_OnScreen(AcadDocument&) override
    {
        select([this](const std::set<Handle>& shown) {
            const Drawing& drawing = m_open->drawing();
            std::vector<Handle> found;
            // Keeps the blocks that signElement does not recognise. Lines, texts and the like fall
            // out at the test for Insert.
            for (const Handle handle : shown)
                if (const Entity& entity = *drawing.find(handle);
                    entity.as<Insert>() && !signElement(drawing, entity))
                    found.push_back(handle);
            return found;
        });
    }

    void DwgElements_ToTrel() override
    {
        // enter needs the date as well, hence the lambda. The two deletions can hand over the
        // member function itself.
        withSelection("Einträge geschrieben",
                      [this](CadastreExchange& cadastre, const std::set<Handle>& selected) {
                          return cadastre.enter(selected, today());
                      });
    }

    void DwgElements_DeleteFromTrel() override
    {
        withSelection("Befestigungen gelöscht oder geändert", &CadastreExchange::removeSigns);
    }

    void DwgElements_DeleteBMFromTrel() override
    {
        withSelection("Bodenmarkierungen gelöscht", &CadastreExchange::removeMarkings);
    }

    // The setters just store their values. Init2 and Finalize leave these alone, so they hold
    // across logins.
    void SetSymbScale_Befestigung(double scale) override { m_layout.postScale = scale; }
    void SetSymbScale_Betrachtung(double scale) override { m_layout.viewScale = scale; }
    void SetSymbScale_VSchild(double scale) override { m_layout.signScale = scale; }
    void SetSymbDist_VSchild(double distance) override { m_layout.addedDistance = distance; }
    void SetSymbScaleY_VSchild(double factor) override { m_layout.distanceFactor = factor; }
    void SetAcadSymbPath(std::string_view folder) override { m_symbolFolder = folder; }

private:
    std::shared_ptr<CadastreDatabase> logIn(const std::string& user, const std::string& password,
                                            const std::string& name)
    {
        // Reports the reason and gives the null pointer that Init2 turns into refused.
        const auto refuse = [this](std::string_view reason) {
            report(Level::Problem, fmt::format("Anmeldung abgelehnt: {}", reason));
            return nullptr;
        };
        // The name becomes part of a file path below, so it is checked before a folder or file is
        // touched.
        if (!isPlainName(name))
            return refuse("Der Name der MetaDB ist ungültig");
        // The user name is trimmed here and below, while the password counts as typed, spaces
        // included.
        if (trim(user).empty() || password.empty())
            return refuse("Benutzername und Kennwort dürfen nicht leer sein");

        makeFolders(m_folder);
        auto opened = std::make_shared<CadastreDatabase>(nativePath(m_folder + '/' + name + ".sqlite"));
        const auto login = opened->logIn(trim(user), password);
        if (login == CadastreDatabase::Login::Refused)
            return refuse("Benutzername oder Kennwort ist falsch");
        if (login == CadastreDatabase::Login::Created)
            m_system.desktop.MsgBox(
                fmt::format("Die Datenbank {} wurde für den Benutzer {} neu angelegt.", name, trim(user)),
                title, BoxButtons::Ok);
        report(Level::Result, fmt::format("Verbunden mit {} als {}", name, trim(user)));
        return opened;
    }

    /// Work that holds it can finish, even if the user disconnects meanwhile.
    std::shared_ptr<CadastreDatabase> database() const
    {
        if (!m_database)
            throw HostError("Es besteht keine Verbindung zur Datenbank");
        return m_database;
    }

    Editor& editor() const
    {
        // Called for its refusal alone: once the drawing is closed this throws, and m_editor, a
        // plain reference that keeps nothing alive, is not handed out.
        m_open->drawing();
        return m_editor;
    }

    /// The dialog stays in reach while a prompt waits.
    void requireIdleHost() const
    {
        if (!editor().isQuiescent())
            throw HostError("Es ist noch ein Befehl aktiv");
    }

    std::optional<std::set<Handle>> askForObjects() const
    {
        requireIdleHost();
        const auto shown = editor().prompts().selection();
        // No answer stays distinct from an empty one. The set drops duplicates and makes the
        // lookups of the callers quick.
        return shown ? std::optional(std::set<Handle>(shown->begin(), shown->end())) : std::nullopt;
    }

    void select(const std::function<std::vector<Handle>(const std::set<Handle>&)>& choose)
    {
        reporting([&] {
            // Without an answer the present selection stays as it is and nothing is reported.
            if (const auto shown = askForObjects()) {
                const auto found = choose(*shown);
                editor().setPickfirst(found);
                report(Level::Result, fmt::format("Blöcke selektiert: {}", found.size()));
            }
        });
    }

    /// Takes what is selected, and asks where nothing is.
    void withSelection(std::string_view outcome,
                       const std::function<int(CadastreExchange&, const std::set<Handle>&)>& work)
    {
        reporting([&] {
            const auto first = editor().pickfirst();
            // This tests whether there is an answer, not whether it holds something. A selection
            // made beforehand skips askForObjects, which is why exchange checks for an idle host
            // itself.
            if (const auto selected =
                    first.empty() ? askForObjects() : std::set<Handle>(first.begin(), first.end()))
                exchange([&](CadastreExchange& cadastre) {
                    return fmt::format("{}: {}", outcome, work(cadastre, *selected));
                });
        });
    }

    void exchange(const std::function<std::string(CadastreExchange&)>& work)
    {
        // Within withSelection this is nested: a HostError from the work is reported here and does
        // not reach the outer call, so it is said once.
        reporting([&] {
            requireIdleHost();
            const auto held = database();
            CadastreExchange cadastre{
                .open = m_open,
                .database = *held,
                .layout = m_layout,
                .blockFile = [this](std::string_view block) { return blockFile(block); },
                .warn = [this](const std::string& text) { report(Level::Problem, text); },
                .note = [this](const std::string& text) { report(Level::Detail, text); },
                .confirm =
                    [this](const std::string& question) {
                        return m_system.desktop.MsgBox(question, title, BoxButtons::YesNo) == BoxAnswer::Yes;
                    }};
            // A marking comes back as it was entered; the add-in has nothing to rebuild.
            const ScopedValue unheard(cadastre.drawing.onModified, {});
            report(Level::Result, work(cadastre));
        });
    }

    std::optional<std::string> blockFile(std::string_view block) const
    {
        // Folder C:\Signs and block Z1 give C:\Signs\Z1.dwg. Without a folder, or with a name that
        // is not plain, the path stays empty.
        const auto fileIn = [&](const std::string& folder) {
            return folder.empty() || !isPlainName(block) ? "" : fmt::format("{}\\{}.dwg", folder, block);
        };
        // The first file that exists wins: the user's own signs go before the catalogue, and the
        // symbol folder is the last resort. The three paths are worked out before the first is
        // tested.
        for (const std::string& path :
             {fileIn(m_userSigns), m_catalogue(block).value_or(""), fileIn(m_symbolFolder)})
            if (m_system.files.FileExists(path))
                return nativePath(path);
        return {};
    }

    std::string today() const
    {
        const std::chrono::year_month_day day(std::chrono::floor<std::chrono::days>(m_system.clock.Now()));
        // Padding turns month 3 into 03, which gives the form that getTrelElements_FromDB accepts
        // and lets such texts sort in the order of their days.
        return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(day.year()),
                           static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    }

    void reporting(const std::function<void()>& work)
    {
        try {
            work();
        } catch (const HostError& error) {
            // Other exceptions pass through. So does one that report throws itself, as it does
            // when the drawing has been closed.
            report(Level::Problem, error.what());
        }
    }

    void report(Level level, const std::string& text)
    {
        if (level != Level::Detail)
            editor().say(text);
        // Problem is 0, Result 1 and Detail 2, so debug level 1 keeps problems and results and
        // drops details. What the editor says does not depend on that level.
        if (static_cast<int>(level) > m_debugLevel)
            return;
        // With 30 messages kept, the oldest goes before the new one is added, so the list does not
        // grow beyond that.
        if (m_messages.size() == keptMessages)
            m_messages.erase(m_messages.begin());
        m_messages.push_back(text);
    }

    SharedDrawing m_open;
    Editor& m_editor;
    System& m_system;
    std::string m_folder;
    std::shared_ptr<CadastreDatabase> m_database;
    SymbolFiles m_catalogue;
    std::string m_userSigns;
    std::string m_symbolFolder;
    SignLayout m_layout;
    int m_debugLevel = 0;
    // Not cleared by Finalize or a new login, so MessageShow can still tell why a login was
    // refused.
    std::vector<std::string> m_messages;
};

} // namespace

Ref<AutomationObject> makeCadastreServer(Editor& editor, System& system, const std::string& folder)
{
    // The server refers to the editor and the system without owning them; the system has to
    // outlive it.
    return std::make_shared<CadastreServer>(editor, system, folder);
}

} // namespace vexa::workbench
