/*
 * Maps placeholders such as "<PNR>" to parts of a block's attributes, using the templates of the
 * block's code in the catalogue. Fields pairs the attributes with their templates, and each Field
 * splits its tag or text at the template's separator to read or replace one part. Values that also
 * have an item in the point's record go through valueWithItem, which settles the record first and
 * the label after it. A block without a code has no fields, so it reads as empty and is not
 * written to.
 */
#include "points/attributes.h"

#include "foundation/configuration.h"
#include "platform/numbers.h"
#include "points/point_data.h"

#include <algorithm>

namespace vexa {
namespace {

constexpr std::string_view numberMark = "<PNR>";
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
struct Field {
    // Both references are borrowed, from the Fields object's attributes and from the catalogue, so
    // a Field must not outlive either. The methods are const although they can change the drawing.
    AcadAttributeReference& attribute;
    const Type2BlockAttributes& description;
    bool isTag;

    const Template& pattern() const { return isTag ? description.TagString : description.TextString; }
    std::string text() const { return isTag ? attribute.TagString() : attribute.TextString(); }

    /// The part that stands where the placeholder does, by the count of the placeholders before it.
    std::optional<std::string> partAt(std::string_view mark) const
    {
        // With the template "<PNR>/<HOEHE>" and the separator "/", one '<' stands before
        // "<HOEHE>", so "12/345,6" gives part 1, "345,6". The placeholder may have other text
        // around it in the template; the whole part is then returned.
        const std::string_view whole = pattern().text;
        const auto position = whole.find(mark);
        if (position == whole.npos)
            return {};
        const auto parts = split(text(), pattern().separator);
        const std::size_t number = std::ranges::count(whole.substr(0, position), '<');
        return number < parts.size() ? std::optional(parts[number]) : std::nullopt;
    }

    /// The number of the part that is nothing but the placeholder.
    std::optional<std::size_t> partNumber(std::string_view mark) const
    {
        // Stricter than partAt: a part such as "H=<HOEHE>" does not match. Writing depends on
        // this, because setPart replaces a part as a whole and would lose the fixed text.
        const auto& parts = pattern().parts;
        const auto found = std::ranges::find(parts, mark);
        return found == parts.end() ? std::nullopt : std::optional<std::size_t>(found - parts.begin());
    }

    std::string part(std::size_t number) const
    {
        const auto parts = split(text(), pattern().separator);
        return number < parts.size() ? parts[number] : "";
    }

    /// An attribute is never emptied.
    void setPart(std::size_t number, const std::string& value) const
    {
        const std::string before = text();
        auto parts = split(before, pattern().separator);
        // A text shorter than its template gets empty parts up to the wanted one, so the value
        // lands in its own place.
        parts.resize(std::max(parts.size(), number + 1));
        parts[number] = value;
        // Trailing blank parts go together with their separators: "12/345" with part 1 emptied
        // becomes "12". If part 0 is emptied instead, "/345" keeps its separator, so 345 stays
        // part 1.
        while (!parts.empty() && trim(parts.back()).empty())
            parts.pop_back();
        // If no part is left, the old text stays. An unchanged text is not written either, which
        // spares the drawing a needless modification.
        if (const std::string joined = join(parts, pattern().separator); !parts.empty() && joined != before)
            isTag ? attribute.SetTagString(joined) : attribute.SetTextString(joined);
    }
};

/// The fields of a block, in the order in which they are searched: each attribute's tag, then its text.
class Fields {
public:
    Fields(const Points& points, const AcadBlockReference& block)
        : m_code(points.BlockCatalogue.find(block.Name())), m_attributes(block.GetAttributes())
    {
        // Attributes and descriptions are matched by position, not by tag. Where their counts
        // differ, the surplus on either side is ignored.
        const std::size_t count = m_code ? std::min(m_code->Attributes.size(), m_attributes.size()) : 0;
        m_fields.reserve(2 * count);
        for (std::size_t i = 0; i < count; ++i)
            for (const bool isTag : {true, false})
                m_fields.push_back({*m_attributes[i], m_code->Attributes[i], isTag});
    }

    bool ofSurveyPoint() const { return m_code != nullptr; }
    const std::vector<Field>& all() const { return m_fields; }

