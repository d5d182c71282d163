// A user who answers every prompt by chance, though mostly with something that could be meant.
#pragma once

#include "tests/support/session.h"

#include <random>

namespace vexa::test {

class RandomUser : public workbench::User {
public:
    /// Answers in the script's place for as long as it lives.
    RandomUser(Session& session, unsigned seed);
    ~RandomUser() override;

    /// A script step, which needs no answer lines.
    std::string nextStep();

    workbench::Answer ask(const workbench::Request& request) override;
    BoxAnswer answerBox(std::string_view text, std::string_view title, BoxButtons buttons) override;
    std::optional<std::string> chooseFile(const FileRequest& request) override;
    void dragFile(const std::string& path) override { m_script.dragFile(path); }

private:
    bool oneIn(int chances) { return m_random() % chances == 0; }
    template <class T>
    T oneOf(const std::vector<T>& choices)
    {
        return choices.at(m_random() % choices.size());
    }

    Point3 somewhere();
    /// Of a kind that is chosen first, so that the few lines are not lost among the many ticks.
    std::vector<workbench::Handle> someEntities(int most);
    std::string someNumber();
    std::string someButton();
    std::string someSetting();
    std::string someDrag();
    std::string someProperty();

    Session& m_session;
    workbench::User& m_script; ///< it drops what is dragged
    std::mt19937 m_random;
};

} // namespace vexa::test
