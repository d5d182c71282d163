/*
 * Reads and extends dictionaries, whose entries stand in the tags as a name under code 3 with a
 * handle right after it. ensureEntry adds what lookUp does not find, so asking twice gives the
 * same object. Stored variables take another way: each is a record of the Variable table with its
 * value under a code chosen by type.
 */
#include "workbench/drawing/dictionaries.h"

#include "platform/text.h"

namespace vexa::workbench {

const Record& rootDictionary(const Drawing& drawing)
{
    return *drawing.record(Table::Object, "DICTIONARY");
}

std::vector<std::pair<std::string, Handle>> entriesOf(const Record& dictionary)
{
    std::vector<std::pair<std::string, Handle>> entries;
    const Tags& tags = dictionary.tags;
    // The loop ends one tag early, so a last name without a handle is dropped.
    for (std::size_t i = 0; i + 1 < tags.size(); ++i)
        if (tags[i].code == 3)
            entries.emplace_back(stringOf(tags[i]), parseHandle(stringOf(tags[i + 1])));
    return entries;
}

const Record* lookUp(const Drawing& drawing, const Record* dictionary, std::string_view name)
{
    // A null dictionary finds nothing, which lets calls be nested as in clipOf. An entry whose
    // object is gone is passed over.
    if (dictionary)
        for (const auto& [key, handle] : entriesOf(*dictionary))
            if (const Record* found = equalsIgnoreCase(key, name) ? drawing.record(handle) : nullptr)
                return found;
    return nullptr;
}

Tags dictionaryTags(bool ownsEntries)
{
    return {{subclassCode, "AcDbDictionary"}, {280, ownsEntries ? 1 : 0}, {281, 1}};
}

Handle ensureEntry(Drawing& drawing, Handle dictionary, const std::string& name, const char* type, Tags tags)
{
    if (const Record* found = lookUp(drawing, drawing.record(dictionary), name))
        return found->handle;
    const Handle added = drawing.add(Record{.name = type, .tags = std::move(tags), .owner = dictionary});
    drawing.editRecord(dictionary, [&](Record& changed) {
        // A dictionary that owns its entries refers to them by hard owner handles, code 360,
        // otherwise by soft ones, code 350.
        const int code = intAt(changed.tags, 280) ? 360 : 350;
        changed.tags.insert(changed.tags.end(), {{3, name}, {code, handleText(added)}});
    });
    return added;
}

Variant storedVariable(const Drawing& drawing, std::string_view name)
{
    const TagView tags = drawing.tags(Table::Variable, name);
    for (const int code : {1, 40, 90})
        if (const Tag* tag = findTag(tags, code))
            return tag->value;
    return {};
}

void storeVariable(Drawing& drawing, std::string_view name, const Variant& value)
{
    Tags tags = {{subclassCode, "AcDbXrecord"}, {280, 1}};
    // A value of another type leaves no value tag, and storedVariable then returns the empty
    // value.
    std::visit(Overloaded{[&](const std::string&) {
                              tags.push_back({1, value});
                          },
                          [&](const double&) {
                              tags.push_back({40, value});
                          },
                          [&](const int&) {
                              tags.push_back({90, value});
                          },
                          [](const auto&) {}},
               value);
    drawing.put(Table::Variable, name, std::move(tags));
}

} // namespace vexa::workbench
