#include "points/attributes.h"

#include "foundation/configuration.h"
#include "platform/numbers.h"
#include "points/point_data.h"

#include <algorithm>

namespace vexa {
namespace {

constexpr std::string_view heightMark = "<HOEHE>";

std::string bracketed(std::string_view placeholder)
{
    return '<' + toUpper(placeholder) + '>';
}

std::string plainText(const Variant& value)
{
    const auto* real = std::get_if<double>(&value);
    return real ? exactText(*real) : textOf(value);
}

/// An attribute's tag or text, together with its template.
class Field {
public:
    Field(Ref<AcadAttributeReference> attribute, const Type2BlockAttributes& description, bool isTag)
        : m_attribute(std::move(attribute)),
          m_pattern(toUpper(isTag ? description.TagString : description.TextString)),
          m_isTag(isTag)
    {
    }

    /// The part that stands where the placeholder does, by the count of the placeholders before it.
    std::optional<std::string> partAt(std::string_view mark) const
    {
        const auto position = m_pattern.find(mark);
        if (position == m_pattern.npos)
            return {};
        const auto parts = split(text(), separator());
        const std::size_t number = std::ranges::count(m_pattern.substr(0, position), '<');
        return number < parts.size() ? std::optional(parts[number]) : std::nullopt;
    }

    /// The number of the part that is nothing but the placeholder.
    std::optional<std::size_t> partNumber(std::string_view mark) const
    {
        const auto parts = split(m_pattern, separator());
        const auto found = std::ranges::find(parts, mark);
        return found == parts.end() ? std::nullopt : std::optional<std::size_t>(found - parts.begin());
    }

    std::string part(std::size_t number) const
    {
        const auto parts = split(text(), separator());
        return number < parts.size() ? parts[number] : "";
    }

    /// An attribute is never emptied.
    void setPart(std::size_t number, const std::string& value) const
    {
        const std::string before = text();
        auto parts = split(before, separator());
        parts.resize(std::max(parts.size(), number + 1));
        parts[number] = value;
        while (!parts.empty() && trim(parts.back()).empty())
            parts.pop_back();
        if (const std::string joined = join(parts, separator()); !parts.empty() && joined != before)
            m_isTag ? m_attribute->SetTagString(joined) : m_attribute->SetTextString(joined);
    }

private:
    std::string_view separator() const { return contains(m_pattern, "-<") ? "-" : "*"; }
    std::string text() const { return m_isTag ? m_attribute->TagString() : m_attribute->TextString(); }

