#include "platform/ui/ScriptedPrompter.h"

#include <QtGlobal>
#include <string>

namespace plat
{

void ScriptedPrompter::answer(int buttonIndex)
{
    m_answers.push_back(buttonIndex);
}

int ScriptedPrompter::message(const QString &caption, const QString &text, PromptIcon icon,
                              const QStringList &buttons, int defaultButton)
{
    m_prompts.push_back({caption, text, icon, buttons, defaultButton});
    const std::string shown = (caption + QStringLiteral(": ") + text).toStdString();
    if (m_answers.empty()) {
        qCritical("Unscripted prompt: %s", shown.c_str());
        throw UnscriptedPrompt("unscripted prompt: " + shown);
    }
    const int answer = m_answers.front();
    m_answers.pop_front();
    if (answer < 0 || answer >= buttons.size()) {
        qCritical("Scripted answer %d has no button: %s", answer, shown.c_str());
        throw UnscriptedPrompt("scripted answer " + std::to_string(answer) + " has no button: " + shown);
    }
    return answer;
}

} // namespace plat
