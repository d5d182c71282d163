// The owner of all that the add-in's parts share, and the order in which it starts and ends.
#pragma once

#include "dialog/subsystems.h"
#include "host/event_hub.h"

namespace vexa {

class F_Main;

struct Addin {
    explicit Addin(System& system);
    ~Addin();

    /// Loads the dialog the first time, and brings it to the front.
    void start();
    /// From here on, every command ends with `release`.
    void unload();
    /// Lets go of the dialog, of the host's components and of the host. It never fails.
    void release();

    Context cx;
    Subsystems subsystems;
    EventHub hub;
    std::unique_ptr<F_Main> MainForm;
    bool DllUnloading = false;
};

} // namespace vexa
