#include "workbench/automation/proxy.h"

#include "platform/numbers.h"
#include "platform/text.h"
#include "workbench/drawing/dimensions.h"
#include "workbench/drawing/records.h"
#include "workbench/system/paths.h"

namespace vexa::workbench {
namespace {

/// The system variables that the drawing keeps in its header, with their group codes and usual values.
const std::map<std::string, Tag> headerVariables = {
    {"LTSCALE", {40, 1.0}}, {"DIMSCALE", {40, 1.0}}, {"ANGDIR", {70, 0}}};

/// Those that last only while it is open.
const std::map<std::string, Variant> transientVariables = {{"CMDECHO", 1}, {"EXPERT", 0},     {"AUNITS", 0},
                                                           {"ATTDIA", 0},  {"ATTREQ", 1},     {"FILEDIA", 1},
                                                           {"OSMODE", 0},  {"VIEWTWIST", 0.0}};

Variant sameTypeAs(const Variant& usual, const Variant& value)
{
    const auto number = numberOf(value);
    require(number && toInt32(*number), "Ungültiger Wert für eine Systemvariable");
    return std::holds_alternative<int>(usual) ? Variant(*toInt32(*number)) : Variant(*number);
}

class Document : public AcadDocument {
public:
    explicit Document(const SharedDrawing& open) : m_open(open) { open->variables = transientVariables; }

    std::string FullName() const override { return m_open->path.empty() ? "" : windowsPath(m_open->path); }

    AcadModelSpace& ModelSpace() override { return *m_modelSpace; }
    AcadTable<AcadBlock>& Blocks() override { return *m_blocks; }
    AcadGrowingTable<AcadLayer>& Layers() override { return *m_layers; }
    AcadLinetypes& Linetypes() override { return *m_linetypes; }
    AcadTable<AcadDimStyle>& DimStyles() override { return *m_dimStyles; }
    AcadGrowingTable<AcadUCS>& UserCoordinateSystems() override { return *m_systems; }
    AcadGrowingTable<AcadGroup>& Groups() override { return *m_groups; }
    AcadSelectionSets& SelectionSets() override { return *m_selectionSets; }
    Ref<AcadSelectionSet> PickfirstSelectionSet() override { return makePickfirst(m_open); }
    AcadUtility& Utility() override { return host().utility(); }

    Ref<AcadEntity> HandleToObject(std::string_view handle) override
    {
        return entityRef(m_open, parseHandle(handle));
    }
    Ref<AcadEntity> ObjectIdToObject(ObjectId id) override
    {
        return entityRef(m_open, static_cast<Handle>(id));
    }

    Ref<AcadLayer> ActiveLayer() override { return m_layers->Item(currentLayer(drawing())); }
    void SetActiveLayer(const AcadLayer& layer) override
    {
        require(!layer.Freeze(), "Ein gefrorener Layer kann nicht aktuell werden");
        drawing().put(Table::Header, "$CLAYER", {{8, layer.Name()}});
    }

    Ref<AcadDimStyle> ActiveDimStyle() override { return m_dimStyles->Item(currentDimStyle(drawing())); }
    void SetActiveDimStyle(const AcadDimStyle& style) override
    {
        drawing().put(Table::Header, "$DIMSTYLE", {{2, style.Name()}});
        drawing().put(Table::Header, "$DIMSCALE",
                      {{40, realAt(drawing().tags(Table::DimStyle, style.Name()), dimvar::scale, 1)}});
    }

    Ref<AcadUCS> ActiveUCS() override
    {
        return m_systems->Item(textAt(drawing().tags(Table::Header, "$UCSNAME"), 2));
    }
    void SetActiveUCS(const Ref<AcadUCS>& system) override
    {
        const std::string name = system ? system->Name() : "";
        const TagView definition = drawing().tags(Table::Ucs, name);
        drawing().put(Table::Header, "$UCSNAME", {{2, name}});
        putPoint("$UCSORG", pointAt(definition, 10));
        putPoint("$UCSXDIR", pointAt(definition, 11, {1, 0, 0}));
        putPoint("$UCSYDIR", pointAt(definition, 12, {0, 1, 0}));
    }

