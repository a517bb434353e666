/*
 * Drives the real Qt file dialog: an answer is queued on the event loop first, then ChooseFile
 * opens its modal window and the queued answer inspects and closes it from inside. Each answer has
 * to end the dialog, because the test goes on only after ChooseFile returns.
 */
#include "report/engine/template/component/TemplateSaveDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// Runs `answer` on the file dialog once it is shown.
void whenShown(std::function<void(QFileDialog &)> answer)
{
    // A zero timer fires only once an event loop runs, here the loop of the modal dialog, so
    // whenShown has to be called before ChooseFile.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

TEST(TemplateSaveDialogWindow, OffersTemplatesInTheCurrentFolderAndGivesTheChosenFile)
{
    QTemporaryDir dir;
    whenShown([&](QFileDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Výběr souboru"));
        EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("Předlohy tiskových sestav (*.pts)")});
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        // A screenshot for a look at the window, when asked for.
        if (const QString folder = qEnvironmentVariable("POLNAR_SCREENSHOT_DIR"); !folder.isEmpty())
            dialog.grab().save(folder + QStringLiteral("/template_save_dialog.png"));
        dialog.selectFile(dir.filePath(QStringLiteral("nova.pts")));
        QMetaObject::invokeMethod(&dialog, "accept"); // as the Save button does
    });
    EXPECT_EQ(TemplateSaveDialog::Current().ChooseFile(dir.filePath(QStringLiteral("a.pts"))),
              dir.filePath(QStringLiteral("nova.pts")));

    whenShown([](QFileDialog &dialog) { dialog.reject(); });
    // A rejected dialog gives nullopt, not an empty name.
    EXPECT_EQ(TemplateSaveDialog::Current().ChooseFile(dir.filePath(QStringLiteral("a.pts"))), std::nullopt);
}

} // namespace
