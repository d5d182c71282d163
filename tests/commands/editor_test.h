// The command line on a drawing, without the add-in. The test plays the user and the macro project.
#pragma once

#include "tests/support/addin_test.h"
#include "tests/support/bare_drawing.h"

namespace vexa::test {

using workbench::Answer;
using workbench::Escape;
using workbench::Handle;

/// A: a line from 0,0 to 10,0. B: a polyline from 0,10 east to 10,10, then north to 10,20.
/// C: a circle of radius 5 around 50,0. D: the block "Punkt" at 100,0, with its attribute E.
inline std::string smallPlan()
{
    return pointBlock() + dxfSection("ENTITIES", "0=LINE|5=A|10=0|20=0|11=10|21=0|"
                                                 "0=LWPOLYLINE|5=B|90=3|10=0|20=10|10=10|20=10|10=10|20=20|"
                                                 "0=CIRCLE|5=C|8=Baum|10=50|20=0|40=5|"
                                                 "0=INSERT|5=D|66=1|2=Punkt|10=100|20=0|"
                                                 "0=ATTRIB|5=E|10=102|20=0|40=1|50=180|1=17|2=NR|0=SEQEND|");
}

class EditorTest : public testing::Test, workbench::User, workbench::EditorEvents {
protected:
    explicit EditorTest(const std::string& sections = smallPlan())
        : editor(workbench::parseDxf(dxfText(sections + "0=EOF|"), "test.dxf"), "", terminal)
    {
        terminal.user = this;
        terminal.transcript.onLine = [this](const std::string& line) { said += line + '\n'; };
        editor.listen(this);
    }

    /// Returns what the command line says. Every answer must be asked for; after the last comes Escape.
    std::string type(std::string_view line, std::deque<Answer> replies = {})
    {
        answers = std::move(replies);
        editor.type(line);
        EXPECT_THAT(answers, IsEmpty()) << line;
        return std::exchange(said, {});
    }

    template <class T = AcadCurve>
    Ref<T> entity(std::string_view handle)
    {
        return as<T>(doc.HandleToObject(handle));
    }

    template <class T = AcadCurve>
    Ref<T> newest()
    {
        return as<T>(doc.ModelSpace().Items().back());
    }

    /// Those of model space in their draw order, joined.
    std::string handles() { return handlesOf(doc.ModelSpace().Items()); }

    static std::string handlesOf(const Entities& entities)
    {
        std::string text;
        for (const auto& entity : entities)
            text += entity->Handle();
        return text;
    }

    workbench::Terminal terminal;
    workbench::Editor editor;
    AcadDocument& doc = *editor.document();
    std::deque<Answer> answers;
    std::string said;
    std::vector<std::string> events;
    /// Runs after each event but a modification.
    std::function<void(const std::string& event)> handler;

private:
    Answer ask(const workbench::Request&) override
    {
        if (answers.empty())
            return Escape();
        Answer answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> chooseFile(const FileRequest&) override
    {
        const Answer answer = ask({});
        const auto* path = std::get_if<std::string>(&answer);
        return path ? std::optional(*path) : std::nullopt;
    }
    BoxAnswer answerBox(std::string_view, std::string_view, BoxButtons) override { return BoxAnswer::Ok; }
    void dragFile(const std::string& path) override { editor.drop(path); }

    void objectModified(Handle entity) override
    {
        events.push_back("modified " + workbench::handleText(entity));
    }
    void commandBegins(std::string_view name) override { hear("begin " + std::string(name)); }
    void commandEnded(std::string_view name) override { hear("end " + std::string(name)); }
    void selectionChanged() override { hear("selection"); }
    void fileDropped(const std::string& path) override { hear("drop " + path); }

    void hear(const std::string& event)
    {
        events.push_back(event);
        if (handler)
            handler(event);
    }
};

} // namespace vexa::test
