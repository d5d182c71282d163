#include "symbols/records.h"

#include "foundation/classification.h"
#include "foundation/groups.h"
#include "platform/numbers.h"

namespace vexa {
namespace {

constexpr std::size_t recordSize = 7;

void setRole(AcadEntity& entity, const std::string& groupName, int part)
{
    entity.SetXData({{xcode::application, groupName},
                     {xcode::int32, part},
                     {xcode::int16, part == role::generated ? 2 : 1}});
}

} // namespace

Entities BaseLines::present() const
{
    Entities lines = {first, second};
    std::erase(lines, nullptr);
    return lines;
}

Ref<AcadGroup> Sig_CreateGroup(Context& cx, std::string_view prefix, std::string_view tag)
{
    return createStampedGroup(cx, prefix, tag);
}

void Sig_TagBaseLines(const BaseLines& lines, TypeVexaSigXData& record, AcadGroup& group)
{
    record.SigGroupID = group.Name();
    record.SigSelOrder = lines.second ? 2 : 1;
    setRole(*lines.first, record.SigGroupID, role::baseLine1);
    if (lines.second)
        setRole(*lines.second, record.SigGroupID, role::baseLine2);
    if (group.Count() == 0)
        group.AppendItems(lines.present());
}

void Sig_SetXData(AcadEntity& entity, const TypeVexaSigXData& record)
{
    setRole(entity, record.SigGroupID, role::generated);
    entity.SetXData({{xcode::application, symbolApplication},
                     {xcode::text, record.SigGroupID},
                     {xcode::text, record.SigType},
                     {xcode::int16, record.SigTypeOption},
                     {xcode::real, record.SigDist},
                     {xcode::int16, record.SigSelOrder},
                     {xcode::real, record.SigAppVersion}});
}

std::optional<TypeVexaSigXData> Sig_GetXData(const AcadEntity& entity)
{
    XData items = entity.GetXData(symbolApplication);
    if (items.empty())
        return {};
    items.resize(recordSize);
    const auto real = [&](std::size_t i) { return numberOf(items[i].value).value_or(0); };
    const auto whole = [&](std::size_t i) { return toInt16(real(i)).value_or(0); };
    return {{textOf(items[1].value), textOf(items[2].value), whole(3), real(4), whole(5), whole(6)}};
}

bool Sig_IsSignatureElement(const AcadEntity& entity)
{
    return entity.GetXData(symbolApplication).size() == recordSize;
}

int roleIn(const AcadEntity& entity, std::string_view groupName)
{
    const XData member = entity.GetXData(groupName);
    return member.size() > 1 ? integerOf(member[1].value).value_or(0) : 0;
}

} // namespace vexa
