/*
 * Answers requests for points, angles, numbers, texts and entities by handing them to the shared
 * prompts and reducing each reply to a plain value. InitializeUserInput merely stores bits and
 * keywords; the next request that goes through next() uses them up, so a setting holds for one
 * request. GetString and GetEntity do not go through next() and leave a stored setting waiting for
 * a later call.
 */
#include "workbench/commands/prompts.h"

#include "workbench/drawing/records.h"

#include <utility>

namespace vexa::workbench {
namespace {

class Utility : public AcadUtility {
public:
    Utility(SharedDrawing open, Prompts& prompts, Transcript& transcript)
        : m_open(std::move(open)), m_prompts(prompts), m_transcript(transcript)
    {
    }

    void Prompt(std::string_view text) override { m_transcript.write(text); }

    std::optional<Point3> GetPoint(std::string_view text, std::optional<Point3> base) override
    {
        return m_prompts.point(next(text, base)).value;
    }
    std::optional<double> GetAngle(std::string_view text, Point3 base) override
    {
        return m_prompts.angle(next(text, base)).value;
    }
    std::optional<double> GetDistance(std::string_view text, std::optional<double> onEnter) override
    {
        const auto input = m_prompts.distance(next(text));
        // The fallback stands in for a bare Enter alone; where no value came for another reason,
        // the result stays empty.
        return !input.value && input.otherwise == NoValue::Enter ? onEnter : input.value;
    }
    std::optional<double> GetReal(std::string_view text) override
    {
        return m_prompts.number(next(text)).value;
    }
    std::optional<std::string> GetString(std::string_view text, bool allowSpaces) override
    {
        return m_prompts.text(text, allowSpaces);
    }
    std::optional<std::string> GetKeyword(std::string_view text) override
    {
        return m_prompts.keyword(next(text));
    }
    Ref<AcadEntity> GetEntity(std::string_view text) override
    {
        const Entity* entity = m_prompts.object(text.empty() ? "\rObjekt wählen: " : text);
        return entity ? entityRef(m_open, entity->handle) : nullptr;
    }

    void InitializeUserInput(int bits, std::string_view keywords) override
    {
        m_nextBits = bits;
        m_nextKeywords = keywords;
    }

private:
    workbench::Prompt next(std::string_view text, std::optional<Point3> base = {})
    {
        // The keywords move to a member that outlives this call, and the pending ones are left
        // empty for the request after.
        m_keywords = std::exchange(m_nextKeywords, {});
        if (base)
            base = currentUcs(m_open->drawing())(*base);
        // Of the stored bits just anyInput counts here, and the exchange sets them back to 0 in
        // the same step.
        return {text, base, m_keywords, (std::exchange(m_nextBits, 0) & anyInput) != 0};
    }

    SharedDrawing m_open;
    Prompts& m_prompts;
    Transcript& m_transcript;
    int m_nextBits = 0;
    std::string m_nextKeywords;
    std::string m_keywords;
};

} // namespace

Ref<AcadUtility> makeUtility(const SharedDrawing& open, Prompts& prompts, Transcript& transcript)
{
    return std::make_shared<Utility>(open, prompts, transcript);
}

} // namespace vexa::workbench
