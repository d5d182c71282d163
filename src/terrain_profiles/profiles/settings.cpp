/*
 * Converts between distances and heights on an axis and coordinates in its diagram, and keeps the
 * settings behind that mapping. forEachSetting and forEachItem hold the one list of values and
 * places that writing, reading and the drawing variables all go through, so a new value is entered
 * there once, at a free place below recordSize. The accessors for the two scales skip the full
 * read and work on a single item of the record. Point handles from old records are found by their
 * markers, not by place.
 */
#include "terrain_profiles/profiles/settings.h"

#include "foundation/drawing_properties.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace vexa {
namespace {

constexpr std::size_t recordSize = 32;
constexpr std::size_t scaleXItem = 8;
constexpr std::size_t scaleYItem = 9;
constexpr double unscaled = 1000;
const XDataItem pointListStart{xcode::text, "VP {"};
const XDataItem pointListEnd{xcode::text, "} VP"};

/// Shows each setting of a style with its drawing variable and its place in the record.
template <class Style, class Visit>
void forEachSetting(Style& style, Visit visit)
{
    // The places are the layout of records already stored in drawings: moving one would make those
    // read wrongly. Style is deduced as const for callers that just read, so one list serves both
    // directions.
    visit(style.DiagScaleGlobal, "Profile_DiagScaleGlobal", 5);
    visit(style.DiagScaleX, "Profile_DiagScaleX", scaleXItem);
    visit(style.DiagScaleY, "Profile_DiagScaleY", scaleYItem);
    visit(style.AxisOnX, "Profile_AxisOnX", 12);
    visit(style.AxisOnY, "Profile_AxisOnY", 13);
    visit(style.GridLinesX, "Profile_GridLinesX", 18);
    visit(style.GridLinesY, "Profile_GridLinesY", 19);
    visit(style.TicsDistX, "Profile_TicsDistX", 10);
    visit(style.TicsDistY, "Profile_TicsDistY", 11);
    visit(style.TxtScaleX, "Profile_TxtScaleX", 14);
    visit(style.TxtScaleY, "Profile_TxtScaleY", 15);
    visit(style.TxtScaleP, "Profile_TxtScaleP", 16);
    visit(style.BaseBlockOn, "Profile_BaseBlockOn", 21);
}

/// Shows each value of the record with its place.
template <class Settings, class Visit>
void forEachItem(Settings& settings, Visit visit)
{
    forEachSetting(settings, [&](auto& value, std::string_view, std::size_t place) { visit(value, place); });
    visit(settings.HandleOfAxis, 1);
    visit(settings.BasePoint.x, 2);
    visit(settings.BasePoint.y, 3);
    visit(settings.BasePoint.z, 4);
    visit(settings.BaseHeight, 6);
    visit(settings.StationOffset, 7);
    visit(settings.LabelA, 24);
    visit(settings.LabelB, 25);
}

// The target type picks the reader: double, int or, for the rest, text. An empty result counts as
// damage in ProfileEED_Read, but as 0 in rememberedStyle.
template <class T>
std::optional<T> converted(const Variant& value)
{
    if constexpr (std::is_same_v<T, double>)
        return numberOf(value);
    else if constexpr (std::is_same_v<T, int>)
        return integerOf(value);
    else
        return textOf(value);
}

template <class T>
XDataItem itemFor(const T& value)
{
    return {std::is_same_v<T, double> ? xcode::real
            : std::is_same_v<T, int>  ? xcode::int16
                                      : xcode::text,
            value};
}

// The test for a finite result also catches overflow: 1000 / 1e-306 has a divisor other than 0 and
// still gives nothing.
std::optional<double> quotient(double dividend, double divisor)
{
    return divisor != 0 && std::isfinite(dividend / divisor) ? std::optional(dividend / divisor)
                                                             : std::nullopt;
}

/// The scale rows also work on a record that lacks its last item.
bool holdsScales(const XData& record)
{
    return record.size() >= recordSize - 1;
}

// A stored factor of 10 comes back as 1000 / 10 = 100, for 1:100. A short record, an unreadable
// item and a factor of 0 all end at 1000. DiagScaleGlobal is not counted in.
double massstabAt(const AcadEntity& line, std::size_t place)
{
    const XData record = line.GetXData(profileApplication);
    const double factor = holdsScales(record) ? numberOf(record[place].value).value_or(0) : 0;
    return scaleDenominator(factor).value_or(unscaled);
}

// The record holds the factor, not the denominator: 200 is stored as 1000 / 200 = 5. A denominator
// of 0 or less, or a short record, leaves the line as it was. The diagram is not redrawn here.
void setMassstabAt(AcadEntity& line, std::size_t place, double massstab)
{
    XData record = line.GetXData(profileApplication);
    const auto factor = scaleDenominator(massstab);
    if (!factor || *factor <= 0 || !holdsScales(record))
        return;
    record[place] = itemFor(*factor);
    line.SetXData(record);
}

} // namespace

