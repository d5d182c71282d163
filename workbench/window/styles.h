// What layers, linetypes and text styles say about an entity's appearance. Each is looked up once.
#pragma once

#include "workbench/window/canvas.h"

#include <unordered_map>

namespace vexa::workbench {

struct LayerStyle {
    bool frozen = false;
    bool off = false;
    QRgb color = 0;
    std::span<const double> dashes;
};

/// Of an entity; that of an insert is what its parts and attributes inherit.
struct Look {
    const LayerStyle* layer = nullptr; ///< none for model space, which hands down nothing
    Ink ink;
};

/// Holds while the drawing does not change.
class Styles {
public:
    explicit Styles(const Drawing& drawing);

    Look lookOf(const Entity& entity, const Look& owner);
    const Typeface& typefaceOf(const Entity& entity);

private:
    const LayerStyle& layer(const std::string& name);
    std::span<const double> dashes(const std::string& linetype);

    const Drawing& m_drawing;
    double m_linetypeScale;
    std::unordered_map<std::string, LayerStyle> m_layers;
    std::unordered_map<std::string, std::vector<double>> m_linetypes;
    std::unordered_map<std::string, Typeface> m_typefaces;
};

} // namespace vexa::workbench
