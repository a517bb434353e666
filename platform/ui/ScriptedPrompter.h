#pragma once
// A prompter for tests: it answers from a script of button indexes, remembers every
// message it was shown, and raises UnscriptedPrompt for a message it has no answer
// for, so that a test never blocks on a dialog and never passes one unnoticed.

#include "platform/ui/Prompter.h"

#include <deque>
#include <stdexcept>
#include <vector>

namespace plat
{

class UnscriptedPrompt : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class ScriptedPrompter : public Prompter
{
public:
    struct Prompt {
        QString caption;
        QString text;
        PromptIcon icon;
        QStringList buttons;
        int defaultButton = 0;
    };

    // Queues the index of the button to press at the next message.
    void answer(int buttonIndex);

    int message(const QString &caption, const QString &text, PromptIcon icon, const QStringList &buttons,
                int defaultButton = 0) override;

    // Every message shown so far, the refused ones included.
    const std::vector<Prompt> &prompts() const { return m_prompts; }
    // Answers queued but not asked for yet.
    size_t unusedAnswers() const { return m_answers.size(); }

private:
    std::deque<int> m_answers;
    std::vector<Prompt> m_prompts;
};

} // namespace plat
