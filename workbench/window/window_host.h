// What the window shows, and what it asks of the workbench.
#pragma once

#include "workbench/commands/editor.h"
#include "workbench/servers/palette.h"

namespace vexa::workbench {

/// The actions throw `HostError` where they fail.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual Editor& editor() = 0;
    virtual Palette& palette() = 0;
    virtual void newDrawing() = 0;
    virtual void open(const std::string& path) = 0;
    virtual void showDialog() = 0;
    /// The user has done something, and no handler runs.
    virtual void finishAction() = 0;
    /// Whether the add-in is in the middle of its work and only lets window messages through.
    virtual bool isYielding() const = 0;
};

} // namespace vexa::workbench
