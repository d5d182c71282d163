// Posts, views and signs: blocks that are known, and linked to each other, by their attributes.
#pragma once

#include "workbench/drawing/drawing.h"

#include <map>

namespace vexa::workbench {

struct SignElement {
    enum class Kind { Post, View, Sign };

    const Entity* entity = nullptr;
    Kind kind = Kind::Post;
    std::string postId;
    std::string viewId;

    const std::string& block() const { return entity->as<Insert>()->block; }
};

using SignElements = std::vector<SignElement>;

/// Nothing for every other entity.
std::optional<SignElement> signElement(const Drawing& drawing, const Entity& entity);
/// All of model space, by their post's id. The post itself comes first.
std::map<std::string, SignElements> installationsIn(const Drawing& drawing);
/// The same for a drawing of one installation.
SignElements installationIn(const Drawing& excerpt);

double distanceBetween(const SignElement& a, const SignElement& b);
/// Takes out the nearest element of the same kind and view, of signs one of the same block, and tells whether
/// there was one.
bool takeCounterpart(SignElements& elements, const SignElement& element);

/// How a plan shows an installation. A view looks along the Y axis of its block.
struct SignLayout {
    double postScale = 1;
    double viewScale = 1;
    double signScale = 1;
    double addedDistance = 0; ///< of a sign along its view, after the factor
    double distanceFactor = 1;
};

/// Scales the blocks of one installation and spreads the signs along their views.
void applyLayout(Drawing& excerpt, const SignLayout& layout);
/// Takes that spreading back, so that it does not add up from one query to the next.
void removeSpreading(Drawing& excerpt, const SignLayout& layout);

} // namespace vexa::workbench
