// The real workbench with the add-in, in a folder of its own. Only the user and the clock are played.
#pragma once

#include "foundation/context.h"
#include "tests/support/places.h"
#include "workbench/script/script.h"

namespace vexa {
struct Subsystems;
}

namespace vexa::test {

/// Stands at 2024-05-17 09:30:00 until someone waits.
struct StillClock : Clock {
    std::chrono::local_seconds Now() const override { return now; }
    void Wait(std::chrono::milliseconds duration) override
    {
        now += std::chrono::ceil<std::chrono::seconds>(duration);
    }

    std::chrono::local_seconds now{std::chrono::seconds(1715938200)};
};

/// The workbench starts, with a new drawing, when it is first needed. The user's folder is "home".
class Session {
public:
    Session();
    virtual ~Session();

    /// Runs script steps and returns what they wrote on the command line. Throws `ScriptError`.
    std::string run(std::string_view script);
    /// The message with which the script fails; empty where it does not.
    std::string failureOf(std::string_view script);
    /// Answer lines for the prompts of a procedure that is then called directly.
    void answer(std::string_view lines);
    /// What the command line has said since the last `run` or the last call of this.
    std::string takeTranscript();

    /// Ends the program. It starts again, with `setup` as it is then, when it is next needed.
    void quit();
    /// Saves the drawing as "reopened.dxf" and opens that.
    void reopen();

    workbench::Workbench& host();
    workbench::Drawing& drawing() { return host().editor().drawing(); }
    AcadDocument& doc() { return *host().editor().document(); }
    Context& cx();
    Subsystems& subsystems();

    /// Those of model space, oldest first.
    Entities entities(const SelectionFilter& filter = {});
    Ref<AcadLWPolyline> polyline(const std::vector<Point2>& vertices, const std::vector<double>& bulges = {});

    ScratchFolder folder;
    StillClock clock;
    workbench::Setup setup;

private:
    workbench::Script m_script;
    workbench::Terminal m_terminal;
    std::string m_transcript;
    std::unique_ptr<workbench::Workbench> m_workbench;
};

/// The answer line that picks an entity.
std::string pick(const Ref<AcadEntity>& entity);
/// The answer line that shows a position in plan.
std::string show(Point3 position);
/// The steps that move these entities by that much in plan.
std::string moving(const Entities& entities, Point3 by);

/// Text files as the add-in keeps them, in Windows-1252; here they are UTF-8 with "\n".
void writeText(const std::string& path, std::string_view text);
std::string readText(const std::string& path);
/// A block drawing: a circle about its base point, and empty attributes of these tags in this order.
void writeSymbol(const std::string& path, const std::vector<std::string>& tags, double radius = 1);

} // namespace vexa::test