    // The first match wins, even where the placeholder is only a piece of a longer part. The
    // pointer leads into this object and is valid only as long as it lives.
    const Field* holding(std::string_view mark) const
    {
        const auto found = std::ranges::find_if(
            m_fields, [&](const Field& field) { return contains(field.pattern().text, mark); });
        return found == m_fields.end() ? nullptr : &*found;
    }

    void write(std::string_view mark, const std::string& value) const
    {
        const Field* field = holding(mark);
        // Only the first field that holds the placeholder is considered. If the placeholder is not
        // a part by itself there, nothing is written.
        if (const auto number = field ? field->partNumber(mark) : std::nullopt)
            field->setPart(*number, value);
    }

    /// Only a text can be seen, never a tag.
    bool visible(std::string_view mark, std::optional<bool> wanted) const
    {
        const auto found = std::ranges::find_if(m_fields, [&](const Field& field) {
            return !field.isTag && contains(field.pattern().text, mark);
        });
        if (found == m_fields.end())
            return false;
        // A refusal by the host is swallowed. The state is then read back from the attribute, so
        // the caller learns what holds and not what was asked for.
        if (wanted && *wanted != found->attribute.Visible())
            attempt([&] { found->attribute.SetVisible(*wanted); });
        return found->attribute.Visible();
    }

private:
    // Null where the catalogue does not know the block's name.
    const Type2Block* m_code;
    std::vector<Ref<AcadAttributeReference>> m_attributes;
    std::vector<Field> m_fields;
};

/// Brings the record's item and the attribute in line with each other and with a new value.
std::string valueWithItem(const Points& points, AcadBlockReference& block, const Field* field,
                          std::string_view mark, const AttributeAccess& access)
{
    // Works on a copy of the record: the item is updated, the label is made from it, and only then
    // is the record stored and the attribute written. The caller must have set access.item. Even a
    // plain reading can store a record, when a height is taken over from the attribute.
    XData record = Point_XData_GetOrRepair(points, block, Repair::InDrawing);
    const XData before = record;
    // A reference into the record, so assigning to it is what makes the record differ from the
    // copy taken before.
    Variant& item = record[*access.item].value;
    const auto number = field ? field->partNumber(mark) : std::nullopt;

    if (access.newValue)
        item = *access.newValue;
    else if (access.decimals && field)
        record[pointItem::heightDecimals].value = *access.decimals;

    // A height of 0 may be one that was only ever typed into the attribute.
    const bool unset = !access.newValue && item == Variant(0.0);
    // With 0 in the record and "345,60" in the attribute, the item becomes 345.6 and is stored
    // like an edit. A new value of 0 is meant as such and skips this.
    const auto shown = unset && number ? parseEitherMark(field->part(*number)) : std::nullopt;
    if (shown)
        item = *shown;

    // The label is made first, so that an edit whose label cannot be made changes nothing.
    std::optional<std::string> label;
    // Where the record has 0 and the attribute shows no number, the label is left alone rather
    // than filled with a zero.
    if (number && (shown || !unset)) {
        // Read only now, so that decimals changed above already shape the label.
        const auto decimals = integerOf(record[pointItem::heightDecimals].value);
        const auto make = [&] {
            label = mark == heightMark ? Point_FormatHeight(points.cx, item, decimals) : textOf(item);
        };
        // For an edit the exception leaves the function before anything is stored; for a reading
        // it only means that no label is written.
        access.edits() ? make() : (void)attempt(make);
    }
    // Reading goes on where the block is on a locked layer.
    if (record != before && !Point_XData_Set(block, record))
        return plainText(access.newValue ? before[*access.item].value : item);
    if (label)
        attempt([&] { field->setPart(*number, *label); });
    return plainText(item);
}

// Without an item, the attribute is the only place of the value. Decimals then matter only
// together with a new height; alone they change nothing.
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
    // Read back after the write, so the result is what the attribute holds, such as the old text
    // where setPart declined to empty it.
    return field->part(*number);
}

void readField(const Field& field, TypeVexaPoint& point)
{
    static constexpr std::pair<std::string_view, std::string TypeVexaPoint::*> texts[] = {
        {numberMark, &TypeVexaPoint::PointNumber}, {"<DESC>", &TypeVexaPoint::PointDesc},
        {"<KGNR>", &TypeVexaPoint::PointKGNumber}, {"<DKM_VHW>", &TypeVexaPoint::PointVHW},
        {"<DKM_IND>", &TypeVexaPoint::PointIND},   {"<LCODE>", &TypeVexaPoint::PointLCode}};
    // A placeholder that the field's template lacks leaves the member as it was. Since the caller
    // goes through all fields, the last one that shows a value decides, unlike in holding.
    for (const auto& [mark, member] : texts)
        if (const auto part = field.partAt(mark))
            point.*member = *part;
}

} // namespace

