// Group codes with their values: the form in which a drawing keeps all that it does not model.
#pragma once

#include "platform/object.h"

#include <span>

namespace vexa::workbench {

/// Names an entity or a record; 0 is none.
using Handle = std::uint64_t;

std::string handleText(Handle handle);
Handle parseHandle(std::string_view text);

/// A point is three tags with the codes n, n + 10 and n + 20, except in extended data.
using Tag = XDataItem;
using Tags = std::vector<Tag>;
using TagView = std::span<const Tag>;

constexpr int subclassCode = 100;

double realOf(const Tag& tag);
int intOf(const Tag& tag);
/// Empty for a tag that holds a number.
const std::string& stringOf(const Tag& tag);

/// These read the first tag with that code.
const Tag* findTag(TagView tags, int code);
double realAt(TagView tags, int code, double fallback = 0);
int intAt(TagView tags, int code, int fallback = 0);
std::string textAt(TagView tags, int code);
Handle handleAt(TagView tags, int code);
Point3 pointAt(TagView tags, int code, Point3 fallback = {});

std::vector<double> allReals(TagView tags, int code);
std::vector<Point3> allPoints(TagView tags, int code);

/// These replace the first tag with that code, or append one.
void setTag(Tags& tags, int code, Variant value);
void setPoint(Tags& tags, int code, Point3 point);
void setFlag(Tags& tags, int code, int bit, bool on);

void addPoint(Tags& tags, int code, Point3 point);
void addPoint(Tags& tags, int code, Point2 point);

/// One application's record, its name included; empty where there is none.
TagView recordOf(const XData& xdata, std::string_view application);
/// Replaces the records of the applications named in `records`; a name alone removes its record.
void mergeXData(XData& xdata, const XData& records);

} // namespace vexa::workbench
