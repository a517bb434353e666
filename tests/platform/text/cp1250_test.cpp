#include "platform/text/cp1250.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(Cp1250, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    const QString text = fromCp1250(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1250String(text), all);
}

TEST(Cp1250, CzechLettersMapToTheirBytes)
{
    const QString czech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy");
    const QByteArray bytes = toCp1250(czech);
    EXPECT_EQ(bytes.size(), czech.size());
    EXPECT_EQ(uchar(bytes[1]), 0xF8); // ř
    EXPECT_EQ(uchar(bytes[5]), 0x9A); // š
    EXPECT_EQ(fromCp1250(bytes), czech);
}

TEST(Cp1250, UnassignedBytesBecomeC1Controls)
{
    for (unsigned char b : {0x81, 0x83, 0x88, 0x90, 0x98})
        EXPECT_EQ(cp1250ToUnicode(b), char16_t(b));
}

TEST(Cp1250, CharacterOutsideTheCodePageIsReplaced)
{
    // Cyrillic, and Latin letters and controls beside those the code page has.
    for (const char16_t missing : {u'\u0416', u'\u00C0', u'\u0080', u'\u0100', u'\u02FF', u'\u2000'}) {
        const char16_t text[] = {u'a', missing, u'b'};
        EXPECT_EQ(toCp1250(QStringView(text, 3)), QByteArray("a?b")) << int(missing);
    }
}

TEST(Cp1250, FirstCharacterOutsideTheCodePageIsFoundWhole)
{
    struct Case {
        QString text;
        QString found;
    };
    const Case cases[] = {
        {QStringLiteral("Žluťoučký kůň „€“ – § \u0081\u0098"), QString()},
        {QString(), QString()},
        {QStringLiteral("Ωsum"), QStringLiteral("Ω")},
        {QStringLiteral("Součet → celkem Ω"), QStringLiteral("→")},
        {QStringLiteral("Итог"), QStringLiteral("И")},
        {QStringLiteral("e\u0301"), QStringLiteral("\u0301")},
        {QStringLiteral("a\u200Bb"), QStringLiteral("\u200B")},
        // Outside the basic plane: the pair, not half of it.
        {QStringLiteral("x\U0001F600y"), QStringLiteral("\U0001F600")},
        // A lone half is a character of its own.
        {QString(QChar(0xD83D)) + u'x', QString(QChar(0xD83D))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QStringView found = firstCharacterOutsideCp1250(c.text);
        EXPECT_EQ(found.toString(), c.found);
        // Exactly what the encoder would replace.
        EXPECT_EQ(toCp1250(c.text).contains(kCp1250Replacement), !c.found.isEmpty());
    }
}