// With a BaseHeight of 400, a DiagScaleY of 10 and a DiagScaleGlobal of 1, a height of 412 lies
// 120 above the base point, and heightAt turns those 120 back into 412. StationOffset plays no
// part in the mapping.
Point3 ProfileSettings::position(double distance, double height) const
{
    return {BasePoint.x + distance * DiagScaleX * DiagScaleGlobal,
            BasePoint.y + (height - BaseHeight) * DiagScaleY * DiagScaleGlobal, 0};
}

std::optional<double> ProfileSettings::distanceAt(double x) const
{
    return quotient(x - BasePoint.x, DiagScaleX * DiagScaleGlobal);
}

std::optional<double> ProfileSettings::heightAt(double y) const
{
    const auto rise = quotient(y - BasePoint.y, DiagScaleY * DiagScaleGlobal);
    return rise ? std::optional(BaseHeight + *rise) : std::nullopt;
}

std::optional<double> scaleDenominator(double factor)
{
    return quotient(unscaled, factor);
}

DiagramStyle rememberedStyle(Context& cx)
{
    DiagramStyle style;
    forEachSetting(style, [&]<class T>(T& value, std::string_view variable, std::size_t) {
        // The struct's own default goes along as the third argument. A value that cannot be
        // converted becomes 0, not that default.
        value = converted<T>(DwgVar_Get(cx, variable, value)).value_or(0);
    });
    return style;
}

void rememberStyle(Context& cx, const DiagramStyle& style)
{
    forEachSetting(
        style, [&](auto value, std::string_view variable, std::size_t) { DwgVar_Save(cx, variable, value); });
}

bool Profile_IsProfile(const Ref<AcadEntity>& entity)
{
    // The order matters: a null or erased entity must not get as far as GetXData.
    return entity && entity->Exists() && !entity->GetXData(profileApplication).empty();
}

void ProfileEED_Write(AcadEntity& line, const ProfileSettings& settings)
{
    // Starting from empty text items gives the places that no setting fills a valid item, and the
    // record the full size that ProfileEED_Read demands. The list markers end up side by side, so
    // a rewritten record lists no points: handles in the old one must be taken over beforehand.
    XData record(recordSize, {xcode::text, ""});
    record[0] = {xcode::application, std::string(profileApplication)};
    forEachItem(settings, [&](const auto& value, std::size_t place) { record[place] = itemFor(value); });

    // Nothing reads these any more, but earlier releases expect them.
    record[17] = itemFor(settings.TxtScaleX);
    record[26] = itemFor(-1);
    record[27].value = "DefaultEnd";
    record[28] = pointListStart;
    record[29] = pointListEnd;
    record[30].value = "MP {";
    record[31].value = "} MP";
    line.SetXData(record);
}

std::optional<ProfileSettings> ProfileEED_Read(const AcadEntity& line)
{
    const XData record = line.GetXData(profileApplication);
    if (record.size() < recordSize)
        return {};

    ProfileSettings settings;
    bool sound = true;
    forEachItem(settings, [&]<class T>(T& value, std::size_t place) {
        const auto stored = converted<T>(record[place].value);
        // The visit goes on after a bad item, but sound stays false, so half-filled settings are
        // not returned.
        sound = sound && stored;
        value = stored.value_or(T());
    });
    return sound ? std::optional(settings) : std::nullopt;
}

std::vector<std::string> listedPointHandles(const AcadEntity& line)
{
    const XData record = line.GetXData(profileApplication);
    std::vector<std::string> handles;
    // The items "VP {", "1A", "2B", "} VP" give 1A and 2B. Without an end marker the list runs to
    // the end of the record.
    if (auto item = std::ranges::find(record, pointListStart); item != record.end())
        while (++item != record.end() && *item != pointListEnd)
            handles.push_back(textOf(item->value));
    return handles;
}

double ProfileEED_GetMassstabX(const AcadEntity& line)
{
    return massstabAt(line, scaleXItem);
}

double ProfileEED_GetMassstabY(const AcadEntity& line)
{
    return massstabAt(line, scaleYItem);
}

void ProfileEED_SetMassstabX(AcadEntity& line, double massstab)
{
    setMassstabAt(line, scaleXItem, massstab);
}

void ProfileEED_SetMassstabY(AcadEntity& line, double massstab)
{
    setMassstabAt(line, scaleYItem, massstab);
}

} // namespace vexa
