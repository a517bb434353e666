/*
 * Feeds the template reader foreign bytes, broken lines, a text of 50 million characters and a
 * million lines, and checks that it gets through them with the report's structure kept. Bytes
 * enter through SetBytes and long input goes straight into Lines; SetPredloha then applies either.
 */
#include "TestReport.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace
{

TEST(DamagedTemplate, ForeignBytesReadTolerantlyWithoutCrashing)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    QByteArray binary;
    // 131 and 256 share no factor, so each run of 256 bytes holds every byte value once.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 131 + 7) % 256));
    // The 17 UTF-16 units of the text make 34 bytes, after a two-byte order mark.
    const QByteArray utf16 =
        QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char *>(u"I,1,6,40,1\r\nT,1,0"), 34);
    const QByteArray garbageLines =
        "T,2,\"\nI,4\nI,4,,,,,,,,,,,,\nF\nF,\nS0,1\nD0,D0,D0\nT,11,0,0,0,1,1,,1,0,0,0,0,0,\"#,&,@,'\"\n"
        "T,12,,,,,,,,,,,,,\"'\nT,13,0,0,0,-99999,99999999999,,1,0,0,0,0,99999\nI,7,1,1,1,x,y,z,w,";
    for (const QByteArray &bytes : {png, binary, utf16, garbageLines}) {
        TestReport report;
        report.SetFieldNames({QStringLiteral("A")});
        TPredloha text;
        text.SetBytes(bytes);
        report.SetPredloha(text);
        // Whatever groups the bytes happen to create, each adds two sections to the fixed five.
        EXPECT_EQ(report.Sections.Count(), 5 + 2 * report.Groups.Count());
    }
}

TEST(DamagedTemplate, HugeLinesAndManyLinesAreRead)
{
    TestReport report;
    TPredloha text;
    const QString longText(50'000'000, u'x');
    // The I,0 line has no closing quote, yet its whole text has to be read.
    text.Lines() << QStringLiteral("T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"") + longText +
                        QStringLiteral("\",0,0,0")
                 << QStringLiteral("I,0,\"") + longText.left(5'000'000);
    report.SetPredloha(text);
    ASSERT_EQ(report.Sections.Get(2)->Elements.size(), 1u);
    EXPECT_EQ(report.Sections.Get(2)->Elements[0]->Text.size(), longText.size());
    EXPECT_EQ(report.Popis.size(), 5'000'000);

    TPredloha many;
    many.Lines().reserve(1'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        many.Lines() << (i % 2 ? QStringLiteral("K,7,0,0,0,1,1,,1,0,0,0,0,0")
                               : QStringLiteral("comment line"));
    report.SetPredloha(many);
    // The odd half of the lines becomes elements; the comment lines are skipped. The element of
    // the first template is gone from section 2, so SetPredloha replaces and does not add.
    EXPECT_EQ(report.Sections.Get(3)->Elements.size(), 500'000u);
    EXPECT_TRUE(report.Sections.Get(2)->Elements.empty());
}

} // namespace
