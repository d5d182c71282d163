/*
 * Holds the rows that entities can show in one list, and reads and changes a selection through
 * them. The palette and its components share that list: a component adds its row on activation and
 * takes it away when it is destroyed. Reading and editing both start from `enabledFor`, which
 * keeps the rows that fit each selected entity. A row's value may lie in a bound item of the
 * entity's extended data, behind the row's own functions, or both.
 */
#include "workbench/servers/palette.h"

#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>

namespace vexa::workbench {
namespace {

// Occurrences count from 1 among the items of the same code: with the codes 1070, 1040, 1070, a
// binding to 1070 with occurrence 2 finds the third item. The pointer leads into `record` and
// lasts no longer than that.
XDataItem* boundItem(XData& record, const XDataBinding& binding)
{
    int seen = 0;
    const auto found = std::ranges::find_if(record, [&](const XDataItem& item) {
        return item.code == binding.code && ++seen == binding.occurrence;
    });
    return found == record.end() ? nullptr : &*found;
}

Variant valueOf(const PaletteRow& row, const Ref<AcadEntity>& entity)
{
    Variant value;
    attempt([&] {
        // A bound item comes first; `OnGet` is asked where the row has no binding or the entity
        // lacks the item.
        XData record = row.binding ? entity->GetXData(row.binding->application) : XData();
        if (const XDataItem* item = row.binding ? boundItem(record, *row.binding) : nullptr)
            value = item->value;
        else if (row.OnGet)
            value = row.OnGet(entity);
    });
    return value;
}

std::string shown(const PaletteRow& row, const Variant& value)
{
    // Compared as texts, so the value need not have the same type as the choice.
    for (const RowChoice& choice : row.enumeration)
        if (textOf(choice.value) == textOf(value))
            return choice.text;
    // As the regional settings write numbers; `parsed` takes either mark.
    return textOf(value);
}

RowValueType typeOf(const PaletteRow& row)
{
    if (!row.binding)
        return row.valueType;
    const int code = row.binding->code;
    // Tested from the highest code down, as each test lets through the codes above it too: 1071 is
    // an integer, 1040 a real and 1000 a text. The row's own `valueType` counts only without a
    // binding.
    return code >= xcode::int16  ? RowValueType::Integer
           : code >= xcode::real ? RowValueType::Real
                                 : RowValueType::Text;
}

Variant parsed(const PaletteRow& row, const std::string& text)
{
    for (const RowChoice& choice : row.enumeration)
        if (equalsIgnoreCase(choice.text, text))
            return choice.value;
    if (!row.enumeration.empty())
        throw HostError("\"" + text + "\" steht für " + row.displayName + " nicht zur Wahl");
    if (typeOf(row) == RowValueType::Text)
        return text;

    const auto number = parseEitherMark(text);
    if (number && typeOf(row) == RowValueType::Real)
        return *number;
    // A bound item takes no more than its group code holds.
    const bool small = row.binding && row.binding->code == xcode::int16;
    const auto whole = number ? small ? toInt16(*number) : toInt32(*number) : std::nullopt;
    // A fraction is refused instead of rounded: "2,5" reads as 2.5, which no whole number equals.
    if (whole && *whole == *number)
        return *whole;
    throw HostError("\"" + text + "\" ist keine gültige Zahl für " + row.displayName);
}

void write(const PaletteRow& row, const Ref<AcadEntity>& entity, const Variant& value)
{
    std::optional<XData> before;
    if (row.binding) {
        XData record = entity->GetXData(row.binding->application);
        if (XDataItem* item = boundItem(record, *row.binding)) {
            // Copied before the item changes, because `item` points into `record`.
            before = record;
            item->value = value;
            entity->SetXData(record);
        } else if (!row.OnSet) {
            throw HostError("Das Objekt hat keinen Wert für " + row.displayName);
        }
    }
    try {
        // Runs after the item is stored, so it finds the new value in the entity.
        if (row.OnSet)
            row.OnSet(entity, value);
    } catch (const HostError&) {
        // A refused edit leaves the item as it was.
        if (before)
            entity->SetXData(*before);
        throw;
    }
}

bool isEnabled(const PaletteRow& row, const Ref<AcadEntity>& entity)
{
    bool enabled = false;
    attempt([&] {
        // The class must match by its exact name; only `AcDbEntity` stands for every entity.
        enabled = (row.className == "AcDbEntity" || row.className == entity->ObjectName()) &&
                  (!row.OnEnabled || row.OnEnabled(entity));
    });
    return enabled;
}

} // namespace

class Palette::Component : public OpmProperty {
public:
    explicit Component(std::shared_ptr<std::list<PaletteRow>> rows) : m_rows(std::move(rows)) {}
    ~Component() override
    {
        if (m_place)
            m_rows->erase(*m_place);
    }

