// A theme of the map, the trees that themes form, and the records on the objects that a theme makes.
#pragma once

#include "foundation/context.h"
#include "foundation/keyed_collection.h"

namespace vexa {

/// The row of a draw function. For a base object, which none has drawn, every value is -1.
struct DrawFunctionRow {
    int DF_ID = -1;
    int Repr_ID = -1;
    int Func_ID = -1;
    double ScaleFrom = -1;
    double ScaleTo = -1;
};

enum class Boundary { Outer, Island };

struct cRixTheme {
    int ID = 0;
    std::string name;
    std::string Descr;
    int ParentID = -1; ///< negative for a top theme
    bool Active = false;
    bool IsPolygon = false;
    bool IsArc = false;
    bool IsNode = false;
    std::string BaseLayer;
    std::string BaseLayerIslands;

    /// The descriptions from the top of its tree down, joined by "\".
    std::string Key;
    /// The position of the node above it in its tree.
    std::optional<std::size_t> parent;

    bool makesObjects() const { return IsPolygon || IsArc || IsNode; }
    /// Names the entity by a new, empty group, and records what made it. A refusal is passed over.
    void CreateEEDData(Context& cx, AcadEntity& entity, const DrawFunctionRow& row,
                       Boundary boundary = Boundary::Outer) const;
};

class ThemeTree {
public:
    /// Hangs a theme under its parent; the first is a top theme in any case. One whose parent is missing
    /// or whose ID is taken is left out.
    void InitTheme(cRixTheme theme);

    /// Each after its parent.
    const std::vector<cRixTheme>& themes() const { return m_themes; }
    /// In any letter case; the first of several with that key.
    const cRixTheme* find(std::string_view key) const;
    /// The theme with exactly that key, as the root of all that lies below it.
    ThemeTree branch(const std::string& key) const;

private:
    std::vector<cRixTheme> m_themes;
    std::unordered_map<int, std::size_t> m_byId;
    KeyedCollection<std::size_t> m_byKey;
};

} // namespace vexa
