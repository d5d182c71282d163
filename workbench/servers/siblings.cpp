/*
 * Serves LISP evaluation and drawing variables as automation objects, and adds three functions to
 * the editor's own interpreter. Both objects hold the shared drawing and ask it for its content
 * whenever they evaluate, read or store, so a closed one is noticed then. The three functions work
 * on the drawing that the editor has when they are called: they make texts readable, clip a block
 * by an outline, or send an entity to the back, and return an empty value.
 */
#include "workbench/servers/siblings.h"

#include "platform/text.h"
#include "platform/variable_server.h"
#include "platform/visual_lisp.h"
#include "workbench/drawing/clipping.h"
#include "workbench/drawing/dictionaries.h"
#include "workbench/drawing/figure.h"
#include "workbench/drawing/records.h"

#include <fmt/core.h>

namespace vexa::workbench {
namespace {

struct Expression : VLExpression {
    lisp::Value value;
};

class VisualLisp : public VLApplication {
public:
    explicit VisualLisp(Editor& editor) : m_open(editor.open()), m_lisp(editor.lisp()) {}

    Ref<VLExpression> read(std::string_view text) override
    {
        auto expression = std::make_shared<Expression>();
        expression->value = interpreter().read(text);
        return expression;
    }
    Variant eval(const VLExpression& expression) override
    {
        // The cast throws `std::bad_cast` for an expression of another class than `read` makes.
        return lisp::toVariant(interpreter().eval(dynamic_cast<const Expression&>(expression).value));
    }

private:
    lisp::Interpreter& interpreter() const
    {
        // Called only for its refusal once the drawing is closed; the result is not needed.
        m_open->drawing();
        return m_lisp;
    }

    SharedDrawing m_open;
    lisp::Interpreter& m_lisp;
};

class DrawingVariables : public VariableServer {
public:
    explicit DrawingVariables(SharedDrawing open) : m_open(std::move(open)) {}

    int AppCommand(AcadDocument&, std::string_view command) override
    {
        return equalsIgnoreCase(command, "!INIT") ? 0 : 1;
    }
    Variant KVTGetVar(AcadDocument&, const DrawingVariable& variable, const Variant& fallback) override
    {
        const Variant value = storedVariable(m_open->drawing(), nameOf(variable));
        return value == Variant() ? fallback : value;
    }
    void KVTSaveVar(AcadDocument&, const DrawingVariable& variable, const Variant& value) override
    {
        storeVariable(m_open->drawing(), nameOf(variable), value);
    }

private:
    static std::string nameOf(const DrawingVariable& variable)
    {
        // Reading and storing must build the same name, for example "A$B$1"; another form would no
        // longer find what saved drawings hold.
        return fmt::format("{}${}${}", variable.owner, variable.name, variable.subKey);
    }

    SharedDrawing m_open;
};

const Entity& entityNamed(const Drawing& drawing, const lisp::Value& handle)
{
    const Entity* entity = drawing.find(parseHandle(lisp::toText(handle)));
    if (!entity || entity->owner != drawing.modelSpace())
        lisp::wrongType(handle);
    return *entity;
}

/// Turns a text that stands on its head by half a turn within its own box; or, for `level`, lays it flat.
void makeReadable(Drawing& drawing, const Entity& entity, bool level)
{
    const auto* text = entity.as<Text>();
    if (!text || text->isFitted() || isLocked(drawing, entity))
        return;
    const double angle = normalized(text->rotation * degree);
    // Over 90 and up to 270 degrees counts as upside down, with a little play for rounding: 90
    // stays, 270 turns to 90 and 180 to 0.
    const bool upsideDown = angle > halfTurn / 2 + 1e-9 && angle <= 3 * halfTurn / 2 + 1e-9;
    if (level ? angle == 0 : !upsideDown)
        return;

    drawing.edit(entity.handle, [&](Entity& changed) {
        auto& turned = std::get<Text>(changed.shape);
        turned.rotation = level ? 0 : normalized(angle + halfTurn) / degree;
        if (level || turned.horizontal == 4)
            return;
        // Hung from the opposite corner, it covers the place that it covered before.
        turned.position = turned.alignment = turned.anchor();
        turned.horizontal = 2 - turned.horizontal;
        turned.vertical = turned.vertical == 2 ? 2 : turned.vertical == 3 ? 0 : 3;
    });
}

bool lists(const lisp::Value& pairs, const std::string& blockName)
{
    // The first item of a pair is a pattern for the block's name, whatever the case of its
    // letters. Empty pairs are passed over, as they have no first item.
    return std::ranges::any_of(lisp::toItems(pairs), [&](const lisp::Value& pair) {
        return !lisp::isNil(pair) &&
               like(toUpper(blockName), toUpper(lisp::toText(lisp::toItems(pair).front())));
    });
}

/// The first list names the blocks whose attributes are laid flat, the second those whose attributes are
/// turned as texts are. The attributes of other blocks stay.
void makeTextsReadable(Drawing& drawing, lisp::Arguments arguments)
{
    for (const Handle handle : pickedIn(arguments[0])) {
        const Entity* entity = drawing.find(handle);
        const auto* insert = entity ? entity->as<Insert>() : nullptr;
        if (entity && !insert)
            makeReadable(drawing, *entity, false);
        // A block that is in both lists is laid flat.
        const bool level = insert && lists(arguments[2], insert->block);
        if (level || (insert && lists(arguments[3], insert->block)))
            for (const Entity* attribute : attributesOf(drawing, *entity))
                makeReadable(drawing, *attribute, level);
    }
}

void clipPattern(Drawing& drawing, lisp::Arguments arguments)
{
    const Entity& pattern = entityNamed(drawing, arguments[0]);
    const auto outline = drawing.curve(entityNamed(drawing, arguments[1]));
    if (!pattern.as<Insert>() || !outline)
        throw HostError("Vexa_ClipSig braucht einen Block und eine Umgrenzung");
    auto corners = outline->flattened(0.001);
    // A closed outline ends on the corner it began with: a square gives five corners and keeps
    // four. With three or fewer, nothing is taken away.
    if (corners.size() > 3 && corners.front() == corners.back())
        corners.pop_back();
    setClip(drawing, pattern.handle, corners);
}

} // namespace

Ref<AutomationObject> makeVisualLisp(Editor& editor)
{
    return std::make_shared<VisualLisp>(editor);
}

Ref<AutomationObject> makeVariableServer(const SharedDrawing& open)
{
    return std::make_shared<DrawingVariables>(open);
}

void defineOutsideFunctions(Editor& editor)
{
    const auto define = [&](const char* name, std::size_t count, void (*work)(Drawing&, lisp::Arguments)) {
        // The drawing is asked for at each call rather than captured; `work` is copied, because
        // the parameter is gone once `define` returns.
        editor.lisp().define(name, count, [&editor, work](lisp::Arguments arguments) {
            work(editor.drawing(), arguments);
            return lisp::Value();
        });
    };
    // The count must cover the highest index that the function reads, here `arguments[3]`.
    define("adr_texte_lesbar", 4, makeTextsReadable);
    define("Vexa_ClipSig", 2, clipPattern);
    define("Rix_DrawOrderBack_SingleEnt", 1, [](Drawing& drawing, lisp::Arguments a) {
        drawing.sendToBack(entityNamed(drawing, a[0]).handle);
    });
}

} // namespace vexa::workbench
