// What the application object installs: failures that the data layer reports
// reach the user through the exception dialog; Qt's own texts in Czech.
#include "platform/data/ErrorReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtTranslation.h"
#include "platform/ui/ScriptedPrompter.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTranslator>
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

// Qt's own buttons and file dialog speak Czech where Qt's Czech translation is
// installed; a folder without it is no error.
TEST(QtCzechTranslation, LoadsFromQtsFolderAndIsNoErrorWhereMissing)
{
    QTranslator installed;
    ASSERT_TRUE(loadQtCzechTranslation(installed, QString())) << "qt6-translations-l10n is installed";
    struct Case {
        const char *context;
        const char *english;
        QString czech;
    };
    const Case cases[] = {
        {"QPlatformTheme", "Cancel", "Zrušit"},
        {"QFileDialog", "Look in:", "Hledat v:"},
        {"QFileDialog", "File &name:", "Název &souboru:"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(installed.translate(c.context, c.english), c.czech) << c.english;

    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    QTranslator missing;
    EXPECT_FALSE(loadQtCzechTranslation(missing, empty.path()));
    EXPECT_TRUE(missing.isEmpty());
}
