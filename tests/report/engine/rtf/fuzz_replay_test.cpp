#include "arbitrary_text.h"
#include "rtf_test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

// Every saved fuzz input, seeds and the crashes found, runs through both passes;
// a text laid out before and after each of them comes out the same.
TEST(RtfFuzzInputs, ReplayWithoutCrashOrLeftoverState)
{
    const QDir folder(qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/rtf-fuzz"));
    const QStringList inputs = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty()) << folder.path().toStdString();
    const rtftest::LayoutCase reference{
        QStringLiteral("{\\rtf1 Hello {\\b world} again\\par x}"), 60, true, true, taLeft, 0};
    const TRadky before = rtftest::layout(reference);
    for (const QString &name : inputs) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        rtftest::layOutAndDrawBytes(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                    std::size_t(bytes.size()));
        const TRadky after = rtftest::layout(reference);
        ASSERT_EQ(after.Count(), before.Count()) << name.toStdString();
        for (int i = 0; i < before.Count(); ++i) {
            EXPECT_EQ(after.GetLine(i).Positions, before.GetLine(i).Positions) << name.toStdString();
            EXPECT_EQ(after.GetLine(i).Height, before.GetLine(i).Height) << name.toStdString();
        }
    }
}

} // namespace