    Ref<AcadAttributeReference> m_attribute;
    std::string m_pattern;
    bool m_isTag;
};

/// Brings the record's item and the attribute in line with each other and with a new value.
std::string valueWithItem(const Points& points, AcadBlockReference& block, const Field* field,
                          std::string_view mark, const AttributeAccess& access)
{
    XData record = Point_XData_GetOrRepair(points, block, Repair::InDrawing);
    const XData before = record;
    Variant& item = record[*access.item].value;
    const auto number = field ? field->partNumber(mark) : std::nullopt;

    if (access.newValue)
        item = *access.newValue;
    else if (access.decimals && field)
        record[pointItem::heightDecimals].value = *access.decimals;

    // A height of 0 may be one that was only ever typed into the attribute.
    const bool unset = !access.newValue && item == Variant(0.0);
    const auto shown = unset && number ? parseEitherMark(field->part(*number)) : std::nullopt;
    if (shown)
        item = *shown;
    if (record != before)
        block.SetXData(record);

    if (number && (shown || !unset)) {
        const auto decimals = integerOf(record[pointItem::heightDecimals].value);
        attempt([&] {
            field->setPart(*number,
                           mark == heightMark ? Point_FormatHeight(points.cx, item, decimals) : textOf(item));
        });
    }
    return plainText(item);
}

std::string Point_AttributeValueCore(const Points& points, AcadBlockReference& block, const Field* field,
                                     std::string_view mark, const AttributeAccess& access)
{
    if (access.item)
        return valueWithItem(points, block, field, mark, access);
    const auto number = field ? field->partNumber(mark) : std::nullopt;
    if (!number)
        return {};
    if (access.newValue)
        field->setPart(*number, mark == heightMark && access.decimals
                                    ? Point_FormatHeight(points.cx, *access.newValue, access.decimals)
                                    : textOf(*access.newValue));
    return field->part(*number);
}

Ref<AcadAttributeReference> attributeAt(const AcadBlockReference& block, std::size_t position)
{
    auto attributes = block.GetAttributes();
    return position < attributes.size() ? attributes[position] : nullptr;
}

void readField(const Field& field, TypeVexaPoint& point)
{
    static constexpr std::pair<std::string_view, std::string TypeVexaPoint::*> texts[] = {
        {"<PNR>", &TypeVexaPoint::PointNumber},    {"<DESC>", &TypeVexaPoint::PointDesc},
        {"<KGNR>", &TypeVexaPoint::PointKGNumber}, {"<DKM_VHW>", &TypeVexaPoint::PointVHW},
        {"<DKM_IND>", &TypeVexaPoint::PointIND},   {"<LCODE>", &TypeVexaPoint::PointLCode}};
    for (const auto& [mark, member] : texts)
        if (const auto part = field.partAt(mark))
            point.*member = *part;
}

} // namespace

AttributeValue Point_AttributeValue(const Points& points, AcadBlockReference& block,
                                    std::string_view placeholder, const AttributeAccess& access)
{
    const Type2Block* code = points.BlockCatalogue.find(block.Name());
    if (!code)
        return {};

    const std::string mark = bracketed(placeholder);
    AttributeValue result;
    std::optional<Field> field;
    for (const Type2BlockAttributes& description : code->Attributes) {
        const bool inTag = contains(toUpper(description.TagString), mark);
        if (!inTag && !contains(toUpper(description.TextString), mark))
            continue;
        if (auto attribute = attributeAt(block, description.AttIndex))
            field.emplace(std::move(attribute), description, inTag);
        result.switchable = !inTag && description.AttVisibleEnable;
        break;
    }
    attempt([&] {
        result.value = Point_AttributeValueCore(points, block, field ? &*field : nullptr, mark, access);
    });
    return result;
}

bool Point_AttributeVisible(const Points& points, AcadBlockReference& block, std::string_view placeholder,
                            std::optional<bool> visible)
{
    const Type2Block* code = points.BlockCatalogue.find(block.Name());
    if (!code)
        return false;
    const auto description =
        std::ranges::find_if(code->Attributes, [mark = bracketed(placeholder)](const auto& candidate) {
            return contains(toUpper(candidate.TextString), mark);
        });
    const auto attribute =
        description == code->Attributes.end() ? nullptr : attributeAt(block, description->AttIndex);
    if (attribute && visible && *visible != attribute->Visible())
        attempt([&] { attribute->SetVisible(*visible); });
    return attribute && attribute->Visible();
}

TypeVexaPoint Point_GetPropertiesFromBlock(const Points& points, AcadBlockReference& block,
                                           PointReading reading)
{
    TypeVexaPoint point;
    const Type2Block* code = points.BlockCatalogue.find(block.Name());
    const auto attributes = block.GetAttributes();
    for (std::size_t i = 0; code && i < std::min(code->Attributes.size(), attributes.size()); ++i) {
        for (const bool isTag : {true, false}) {
            const Field field(attributes[i], code->Attributes[i], isTag);
            if (const auto height = field.partAt(heightMark))
                point.Z = leadingNumberEitherMark(*height);
            if (!reading.heightOnly)
                readField(field, point);
        }
    }
    if (reading.heightFromXData)
        if (const double exact = leadingNumber(
                Point_AttributeValue(points, block, "HOEHE", {.item = pointItem::height}).value);
            exact != 0)
            point.Z = exact;
    return point;
}

std::string Point_FormatHeight(const Context& cx, const Variant& value, std::optional<int> decimals)
{
    constexpr int mostDecimals = 15;
    const auto number = numberOf(value);
    const int places = std::min(decimals >= 0 ? *decimals : Config_GetDezimalPlacesHeight(cx), mostDecimals);
    const std::string text = number ? fixedText(*number, places) : replaceAll(textOf(value), ".", ",");
    return replaceAll(text, ",", Config_GetDezimalPlacesSep(cx));
}

} // namespace vexa
