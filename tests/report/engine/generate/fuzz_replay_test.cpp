// Every saved input of the template fuzz target, seeds and findings, runs as the
// template of a report over memory tables: its pages are generated and written in
// every output form (the sanitizer build checks each step).

#include "tests/report/engine/generate/ArbitraryReport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

TEST(TemplateFuzzInputs, GenerateAndWriteEveryPage)
{
    const QDir inputs(qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/template-fuzz"));
    const QStringList names = inputs.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << inputs.path().toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(inputs.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const TSestError result = generatetest::generateAndWrite(file.readAll(), folder.path());
        EXPECT_EQ(result, seDone);
    }
}

} // namespace
