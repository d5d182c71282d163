/*
 * Moves sign posts and floor markings between the open drawing and the database. Entering cuts the
 * entities of an installation or marking out into a small drawing of their own, the excerpt, and
 * stores it as DXF text; drawing parses that text and imports what is not there yet. Posts are
 * stored without the spreading that the layout gives them, so the layout is removed on the way in
 * and applied on the way out. Database changes run inside one transaction per operation, and
 * skipped items are reported through warn.
 */
#include "workbench/cadastre/exchange.h"

#include "platform/text.h"
#include "workbench/cadastre/markings.h"
#include "workbench/drawing/copying.h"
#include "workbench/drawing/records.h"
#include "workbench/dxf/dxf.h"

#include <fmt/core.h>

namespace vexa::workbench {
namespace {

using Kind = CadastreEntry::Kind;
using Members = std::vector<const Entity*>;

/// Farther from its entry than this, a post may well be another one with the same id.
constexpr double samePlace = 1;

std::string titleOf(Kind kind, const std::string& name)
{
    return (kind == Kind::Post ? "Befestigung " : "Bodenmarkierung ") + name;
}

// The pointers still belong to the drawing that the elements came from, which has to outlive the
// list.
Members entitiesOf(const SignElements& elements)
{
    Members entities;
    for (const SignElement& element : elements)
        entities.push_back(element.entity);
    return entities;
}

bool touches(const std::set<Handle>& selected, const Members& members)
{
    return std::ranges::any_of(members,
                               [&](const Entity* member) { return selected.contains(member->handle); });
}

std::unique_ptr<Drawing> excerptOf(const Drawing& drawing, const Members& members)
{
    auto excerpt = std::make_unique<Drawing>();
    completeDrawing(*excerpt);
    importExcerpt(*excerpt, drawing, members);
    return excerpt;
}

// Reverses dxfOf(): the UTF-8 text goes back to the code page before it is parsed.
std::unique_ptr<Drawing> excerptOf(const CadastreEntry& entry)
{
    return parseDxf(toWindows1252(entry.dxf), titleOf(entry.kind, entry.name));
}

/// Null where the stored text is damaged, as a broken file or another program may leave it; `warn` hears why.
std::unique_ptr<Drawing> readableExcerptOf(const CadastreEntry& entry,
                                           const std::function<void(const std::string&)>& warn)
{
    try {
        return excerptOf(entry);
    } catch (const HostError& error) {
        warn(error.what());
        return nullptr;
    }
}

std::string dxfOf(const Drawing& excerpt)
{
    std::string text;
    printDxf(excerpt, [&](std::string_view bytes) { text += bytes; });
    // The database holds UTF-8, and a drawing of R2004 is written in its code page.
    return fromWindows1252(text);
}

/// The last status whose patterns fit the layer and the block of a post or a base line; else the first.
int statusFor(CadastreDatabase& database, const Entity& entity)
{
    const auto statuses = database.statuses();
    if (statuses.empty())
        throw HostError("Die Datenbank kennt keinen Status");
    const auto* insert = entity.as<Insert>();
    // Searches from the end so that a special pattern beats a general one listed earlier. With '*'
    // for status 1 and '*Planung*' for status 2, the layer "planung_nord" fits both and gets 2,
    // while "Nord" gets 1. Both sides are put in upper case first, and the block pattern counts
    // only for inserts.
    const auto found = std::find_if(statuses.rbegin(), statuses.rend(), [&](const TrelSymbStatus& status) {
        return like(toUpper(entity.layer), toUpper(status.EntLayer)) &&
               (!insert || like(toUpper(insert->block), toUpper(status.EntBlName)));
    });
    return found == statuses.rend() ? statuses.front().id : found->id;
}

// An entry whose status is not in the table may be changed, as nothing marks it as locked.
bool mayChange(CadastreExchange& exchange, const CadastreEntry& entry)
{
    for (const TrelSymbStatus& status : exchange.database.statuses())
        if (status.id == entry.status && !status.IsEditable) {
            exchange.warn(fmt::format("{} hat den Status {} und kann nicht geändert werden",
                                      titleOf(entry.kind, entry.name), status.shortName));
            return false;
        }
    return true;
}

/// The stored entry, where there is one that may be changed.
std::optional<CadastreEntry> toRemove(CadastreExchange& exchange, Kind kind, const std::string& name)
{
    auto entry = exchange.database.find(kind, name);
    if (!entry)
        exchange.warn(titleOf(kind, name) + " steht nicht in der Datenbank");
    return entry && mayChange(exchange, *entry) ? entry : std::nullopt;
}

bool hasOnePost(CadastreExchange& exchange, const std::string& id, const SignElements& elements)
{
    // The count must be exactly one: without a post there is no place to compare, and with several
    // the id would not tell which installation is meant.
    const auto posts = std::ranges::count(elements, SignElement::Kind::Post, &SignElement::kind);
    if (id.empty())
        exchange.warn("Elemente ohne MAST_ID werden nicht eingetragen");
    else if (posts != 1)
        exchange.warn(fmt::format("{} wird nicht eingetragen: Sie steht {} in der Zeichnung",
                                  titleOf(Kind::Post, id), posts == 0 ? "nicht" : "mehrfach"));
    return !id.empty() && posts == 1;
}

// Returns nothing if the post is unsuitable or the user declines. The day stays empty here,
// because store() decides it.
std::optional<CadastreEntry> postEntry(CadastreExchange& exchange, const std::string& id,
                                       const SignElements& elements)
{
    if (!hasOnePost(exchange, id, elements))
        return {};
    if (const auto old = exchange.database.find(Kind::Post, id)) {
        // A damaged entry is replaced: nothing else could mend it.
        const auto stored = readableExcerptOf(
            *old, [&](const std::string& why) { exchange.warn(why + "; der Eintrag wird ersetzt"); });
        const SignElements installation = stored ? installationIn(*stored) : SignElements();
        // Asks only if the stored installation is readable, not empty and more than samePlace
        // away; otherwise the old entry is replaced without a question.
        if (!installation.empty() && distanceBetween(installation.front(), elements.front()) > samePlace &&
            !exchange.confirm(titleOf(Kind::Post, id) +
                              " steht in der Datenbank an einer anderen Stelle. Eintrag ersetzen?"))
            return {};
    }
    const auto excerpt = excerptOf(exchange.drawing, entitiesOf(elements));
    // Works on the excerpt, so the drawing itself keeps its spread signs.
    removeSpreading(*excerpt, exchange.layout);
    return CadastreEntry{
        Kind::Post, id, statusFor(exchange.database, *elements.front().entity), {}, dxfOf(*excerpt)};
}

bool store(CadastreExchange& exchange, CadastreEntry entry, const std::string& today)
{
    const auto old = exchange.database.find(entry.kind, entry.name);
    if (old && !mayChange(exchange, *old))
        return false;
    // The day belongs to the status, not to the entry: entering a post again with status 1 keeps
    // its old day, while a change from 1 to 2 sets today.
    entry.since = old && old->status == entry.status ? old->since : today;
    exchange.database.store(entry);
    exchange.note(titleOf(entry.kind, entry.name) + " eingetragen");
    return true;
}

/// A symbol file holds the block as it is meant to look now; the entry has it only as it looked then.
void defineFromFile(CadastreExchange& exchange, const std::string& block)
{
    // A definition already in the drawing is never replaced.
    if (exchange.drawing.record(Table::Block, block))
        return;
    // A failed import only warns, because the excerpt brings its own definition along in
    // importExcerpt(). If no file is known for the block, the same happens without a warning.
    if (const auto file = exchange.blockFile(block);
        file && !attempt([&] { importAsBlock(exchange.drawing, *readDxf(*file), block); }))
        exchange.warn(*file + " ist nicht lesbar; der Block kommt aus der Datenbank");
}

// Adds only the elements without a counterpart in the drawing, so an installation that lost one
// sign gets just that sign back. Returns false if nothing was missing.
bool drawPost(CadastreExchange& exchange, Drawing& excerpt, const SignElements& present)
{
    // Has to come before the comparison, since the elements in the drawing are spread as well.
    applyLayout(excerpt, exchange.layout);
    SignElements missing = installationIn(excerpt);
    for (const SignElement& element : present)
        takeCounterpart(missing, element);
    // Must run before importExcerpt(), so that the definitions from the symbol files are there
    // first.
    for (const SignElement& element : missing)
        defineFromFile(exchange, element.block());
    importExcerpt(exchange.drawing, excerpt, entitiesOf(missing));
    return !missing.empty();
}

bool removeFrom(CadastreExchange& exchange, CadastreEntry entry, const SignElements& selected)
{
    // Looks at the first element only, so it relies on a selected post standing ahead of views and
    // signs.
    if (selected.front().kind == SignElement::Kind::Post) {
        exchange.database.remove(entry);
        return true;
    }
    // The counterparts are found as the drawing shows them.
    const auto shown = excerptOf(entry);
    applyLayout(*shown, exchange.layout);
    const SignElements all = installationIn(*shown);
    SignElements kept = all;
    for (const SignElement& element : selected) {
        takeCounterpart(kept, element);
        // The signs of a view go with it even if they were not selected themselves.
        if (element.kind == SignElement::Kind::View)
            std::erase_if(kept, [&](const SignElement& sign) {
                return sign.kind == SignElement::Kind::Sign && sign.viewId == element.viewId;
            });
    }

    // A second, fresh copy without the layout, so that the stored text stays unspread. Erasing by
    // handle works because both copies are parsed from the same text.
    const auto excerpt = excerptOf(entry);
    // Elements are compared by entity pointer, which is valid because both lists point into the
    // shown copy.
    for (const SignElement& element : all)
        if (std::ranges::find(kept, element.entity, &SignElement::entity) == kept.end())
            excerpt->erase(element.entity->handle);
    entry.dxf = dxfOf(*excerpt);
    exchange.database.store(entry);
    // False if no selected element had a counterpart in the entry. With 5 stored elements and a
    // view with 2 signs selected, 2 are kept and the entry counts as changed.
    return kept.size() < all.size();
}

} // namespace

int CadastreExchange::enter(const std::set<Handle>& selected, const std::string& today)
{
    // The questions come first, so that the database is not locked while the user thinks.
    std::vector<CadastreEntry> entries;
    // An installation that the selection does not touch is skipped without a warning or a
    // question.
    for (const auto& [id, elements] : installationsIn(drawing))
        if (auto entry =
                touches(selected, entitiesOf(elements)) ? postEntry(*this, id, elements) : std::nullopt)
            entries.push_back(std::move(*entry));
    for (const auto& [name, marking] : markingsIn(drawing)) {
        if (!touches(selected, marking.members))
            continue;
        entries.push_back({Kind::Marking,
                           name,
                           statusFor(database, *marking.baseLine),
                           {},
                           dxfOf(*excerptOf(drawing, marking.members))});
        // Comes after the excerpt is taken, so the stored text shows the marking as it was before
        // the stamp.
        stampName(drawing, marking, name);
    }

    int count = 0;
    // Entries that store() refuses because of their status add 0 to the count and do not stop the
    // rest.
    database.transaction([&] {
        for (const CadastreEntry& entry : entries)
            count += store(*this, entry, today);
    });
    return count;
}

DrawnEntries CadastreExchange::draw(Kind kind, const std::vector<int>& statuses, const std::string& day)
{
    // Not const, because the lookup by entry name below adds an empty installation for a post that
    // the drawing lacks; all of its elements then count as missing.
    auto installations = installationsIn(drawing);
    const auto markings = markingsIn(drawing);
    const auto passOver = [this](const std::string& why) { warn(why + "; nicht gezeichnet"); };
    DrawnEntries count;
    for (const int status : statuses) {
        for (const CadastreEntry& entry : database.query(kind, status, day)) {
            const bool present = kind == Kind::Marking && markings.contains(entry.name);
            // The text of a marking that is already present is not parsed, so damage in it is
            // neither reported nor counted.
            const auto excerpt = present ? nullptr : readableExcerptOf(entry, passOver);
            if (!present && !excerpt) {
                ++count.unreadable;
                continue;
            }
            // For a post, drawPost() both draws and tells whether anything was new. The test for
            // markings stands before it so that it never runs for them; they are drawn just below.
            const bool isNew =
                !present && (kind == Kind::Marking || drawPost(*this, *excerpt, installations[entry.name]));
            if (isNew && kind == Kind::Marking)
                drawMarking(open, *excerpt, entry.name);
            note(titleOf(kind, entry.name) + (isNew ? " gezeichnet" : " steht schon in der Zeichnung"));
            count.drawn += isNew;
        }
    }
    return count;
}

int CadastreExchange::removeSigns(const std::set<Handle>& selected)
{
    int count = 0;
    database.transaction([&] {
        // Copied on purpose, as the list is cut down to the selected elements before removeFrom()
        // gets it.
        for (auto [id, elements] : installationsIn(drawing)) {
            std::erase_if(elements, [&](const SignElement& element) {
                return !selected.contains(element.entity->handle);
            });
            // Without a selected element the database is not asked, so untouched installations
            // raise no warning.
            if (const auto entry = elements.empty() ? std::nullopt : toRemove(*this, Kind::Post, id))
                count += removeFrom(*this, *entry, elements);
        }
    });
    return count;
}

// One selected part is enough to remove the whole marking, unlike removeSigns(), which takes
// single signs out of an entry.
int CadastreExchange::removeMarkings(const std::set<Handle>& selected)
{
    int count = 0;
    database.transaction([&] {
        for (const auto& [name, marking] : markingsIn(drawing))
            if (const auto entry = touches(selected, marking.members) ? toRemove(*this, Kind::Marking, name)
                                                                      : std::nullopt) {
                database.remove(*entry);
                ++count;
            }
    });
    return count;
}

} // namespace vexa::workbench
