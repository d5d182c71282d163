/*
 * Places traffic sign blocks and links existing blocks in a chain of post, view and sign. A
 * block's role is read from the id attributes that it carries. A link copies the parent's ids into
 * the child and moves the child's reference attributes onto the parent's points. Since a sign
 * takes its post id from its view, the view has to be linked to its post before its signs are
 * linked to it.
 */
#include "symbols/signs.h"

#include "foundation/blocks.h"
#include "foundation/lisp_bridge.h"
#include "platform/text.h"
#include "symbols/creation.h"

#include <cmath>

namespace vexa {
namespace {

constexpr std::string_view postTag = "MAST_ID";
constexpr std::string_view viewTag = "MASTSICHT_ID";

/// The values of those that the block has.
struct SignAttributes {
    std::optional<std::string> mastId;
    std::optional<std::string> mastSichtId;
    std::optional<std::string> signId;

    // The sign id keeps the two tests apart. A block with only a post id meets neither, which is
    // how a post is told from a view.
    bool isView() const { return mastId && mastSichtId && !signId; }
    bool isSign() const { return mastId && mastSichtId && signId; }
};

SignAttributes Verkehr_GetSignAttributes(const AcadBlockReference& block)
{
    SignAttributes found;
    for (const auto& attribute : block.GetAttributes()) {
        const std::string tag = toUpper(attribute->TagString());
        const std::string text = attribute->TextString();
        // The placeholder text counts as no value, just like a missing attribute, but an empty
        // text still counts as a value. If a tag occurs twice, the later attribute decides.
        const auto value = text == "<$$NOT FOUND$$>" ? std::nullopt : std::optional(text);
        if (tag == postTag)
            found.mastId = value;
        else if (tag == viewTag)
            found.mastSichtId = value;
        else if (tag == "BELEUCHTET" || tag == "SIGNR")
            found.signId = value;
    }
    return found;
}

/// A view takes the first post id of its post into its own first; a sign takes the last post and view ids of
/// its view into all of its own.
void Verkehr_CopyParentIDs(const AcadBlockReference& parent, const AcadBlockReference& child, bool withView)
{
    std::string mastId;
    std::string mastSichtId;
    for (const auto& attribute : parent.GetAttributes()) {
        if (equalsIgnoreCase(attribute->TagString(), postTag)) {
            mastId = attribute->TextString();
            if (!withView)
                break;
        } else if (withView && equalsIgnoreCase(attribute->TagString(), viewTag)) {
            mastSichtId = attribute->TextString();
        }
    }
    for (const auto& attribute : child.GetAttributes()) {
        if (equalsIgnoreCase(attribute->TagString(), postTag)) {
            attribute->SetTextString(mastId);
            if (!withView)
                break;
        } else if (withView && equalsIgnoreCase(attribute->TagString(), viewTag)) {
            attribute->SetTextString(mastSichtId);
        }
    }
}

// Tag and pattern are both put in upper case, so case does not matter. Gives the first match in
// the block's order, or null.
Ref<AcadAttributeReference> Verkehr_FindAttributeLike(const AcadBlockReference& block,
                                                      std::string_view pattern)
{
    for (auto& attribute : block.GetAttributes())
        if (like(toUpper(attribute->TagString()), toUpper(pattern)))
            return attribute;
    return nullptr;
}

void Verkehr_SetParentReference(Context& cx, const AcadBlockReference& parent,
                                const AcadBlockReference& child)
{
    // The semicolon directly after MAST keeps this pattern from also matching the MASTSICHT tags,
    // which are looked up separately below.
    constexpr std::string_view postReference = "$BlInsLine_MAST;*$";
    const auto pointTo = [](AcadAttributeReference& reference, Point3 target) {
        reference.SetInsertionPoint(target);
        reference.SetInvisible(false);
    };
    if (const auto toPost = Verkehr_FindAttributeLike(child, postReference)) {
        const auto parents = Verkehr_FindAttributeLike(parent, postReference);
        // A view hands on the point of its own post reference, so a sign linked to it points at
        // the post and not at the view. A parent without such an attribute is taken as the post
        // itself.
        pointTo(*toPost, parents ? parents->InsertionPoint() : parent.InsertionPoint());
        if (const auto toView = Verkehr_FindAttributeLike(child, "$BlInsLine_MASTSICHT;*$"))
            pointTo(*toView, parent.InsertionPoint());
    } else {
        cx.utility().Prompt(
            "Fehler in Attributen des untergeordneten Elements (keine VerweisAttribute), Abbruch\r");
    }
    Acad_EvalLisp(cx, R"((vla-runmacro (vlax-get-acad-object) "KVT_BlockCalcAtt_UpdateSingle"))");
}

} // namespace

void Verkehr_SignSymbol_Create(Symbols& symbols)
{
    Context& cx = symbols.cx;
    const auto* type = Verkehr_GetConfig<TypeVerkehr_PointConfig>(
        symbols.VerkehrConfigs, chosenTrafficId(cx, "COMB_Verkehr_Verkehrszeichen_Block_Typ"));
    const auto point = type ? cx.utility().GetPoint("Einfügepunkt für Symbol angeben") : std::nullopt;
    // The base point of the angle prompt is converted to user coordinates, while the insertion
    // below uses the point as it was picked.
    const auto angle =
        point ? cx.utility().GetAngle("Richtung zeigen: ", cx.doc().WorldToUser(*point)) : std::nullopt;
    const auto size =
        angle ? cx.utility().GetReal("Skalierung für Symbol (Grösse in Natur - m): ") : std::nullopt;
    // The sign of the input is dropped: a block scale of 0.5 and an input of -4 give 2. A missing
    // type or answer at any step above ends up here as 0.
    const double scale = size ? std::abs(type->BlScale * *size) : 0;
    // A scale above the limit also proves that type, point and angle are set, since each was asked
    // for only after the one before. The dereferences rely on that.
    if (const auto block =
            scale >= 0.000001 ? Block_Insert(cx, type->BlName, *point, scale, *angle) : nullptr)
        attempt([&] { moveToLayer(cx, *block, type->layer); });
}

void Verkehr_AssignSignsToPost(Context& cx, bool rotateSigns)
{
    AcadUtility& utility = cx.utility();
    const auto parent = as<AcadBlockReference>(utility.GetEntity("Übergeordnetes Element zeigen: "));
    if (!parent)
        return;
    const SignAttributes ids = Verkehr_GetSignAttributes(*parent);
    // Posts and views may be parents. A sign may not, since nothing hangs below it.
    if (!ids.mastId || ids.signId)
        return utility.Prompt("\r\nKein Mast oder Ansicht selektiert, Abbruch");

    const bool signs = ids.isView();
    while (const auto entity =
               utility.GetEntity(signs ? "Verkehrszeichen zeigen: " : "Ansichtselement zeigen: ")) {
        const auto child = as<AcadBlockReference>(entity);
        if (!child)
            return;
        // One wrong pick ends the whole command, but the children linked before it stay linked.
        if (const SignAttributes own = Verkehr_GetSignAttributes(*child);
            !(signs ? own.isSign() : own.isView()))
            return utility.Prompt(signs ? "\r\nKein Verkehrszeichen selektiert, Abbruch"
                                        : "\r\nKein Ansichtselement selektiert, Abbruch");
        if (signs && rotateSigns)
            child->SetRotation(parent->Rotation());
        // The ids are written before the references, so the macro that the second call runs at its
        // end comes after both.
        Verkehr_CopyParentIDs(*parent, *child, signs);
        Verkehr_SetParentReference(cx, *parent, *child);
    }
    utility.Prompt(signs ? "\r\nKein weiteres Verkehrszeichen selektiert"
                         : "\r\nKeine weitere Ansicht selektiert");
}

} // namespace vexa
