/*
 * Checks that template bytes split into lines and join again without loss, and that raw bytes can
 * be told apart as template or foreign before use. SetBytes fills the lines and Bytes writes them
 * back, so most checks are round trips. The saved form is read from the folder in POLNAR_FIXTURES,
 * which must be set.
 */
#include "report/engine/template/TPredloha.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

// EXPECT is used because a gtest ASSERT cannot return from a function with a result; after a
// failed open the caller gets an empty array.
QByteArray fixture(const char *name)
{
    QFile file(qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/templates/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST(Predloha, WriterFormFileSurvivesByteForByte)
{
    const QByteArray bytes = fixture("writer_form.pts");
    TPredloha text;
    text.SetBytes(bytes);
    ASSERT_EQ(text.Count(), 21);
    EXPECT_EQ(text.Lines()[13].left(31), QStringLiteral("Z,1,0,0,0,700,40,Arial,14,0,1,2"));
    EXPECT_TRUE(text.Lines()[13].contains(QStringLiteral("Žluťoučký kůň \u0081\u0083\u0088\u0090\u0098")));
    EXPECT_EQ(text.Bytes(), bytes);
}

TEST(Predloha, LineBreaksOfEveryKindSplitAlike)
{
    // In the fourth text "\n\r\n" counts as two breaks, LF then CRLF, leaving one empty line.
    // Bytes writes CRLF and ends the last line even where the input did not.
    const QStringList expected{QStringLiteral("I,1,6,40,1"), QString(), QStringLiteral("T,1")};
    for (const char *text : {"I,1,6,40,1\r\n\r\nT,1\r\n", "I,1,6,40,1\n\nT,1\n", "I,1,6,40,1\r\rT,1\r",
                             "I,1,6,40,1\n\r\nT,1", "I,1,6,40,1\r\n\nT,1"}) {
        TPredloha predloha;
        predloha.SetBytes(text);
        EXPECT_EQ(predloha.Lines(), expected) << text;
        EXPECT_EQ(predloha.Bytes(), QByteArray("I,1,6,40,1\r\n\r\nT,1\r\n")) << text;
    }
    TPredloha empty;
    empty.SetBytes(QByteArray());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Bytes(), QByteArray());
}

TEST(Predloha, TellsTemplatesFromForeignFiles)
{
    // The explicit lengths keep the zero bytes, where a plain C string would end at the first.
    const struct {
        QByteArray bytes;
        bool isTemplate;
    } cases[] = {
        {QByteArray(), true},
        {"\r\n\r\nx\r\n", true},         // nothing of two characters
        {"hello world\r\nI\r\n", false}, // a one-character I line does not count
        {"hello world\r\nIx\r\n", true},
        {"# notes\nF,0,Suma\n", true},
        {"notes\nT,7,0,0,0,10,3\n", true},
        {"notes\nS12,1,0\n", true},
        {"notes\nD0\n", true},
        {"notes\nS,1,0\nX1,2\nTT,1\nD0x,1\n", false},
        {QByteArray("I,1,6,40,1\r\n\0", 14), false},
        {QByteArray("\xff\xfeI\0,\0\x31\0", 8), false}, // UTF-16
        {fixture("writer_form.pts"), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LooksLikeTemplate(c.bytes), c.isTemplate) << c.bytes.toStdString();
}

} // namespace
