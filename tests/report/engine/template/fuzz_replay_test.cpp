#include "arbitrary_template.h"
#include "tests/report/engine/page/PageSetupGuard.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

// Every saved fuzz input, seeds and the crashes found, runs through the reader and
// the element writer; a template applied after each of them reads the same.
TEST(TemplateFuzzInputs, ReplayWithoutCrashOrLeftoverState)
{
    PageSetupGuard keepPageSetup;
    const QDir folder(qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/template-fuzz"));
    const QStringList inputs = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty()) << folder.path().toStdString();
    const auto reference = [] {
        TestReport report;
        report.Apply("I,4,0,1,1,20,1,24,0\nT,1,0,10,0,300,40,Arial,10,0,1,0,0,238,\"a\",0,0,0\n");
        return report.Sections.Get(2)->Elements.at(0)->SaveToLine(QStringLiteral("T")) + u'|' +
               QString::number(report.Sections.Count());
    };
    const QString before = reference();
    for (const QString &name : inputs) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        templatetest::applyBytes(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                 std::size_t(bytes.size()));
        EXPECT_EQ(reference(), before) << name.toStdString();
    }
}

} // namespace
