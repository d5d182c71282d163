// The dictionaries, which give the objects of a drawing their names.
#pragma once

#include "workbench/drawing/drawing.h"

namespace vexa::workbench {

/// The dictionaries whose entries are kept as the tables `Group` and `Variable`.
constexpr const char* groupDictionary = "ACAD_GROUP";
constexpr const char* variableDictionary = "VEXA_VARIABLES";

const Record& rootDictionary(const Drawing& drawing);
/// Names and handles, in their order.
std::vector<std::pair<std::string, Handle>> entriesOf(const Record& dictionary);
const Record* lookUp(const Drawing& drawing, const Record* dictionary, std::string_view name);

/// The tags of a dictionary without entries.
Tags dictionaryTags(bool ownsEntries = false);
/// The object of that name in a dictionary, made where there is none.
Handle ensureEntry(Drawing& drawing, Handle dictionary, const std::string& name, const char* type, Tags tags);

/// What a sibling server keeps with the drawing; the empty value where there is none.
Variant storedVariable(const Drawing& drawing, std::string_view name);
void storeVariable(Drawing& drawing, std::string_view name, const Variant& value);

} // namespace vexa::workbench