    void Activate(PaletteRow row) override
    {
        if (!m_place)
            m_place = m_rows->emplace(m_rows->end());
        **m_place = std::move(row);
    }

private:
    // Shared, since a component may outlive the palette and still erases its row.
    std::shared_ptr<std::list<PaletteRow>> m_rows;
    // An iterator of a `std::list` stays valid while other rows come and go, so a second
    // activation can replace the row in its place.
    std::optional<std::list<PaletteRow>::iterator> m_place;
};

Palette::Palette() : m_rows(std::make_shared<std::list<PaletteRow>>())
{
    m_rows->push_back(
        {.category = "Allgemein",
         .className = "AcDbEntity",
         .displayName = "Layer",
         .description = "Der Layer, auf dem das Objekt liegt",
         .OnGet = [](const auto& entity) { return entity->Layer(); },
         .OnSet = [](const auto& entity, const Variant& name) { entity->SetLayer(textOf(name)); }});
    m_rows->push_back(
        {.category = "Allgemein",
         .className = "AcDbEntity",
         .displayName = "Farbe",
         .description = "Die Farbnummer von 1 bis 255; 256 ist VonLayer, 0 ist VonBlock",
         .valueType = RowValueType::Integer,
         .OnGet = [](const auto& entity) { return entity->Color(); },
         .OnSet = [](const auto& entity, const Variant& color) { entity->SetColor(std::get<int>(color)); }});
}

Ref<AutomationObject> Palette::makeComponent()
{
    return std::make_shared<Component>(m_rows);
}

std::vector<const PaletteRow*> Palette::enabledFor(const Entities& selection) const
{
    std::vector<const PaletteRow*> rows;
    // Without an entity nothing would be struck out below and every row would stay, so an empty
    // selection starts with none.
    for (const PaletteRow& row : *m_rows)
        if (!selection.empty())
            rows.push_back(&row);
    for (const auto& entity : selection)
        std::erase_if(rows, [&](const PaletteRow* row) { return !isEnabled(*row, entity); });
    return rows;
}

std::vector<Palette::Row> Palette::rowsFor(const Entities& selection) const
{
    std::vector<Row> rows;
    for (const PaletteRow* row : enabledFor(selection)) {
        // There is a first entity here, as an empty selection has no rows.
        const Variant first = valueOf(*row, selection.front());
        const bool alike = std::all_of(selection.begin() + 1, selection.end(),
                                       [&](const auto& entity) { return valueOf(*row, entity) == first; });
        rows.push_back({row->category, row->displayName, row->description,
                        alike ? shown(*row, first) : "*VARIIERT*", row->readOnly});
        for (const RowChoice& choice : row->enumeration)
            rows.back().choices.push_back(choice.text);
    }
    return rows;
}

void Palette::edit(const Entities& selection, std::string_view name, const std::string& text) const
{
    const auto rows = enabledFor(selection);
    const auto found = std::ranges::find(rows, name, &PaletteRow::displayName);
    if (found == rows.end())
        throw HostError("Die Auswahl hat keine Eigenschaft \"" + std::string(name) + '"');
    if ((*found)->readOnly)
        throw HostError("Die Eigenschaft \"" + std::string(name) + "\" ist schreibgeschützt");

    // Read once before the first write, so a text that does not fit changes no entity.
    const Variant value = parsed(**found, text);
    for (const auto& entity : selection)
        write(**found, entity, value);
}

} // namespace vexa::workbench