AttributeValue Point_AttributeValue(const Points& points, AcadBlockReference& block,
                                    std::string_view placeholder, const AttributeAccess& access)
{
    const Fields fields(points, block);
    const std::string mark = bracketed(placeholder);
    const Field* field = fields.holding(mark);
    AttributeValue result{.switchable = field && !field->isTag && field->description.AttVisibleEnable};
    // An edit is refused with its reason; a reading gives what can be read.
    const auto core = [&] { result.value = Point_AttributeValueCore(points, block, field, mark, access); };
    if (fields.ofSurveyPoint())
        access.edits() ? core() : (void)attempt(core);
    return result;
}

bool Point_AttributeVisible(const Points& points, AcadBlockReference& block, std::string_view placeholder,
                            std::optional<bool> visible)
{
    return Fields(points, block).visible(bracketed(placeholder), visible);
}

// Each value reaches only the first field that holds its placeholder. A missing height is written
// as 0, with the point's own decimals.
void showInAttributes(const Points& points, AcadBlockReference& block, const TypeVexaPoint& point)
{
    const Fields fields(points, block);
    fields.write(numberMark, point.PointNumber);
    fields.write("<KGNR>", point.PointKGNumber);
    fields.write(heightMark, Point_FormatHeight(points.cx, point.Z.value_or(0), point.PointHDecPlaces));
    fields.write("<DKM_VHW>", point.PointVHW);
    fields.write("<DKM_IND>", point.PointIND);
    fields.write("<LCODE>", point.PointLCode);
    fields.visible(numberMark, point.PointPNrVisible);
    fields.visible(heightMark, point.PointHVisible);
}

TypeVexaPoint Point_GetPropertiesFromBlock(const Points& points, AcadBlockReference& block,
                                           PointReading reading)
{
    TypeVexaPoint point;
    const Fields fields(points, block);
    for (const Field& field : fields.all()) {
        if (const auto height = field.partAt(heightMark))
            point.Z = leadingNumberEitherMark(*height);
        if (!reading.heightOnly)
            readField(field, point);
    }
    // An exact height of 0 is treated as none, and the height shown in the block stays. The call
    // can also repair the record or take the shown height into it.
    if (reading.heightFromXData)
        if (const double exact = exactHeight(points, block).value_or(0); exact != 0)
            point.Z = exact;
    return point;
}

std::optional<double> exactHeight(const Points& points, AcadBlockReference& block)
{
    // Goes through Point_AttributeValue rather than straight to the record, so that a height typed
    // only into the attribute is found too.
    return parseEitherMark(Point_AttributeValue(points, block, "HOEHE", {.item = pointItem::height}).value);
}

std::string Point_FormatHeight(const Context& cx, const Variant& value, std::optional<int> decimals)
{
    const auto number = numberOf(value);
    // An empty optional compares less than 0, so missing and negative decimals both fall back to
    // the configured number.
    const int places = std::min(decimals >= 0 ? *decimals : Config_GetDezimalPlacesHeight(cx), mostDecimals);
    // Both branches end with a comma as the mark, which the last step replaces: 345.678 with two
    // places becomes "345,68", and "345.68" if the configured separator is a point. A value that
    // is no number keeps its text apart from the marks.
    const std::string text = number ? fixedText(*number, places) : replaceAll(textOf(value), ".", ",");
    return replaceAll(text, ",", Config_GetDezimalPlacesSep(cx));
}

} // namespace vexa
