/*
 * Keeps named selection sets and the pickfirst set for an open drawing. The proxies hold a name,
 * while the handles themselves lie in the OpenDrawing, so that two references to one set see the
 * same members. Selecting passes candidates through a test built from the filter and adds those
 * that fit, each once and in order. Erased entities may stay in a set but are left out whenever it
 * is read.
 */
#include "workbench/automation/proxy.h"

#include "platform/text.h"
#include "workbench/drawing/picking.h"
#include "workbench/drawing/shapes.h"

namespace vexa::workbench {
namespace {

/// Remembers its answers, since a drawing has few types and layers.
class NamePattern {
public:
    // An empty text admits any name. Otherwise it is a list of alternatives split at commas,
    // compared without regard to case: "line,arc" admits LINE and ARC.
    explicit NamePattern(const std::string& patterns)
        : m_all(patterns.empty()), m_patterns(split(toUpper(patterns), ","))
    {
    }

    bool admits(std::string_view name)
    {
        if (m_all)
            return true;
        if (const auto known = m_known.find(name); known != m_known.end())
            return known->second;
        const std::string upper = toUpper(name);
        // The plain comparison stands beside the pattern match so that a name containing wildcard
        // characters still matches itself.
        return m_known[std::string(name)] = std::ranges::any_of(m_patterns, [&](const std::string& pattern) {
                   return upper == pattern || like(upper, pattern);
               });
    }

private:
    bool m_all;
    std::vector<std::string> m_patterns;
    std::map<std::string, bool, std::less<>> m_known;
};

// Holds no handles, only the key under which the drawing keeps them. A set deleted through one
// reference is therefore gone for the others too.
class SelectionSetProxy : public AcadSelectionSet {
public:
    /// Without a name it is the pickfirst set.
    SelectionSetProxy(SharedDrawing open, std::optional<std::string> name)
        : m_open(std::move(open)), m_name(std::move(name))
    {
    }

    std::size_t Count() const override { return living().size(); }
    Entities Items() const override
    {
        Entities items;
        for (const Handle handle : living())
            items.push_back(entityRef(m_open, handle));
        return items;
    }

    void SelectAll(const SelectionFilter& filter) override
    {
        const Drawing& drawing = m_open->drawing();
        // Without an application the search covers the model space; with one it starts from the
        // entities that carry its data, and the filter is then applied to them as well.
        add(filter.application.empty() ? drawing.entities(drawing.modelSpace())
                                       : drawing.withApplication(filter.application),
            filter);
    }
    void SelectCrossing(Point3 corner, Point3 opposite, const SelectionFilter& filter) override
    {
        add(inWindow(m_open->drawing(), Extent::of(corner, opposite), WindowMode::Crossing), filter);
    }
    void SelectOnScreen(const SelectionFilter& filter) override
    {
        // Called for its check: a closed drawing or a deleted set is refused before the user is
        // asked to select.
        members();
        for (const Handle handle : m_open->host->selectOnScreen(testFor(filter)))
            members().add(handle);
    }
    void AddItems(const Entities& entities) override
    {
        for (const auto& entity : entities)
            members().add(handleOf(*entity));
    }
    void RemoveItems(const Entities& entities) override
    {
        std::set<Handle> handles;
        for (const auto& entity : entities)
            handles.insert(handleOf(*entity));
        members().remove(handles);
    }
    void Clear() override { members().clear(); }

    void Erase() override
    {
        // Items makes its own list, so erasing does not disturb the loop. This erases the
        // entities, and the set remains; Delete does the reverse.
        for (const auto& entity : Items())
            attempt([&] { entity->Delete(); });
    }
    void Delete() override
    {
        // The pickfirst set has no name and is refused. So is a set that is already gone, for
        // which the map's erase returns 0.
        require(m_name && m_open->selectionSets.erase(*m_name), "Der Auswahlsatz kann nicht gelöscht werden");
    }

private:
    HandleSet& members() const
    {
        // The result is not needed; the call throws if the drawing has been closed.
        m_open->drawing();
        if (!m_name)
            return m_open->pickfirst;
        const auto found = m_open->selectionSets.find(*m_name);
        require(found != m_open->selectionSets.end(), "Der Auswahlsatz wurde gelöscht");
        return found->second;
    }

    std::vector<Handle> living() const { return members().living(m_open->drawing()); }

    void add(const std::vector<const Entity*>& candidates, const SelectionFilter& filter)
    {
        // One test serves all candidates, so what it has learnt about a type or layer is used for
        // the next ones.
        const auto wanted = testFor(filter);
        HandleSet& set = members();
        for (const Entity* entity : candidates)
            if (wanted(*entity))
                set.add(entity->handle);
    }

    SharedDrawing m_open;
    std::optional<std::string> m_name;
};

class SelectionSetsProxy : public AcadSelectionSets {
public:
    explicit SelectionSetsProxy(SharedDrawing open) : m_open(std::move(open)) {}

    Ref<AcadSelectionSet> Item(std::string_view name) const override
    {
        // Names are kept in capitals, so "Walls" and "WALLS" are the same set. An unknown name
        // gives an empty reference, not an error.
        const std::string key = toUpper(name);
        return m_open->selectionSets.contains(key) ? std::make_shared<SelectionSetProxy>(m_open, key)
                                                   : nullptr;
    }
    Ref<AcadSelectionSet> Add(std::string_view name) override
    {
        // Creates an empty set where there is none; an existing set of that name keeps its
        // members.
        m_open->selectionSets[toUpper(name)];
        return Item(name);
    }

private:
    SharedDrawing m_open;
};

} // namespace

void HandleSet::add(Handle handle)
{
    const std::size_t before = m_held.size();
    // Inserting with a hint does not tell whether the handle was new, so the sizes are compared.
    // The hint at the end makes it quick to add handles in rising order.
    m_held.insert(m_held.end(), handle);
    if (m_held.size() > before)
        m_ordered.push_back(handle);
}

void HandleSet::remove(const std::set<Handle>& handles)
{
    // Takes the handle out of both containers in one pass. They must agree, or a removed handle
    // could not be added again.
    std::erase_if(m_ordered, [&](Handle handle) { return handles.contains(handle) && m_held.erase(handle); });
}

void HandleSet::clear()
{
    m_ordered.clear();
    m_held.clear();
}

std::vector<Handle> HandleSet::living(const Drawing& drawing) const
{
    std::vector<Handle> handles;
    std::ranges::copy_if(m_ordered, std::back_inserter(handles),
                         [&](Handle handle) { return drawing.find(handle); });
    return handles;
}

std::function<bool(const Entity&)> testFor(const SelectionFilter& filter)
{
    // Copies what it needs, so the test can outlive the filter. It is mutable because the patterns
    // note their answers while testing; an entity has to pass type, layer and, if one is named,
    // application.
    return [type = NamePattern(filter.type), layer = NamePattern(filter.layer),
            application = filter.application](const Entity& entity) mutable {
        return type.admits(typeOf(entity)) && layer.admits(entity.layer) &&
               (application.empty() || !recordOf(entity.xdata, application).empty());
    };
}

Ref<AcadSelectionSets> makeSelectionSets(const SharedDrawing& open)
{
    return std::make_shared<SelectionSetsProxy>(open);
}

Ref<AcadSelectionSet> makePickfirst(const SharedDrawing& open)
{
    return std::make_shared<SelectionSetProxy>(open, std::nullopt);
}

} // namespace vexa::workbench