    /// The workbench shows nothing else.
    bool ModelSpaceIsActive() const override { return true; }

    Point3 WorldToUser(Point3 point) const override { return currentUcs(drawing()).inverse()(point); }
    Point3 ObjectToWorld(Point3 point, Point3 normal) const override
    {
        return Transform::objectSystem(normal)(point);
    }

    Variant GetVariable(std::string_view name) const override
    {
        const std::string key = toUpper(name);
        if (key == "UCSXDIR")
            return currentUcs(drawing()).x;
        // Kept up to date as the drawing changes, not read from its header.
        if (key == "EXTMIN" || key == "EXTMAX") {
            const Extent all = drawing().extent();
            if (all.empty())
                return Point3{};
            return key == "EXTMIN" ? Point3{all.min.x, all.min.y, 0} : Point3{all.max.x, all.max.y, 0};
        }
        if (const auto usual = headerVariables.find(key); usual != headerVariables.end()) {
            const Tag* stored = findTag(drawing().tags(Table::Header, '$' + key), usual->second.code);
            return stored ? stored->value : usual->second.value;
        }
        return transient(key);
    }

    void SetVariable(std::string_view name, const Variant& value) override
    {
        const std::string key = toUpper(name);
        require(key != "LTSCALE" || numberOf(value) > 0, "Der Linientypfaktor muss größer als 0 sein");
        if (const auto usual = headerVariables.find(key); usual != headerVariables.end())
            drawing().put(Table::Header, '$' + key,
                          {{usual->second.code, sameTypeAs(usual->second.value, value)}});
        else
            transient(key) = sameTypeAs(transient(key), value);
    }

    void SendCommand(std::string_view text) override { host().sendCommand(text); }
    void StartUndoMark() override { host().openUndoMark(); }
    void EndUndoMark() override { host().closeUndoMark(); }

    Box ActiveViewport() const override
    {
        const Extent view = m_open->view.empty() ? drawing().extent().grown(1) : m_open->view;
        return view.empty() ? Box() : Box{{view.min.x, view.min.y}, {view.max.x, view.max.y}};
    }
    void ZoomWindow(Point3 corner, Point3 opposite) override
    {
        requireFinite(opposite - corner);
        m_open->view = Extent::of(corner, opposite);
        ++m_open->viewChanges;
    }
    void Regen() override
    {
        m_open->highlighted.clear();
        ++m_open->viewChanges;
    }

private:
    Drawing& drawing() const { return m_open->drawing(); }

    DocumentHost& host() const
    {
        drawing();
        return *m_open->host;
    }

    Variant& transient(const std::string& key) const
    {
        const auto found = m_open->variables.find(key);
        if (found == m_open->variables.end())
            throw HostError("Unbekannte Systemvariable " + key);
        return found->second;
    }

    void putPoint(std::string_view variable, Point3 point)
    {
        Tags tags;
        addPoint(tags, 10, point);
        drawing().put(Table::Header, variable, std::move(tags));
    }

    SharedDrawing m_open;
    Ref<AcadModelSpace> m_modelSpace = makeModelSpace(m_open);
    Ref<AcadTable<AcadBlock>> m_blocks = makeBlocks(m_open);
    Ref<AcadGrowingTable<AcadLayer>> m_layers = makeLayers(m_open);
    Ref<AcadLinetypes> m_linetypes = makeLinetypes(m_open);
    Ref<AcadTable<AcadDimStyle>> m_dimStyles = makeDimStyles(m_open);
    Ref<AcadGrowingTable<AcadUCS>> m_systems = makeCoordinateSystems(m_open);
    Ref<AcadGrowingTable<AcadGroup>> m_groups = makeGroups(m_open);
    Ref<AcadSelectionSets> m_selectionSets = makeSelectionSets(m_open);
};

} // namespace

Ref<AcadDocument> makeDocument(const SharedDrawing& open)
{
    return std::make_shared<Document>(open);
}

} // namespace vexa::workbench
