/*
 * Records on entities which theme and draw function made them, and builds trees of themes. A tree
 * keeps its themes in one vector and finds them by ID or key through their positions; since
 * InitTheme looks up the parent, themes must be added from the top down.
 */
#include "themes/theme.h"

#include "foundation/groups.h"
#include "platform/numbers.h"

#include <limits>

namespace vexa {

void cRixTheme::CreateEEDData(Context& cx, AcadEntity& entity, const DrawFunctionRow& row,
                              Boundary boundary) const
{
    // A scale too large for 32 bits is stored as 2147483647.
    const auto bound = [](double scale) { return toInt32(scale).value_or(std::numeric_limits<int>::max()); };
    attempt([&] {
        const auto group = createStampedGroup(cx, "Rix", entity.Handle());
        if (!group)
            return;
        using namespace xcode;
        entity.SetXData(
            {{application, group->Name()}, {int32, boundary == Boundary::Island ? 1 : 0}, {int16, 1}});
        entity.SetXData({{application, "RixDetail"},
                         {text, group->Name()},
                         {text, "RixObject"},
                         {text, ""},
                         {int32, ID},
                         {int32, row.DF_ID},
                         {int32, row.Repr_ID},
                         {int32, row.Func_ID},
                         {int32, bound(row.ScaleFrom)},
                         {int32, bound(row.ScaleTo)}});
    });
}

void ThemeTree::InitTheme(cRixTheme theme)
{
    theme.Key = theme.Descr;
    theme.parent.reset();
    if (theme.ParentID >= 0 && !m_themes.empty()) {
        const auto parent = m_byId.find(theme.ParentID);
        if (parent == m_byId.end())
            return;
        theme.parent = parent->second;
        theme.Key = m_themes[parent->second].Key + '\\' + theme.Descr;
    }
    // The ID is tested first, so a duplicate leaves neither a key nor a theme behind, and the
    // position noted is the one that push_back fills.
    if (!m_byId.try_emplace(theme.ID, m_themes.size()).second)
        return;
    m_byKey.add(theme.Key, m_themes.size());
    m_themes.push_back(std::move(theme));
}

const cRixTheme* ThemeTree::find(std::string_view key) const
{
    // The pointer holds only until the next InitTheme, which may move the vector's elements.
    const std::size_t* position = m_byKey.find(key);
    return position ? &m_themes[*position] : nullptr;
}

ThemeTree ThemeTree::branch(const std::string& key) const
{
    ThemeTree tree;
    // The first match becomes the root even if it has a parent ID, because the new tree is still
    // empty: in the branch of "A\B", the key "A\B\C" becomes "B\C". The added backslash keeps
    // "A\Bx" out.
    for (const cRixTheme& theme : m_themes)
        if (theme.Key == key || theme.Key.starts_with(key + '\\'))
            tree.InitTheme(*find(theme.Key));
    return tree;
}

} // namespace vexa
