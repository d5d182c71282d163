/*
 * Recognises the blocks of a sign installation by their attributes and lays them out for a plan.
 * signElement classes a block as post, view or sign, installationsIn groups the results by post
 * id, and the layout functions work on the single installation of an excerpt. applyLayout moves
 * signs along their views and sets block scales; removeSpreading reverses the moves. Elements
 * point at entities of the drawing they were read from, so that drawing must outlive them.
 */
#include "workbench/cadastre/signs.h"

#include "platform/text.h"
#include "workbench/drawing/figure.h"

namespace vexa::workbench {
namespace {

using Kind = SignElement::Kind;

Point3 positionOf(const Entity& insert)
{
    // An insert stores its position in the system of its own normal. Distances between blocks need
    // world coordinates.
    return Transform::objectSystem(insert.normal)(insert.as<Insert>()->position);
}

/// Such an attribute stands at the parent that it refers to, wherever its own block is.
bool isReference(const Text& attribute)
{
    return toUpper(attribute.tag).starts_with("$BLINSLINE_");
}

Transform scalingAbout(Point3 centre, double factor)
{
    // Works from right to left: centre to the origin, scale, and back. With centre 10 and factor
    // 2, 12 becomes 2, then 4, then 14.
    return Transform::shift(centre) * Transform::scaling({factor, factor, factor}) *
           Transform::shift(centre * -1);
}

/// The position takes no part in the scaling, so that it keeps every bit.
void rescale(Drawing& drawing, const Entity& block, double scale)
{
    // The factor is relative to the present scale: from 0.5 to a wanted 2 it is 4. The absolute
    // value keeps a mirrored block mirrored, and y and z change in proportion. A scale of 0 on
    // either side gives no normal number, and the block stays as it is.
    const double factor = scale / std::abs(block.as<Insert>()->scale.x);
    if (!std::isnormal(factor) || factor < 0 || factor == 1)
        return;
    for (const Entity* attribute : attributesOf(drawing, block)) {
        const Text& text = *attribute->as<Text>();
        // A reference grows in place at its parent, another attribute about the insertion point of
        // its block.
        const Point3 centre =
            isReference(text) ? Transform::objectSystem(attribute->normal)(text.anchor()) : positionOf(block);
        transformEntity(drawing, attribute->handle, scalingAbout(centre, factor));
    }
    drawing.edit(block.handle, [&](Entity& changed) {
        Point3& factors = std::get<Insert>(changed.shape).scale;
        factors = factors * factor;
    });
}

void shift(Drawing& drawing, const Entity& block, Point3 by)
{
    // The block takes its attributes along, so references are moved back by the same amount to
    // stay at their parent.
    transformEntity(drawing, block.handle, Transform::shift(by));
    for (const Entity* attribute : attributesOf(drawing, block))
        if (isReference(*attribute->as<Text>()))
            transformEntity(drawing, attribute->handle, Transform::shift(by * -1));
}

void spread(Drawing& excerpt, const std::function<double(double)>& newDistance)
{
    const SignElements elements = installationIn(excerpt);
    // If a view id occurs twice, the first view counts.
    std::map<std::string, const Entity*> views;
    for (const SignElement& element : elements)
        if (element.kind == Kind::View)
            views.emplace(element.viewId, element.entity);

    for (const SignElement& sign : elements) {
        const auto view = views.find(sign.viewId);
        if (sign.kind != Kind::Sign || view == views.end())
            continue;
        const Point3 along = unit(placementOf(excerpt, *view->second).y);
        // The signed distance along the view's Y axis; the offset across it is kept. With factor
        // 1.5 and 2 added, 10 becomes 17, so the sign moves by 7. The views stand still, so the
        // order of the signs does not matter.
        const double distance = dot(positionOf(*sign.entity) - positionOf(*view->second), along);
        if (const double change = newDistance(distance) - distance; std::isnormal(change))
            shift(excerpt, *sign.entity, along * change);
    }
}

} // namespace

std::optional<SignElement> signElement(const Drawing& drawing, const Entity& entity)
{
    std::map<std::string, std::string> texts;
    for (const Entity* attribute : attributesOf(drawing, entity))
        if (const auto* text = attribute->as<Text>())
            texts[toUpper(text->tag)] = trim(text->text);

    const bool hasView = texts.contains("MASTSICHT_ID");
    const bool isSign = texts.contains("BELEUCHTET") || texts.contains("SIGNR");
    // An element needs a post id, and a sign also the id of its view.
    if (!texts.contains("MAST_ID") || (isSign && !hasView))
        return {};
    const Kind kind = isSign ? Kind::Sign : hasView ? Kind::View : Kind::Post;
    // For a post the last lookup gives an empty view id, so posts match each other in
    // takeCounterpart.
    return SignElement{&entity, kind, texts["MAST_ID"], texts["MASTSICHT_ID"]};
}

std::map<std::string, SignElements> installationsIn(const Drawing& drawing)
{
    std::map<std::string, SignElements> installations;
    for (const Entity* entity : drawing.entities(drawing.modelSpace()))
        if (const auto element = signElement(drawing, *entity))
            installations[element->postId].push_back(*element);
    // The declared order of Kind is the sort order. Stable sorting keeps the drawing's order
    // within a kind.
    for (auto& [id, elements] : installations)
        std::ranges::stable_sort(elements, {}, &SignElement::kind);
    return installations;
}

SignElements installationIn(const Drawing& excerpt)
{
    const auto installations = installationsIn(excerpt);
    // An excerpt without elements is refused here just like one with several post ids.
    if (installations.size() != 1)
        throw HostError("Ein Eintrag der Datenbank ist beschädigt");
    return installations.begin()->second;
}

double distanceBetween(const SignElement& a, const SignElement& b)
{
    return planDistance(positionOf(*a.entity), positionOf(*b.entity));
}

bool takeCounterpart(SignElements& elements, const SignElement& element)
{
    // Unlike elements count as endlessly far away, so one search finds the nearest and also shows
    // whether there is a match. The post id takes no part in the comparison.
    const auto remoteness = [&](const SignElement& other) {
        const bool alike = other.kind == element.kind && other.viewId == element.viewId &&
                           (element.kind != Kind::Sign || equalsIgnoreCase(other.block(), element.block()));
        return alike ? distanceBetween(other, element) : Extent::endless;
    };
    const auto nearest = std::ranges::min_element(elements, {}, remoteness);
    // The end of an empty list has to be ruled out before nearest is dereferenced.
    if (nearest == elements.end() || remoteness(*nearest) == Extent::endless)
        return false;
    elements.erase(nearest);
    return true;
}

void applyLayout(Drawing& excerpt, const SignLayout& layout)
{
    spread(excerpt, [&](double distance) { return distance * layout.distanceFactor + layout.addedDistance; });
    // Scales are brought to a set value, so a second run changes nothing more, whereas the
    // spreading above would add up.
    for (const SignElement& element : installationIn(excerpt))
        rescale(excerpt, *element.entity,
                element.kind == Kind::Post   ? layout.postScale
                : element.kind == Kind::View ? layout.viewScale
                                             : layout.signScale);
}

void removeSpreading(Drawing& excerpt, const SignLayout& layout)
{
    // A factor of 0 puts the signs at one distance, from which the former ones cannot be
    // recovered. Otherwise 17 goes back to 10 with 2 and 1.5, provided the layout is the one that
    // was applied.
    if (layout.distanceFactor != 0)
        spread(excerpt,
               [&](double distance) { return (distance - layout.addedDistance) / layout.distanceFactor; });
}

} // namespace vexa::workbench
