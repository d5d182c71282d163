// Paints model space on white paper: for the window, for screenshots and for previews.
#pragma once

#include "platform/system.h"
#include "workbench/drawing/drawing.h"
#include "workbench/window/view.h"

#include <set>

class QImage;

namespace vexa::workbench {

/// How many small blocks and texts a picture shows in full. Where there are more, the smallest become dots.
enum class Detail : std::size_t { Interactive = 10'000, Print = 50'000 };

/// The picture is as large as the view, times its own pixel ratio.
void paintDrawing(QImage& picture, const Drawing& drawing, const View& view, Detail detail,
                  const std::set<Handle>& highlighted = {});

/// Of what is neither frozen, off nor invisible.
Extent shownExtent(const Drawing& drawing);

/// The whole drawing, 2000 pixels wide and as high as its shape suggests.
QImage planPicture(const Drawing& drawing);
/// Of a drawing file on this machine; nothing where it cannot be read.
std::optional<Picture> thumbnailOf(const std::string& path, int width, int height);

} // namespace vexa::workbench
