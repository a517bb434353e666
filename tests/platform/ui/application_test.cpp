// What the application object installs: failures that the data layer reports
// reach the user through the exception dialog.
#include "platform/data/ErrorReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedPrompter.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace plat;

TEST(ReportedError, ShowsInTheExceptionDialog)
{
    ScriptedPrompter script;
    ScopedPrompter use(script);
    script.answer(0);
    const ErrorReporter previous = setErrorReporter(showReportedError);
    reportError(QStringLiteral("Field 'NENI' not found"));
    setErrorReporter(previous);

    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_EQ(script.prompts()[0].caption, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(script.prompts()[0].text, QStringLiteral("Field 'NENI' not found."));
    EXPECT_EQ(script.prompts()[0].icon, PromptIcon::Stop);
    EXPECT_EQ(script.prompts()[0].buttons, QStringList({"OK"}));
}
