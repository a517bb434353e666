#pragma once
// Every message box and question of the system goes through the current prompter,
// so that tests answer for the user and nothing ever waits on a modal window there.

#include <QString>
#include <QStringList>

namespace plat
{

enum class PromptIcon { None, Warning, Stop, Information, Question };

// The caption of the platform's plain warning box.
inline constexpr char16_t kWarningCaption[] = u"Warning";

class Prompter
{
public:
    virtual ~Prompter() = default;

    // Shows `text` modally under `caption` with one button per caption (at least one) and
    // returns the index of the pressed button; Enter presses the default button, the first
    // unless told. Closing the box without a button counts as the last button, the one
    // that backs out.
    virtual int message(const QString &caption, const QString &text, PromptIcon icon,
                        const QStringList &buttons, int defaultButton = 0) = 0;

    // The platform's plain warning box with an OK button.
    void warning(const QString &text);

    // The installed prompter, or the modal message dialogs when none is installed.
    static Prompter &current();
};

// Makes a prompter the current one for the life of this object.
class ScopedPrompter
{
public:
    explicit ScopedPrompter(Prompter &prompter);
    ~ScopedPrompter();
    ScopedPrompter(const ScopedPrompter &) = delete;
    ScopedPrompter &operator=(const ScopedPrompter &) = delete;

private:
    Prompter *m_previous;
};

} // namespace plat
