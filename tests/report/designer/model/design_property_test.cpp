// Seeded, bounded generated templates: those in the writer's form come back byte
// for byte; disordered and damaged ones reach a fixed point after one writing and
// print as they did before.

#include "report/engine/generate/GeneratePages.h"
#include "report/engine/store/ReportOutput.h"
#include "tests/report/designer/model/DesignTestSupport.h"
#include "tests/report/engine/generate/GenerateTestSupport.h"

#include <QRandomGenerator>
#include <algorithm>

namespace
{

// Seeds that once failed stay here.
constexpr quint32 kKeptSeeds[] = {1};
// Seeds 100 to 299 are run besides the kept ones, 201 templates for each test.
constexpr quint32 kSeedCount = 200;

// Builds a template from a seed. Each choice is drawn from m_random, so a seed repeats its
// template, and adding, removing or reordering a draw changes what later draws give, for the kept
// seeds too.
class TemplateGenerator
{
public:
    explicit TemplateGenerator(quint32 seed) : m_random(seed) {}

    // Both ends are included, and low must not exceed high. For number(-5, 5), bounded(11) gives 0
    // to 10, so the result is -5 to 5.
    int number(int low, int high) { return low + int(m_random.bounded(quint32(high - low + 1))); }
    bool chance(int percent) { return number(1, 100) <= percent; }

    // Czech letters, the five bytes the code page leaves unassigned, quotes and commas.
    QString text(int maxLength)
    {
        // It holds no percent sign, which matters below: drawn text goes into chains of arg()
        // calls, where something like "%5" in a value would be taken for a place marker.
        static const QString alphabet = QStringLiteral("aZ09 ,\"'#&@\\:ěščřžýáíéúůťďňĚŠČŘŽÝÁÍÉÚŮŤĎŇ–") +
                                        QChar(0x81) + QChar(0x83) + QChar(0x88) + QChar(0x90) + QChar(0x98);
        QString result;
        // A length of 0 is possible, so empty texts are covered too.
        const int length = number(0, maxLength);
        for (int i = 0; i < length; ++i)
            result += alphabet[number(0, int(alphabet.size()) - 1)];
        return result;
    }
    static QString quoted(const QString &value)
    {
        // Inner quotes are doubled and the whole is wrapped: a"b becomes "a""b".
        return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    // A name as the writer writes it: quoted only when it holds a comma or starts with a quote.
    static QString name(const QString &value)
    {
        // A quote further inside does not count: a"b stays bare, while "Kód, název" is quoted for
        // its comma.
        return value.contains(u',') || value.startsWith(u'"') ? quoted(value) : value;
    }

    // Gives the lines in the order and spelling that the writer must reproduce: the "I" records,
    // the functions, the elements band by band and last those of the details. The byte for byte
    // test depends on it, so each range here has to stay within what reading and writing keep
    // unchanged.
    QStringList writerForm()
    {
        QStringList lines;
        const auto n = [](int value) { return QString::number(value); };
        lines << QStringLiteral("I,0,") + quoted(text(80)) << QStringLiteral("I,1,6,40,1");
        // Values in a braced list are evaluated from left to right, so the draws fall to the same
        // fields every time; plain function arguments would not promise that.
        lines << QStringList{QStringLiteral("I,2"), n(number(0, 1)),   n(number(100, 2000)),
                             n(number(100, 2000)),  n(number(0, 100)), n(number(0, 100)),
                             n(number(0, 100)),     n(number(0, 100)), n(number(1, 4)),
                             n(number(0, 50))}
                     .join(u',');
        // Only band 3 draws its last field from 0 to 3; the others take 0 or 1.
        for (int band = 0; band < 5; ++band)
            lines << QStringLiteral("I,3,%1,%2,%3,%4")
                         .arg(band)
                         .arg(number(0, 1))
                         .arg(number(0, 300))
                         .arg(number(0, band == 3 ? 3 : 1));
        // Kept for the element codes below, which may name only groups that were written here.
        m_groups = number(0, 3);
        // The list mixes the three fields of the test reports, one of them with a comma, with a
        // name they do not have and with plain numbers.
        static const char *const fields[] = {"Plodina", "Vymera", "Kód, název", "Neznámé", "0", "2"};
        for (int g = 0; g < m_groups; ++g) {
            lines << QStringLiteral("I,4,%1,%2,%3,%4,%5,%6,%7")
                         .arg(g)
                         .arg(name(QString::fromUtf8(fields[number(0, 5)])))
                         .arg(number(0, 1))
                         .arg(number(0, 99))
                         .arg(number(0, 1))
                         .arg(number(0, 99))
                         .arg(number(0, 1));
        }
        lines << QStringLiteral("I,5,%1").arg(number(-5, 5));
        const int mode = number(0, 1), radkovani = number(0, 2), roztec = number(0, 2);
        // In mode 1 the grid steps are not free: they follow from roztec and radkovani through the
        // character steps, rounded to whole numbers. Only mode 0 draws them, from 1 to 40.
        const int mrizkaX = mode ? int(std::lround(CharacterStepX(roztec))) : number(1, 40);
        const int mrizkaY = mode ? int(std::lround(CharacterStepY(radkovani))) : number(1, 40);
        lines << QStringLiteral("I,6,%1,%2,%3,%4,%5,%6,%7")
                     .arg(mode)
                     .arg(mrizkaX)
                     .arg(mrizkaY)
                     .arg(radkovani)
                     .arg(roztec)
                     .arg(number(0, 1))
                     .arg(number(0, 1));
        lines << QStringLiteral("I,7,%1,%2,%3,%4,%5,%6,%7,%8")
                     .arg(number(0, 1))
                     .arg(number(0, 1))
                     .arg(number(0, 1))
                     .arg(number(0, 500))
                     .arg(number(0, 500))
                     .arg(number(0, 900))
                     .arg(number(0, 900))
                     .arg(name(text(20)));
        const int functions = number(0, 3);
        for (int f = 0; f < functions; ++f) {
            lines << QStringLiteral("F,%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11")
                         .arg(f)
                         .arg(name(QStringLiteral("Fn") + text(10)))
                         .arg(quoted(text(20)))
                         .arg(number(0, 1))
                         .arg(quoted(text(5)))
                         .arg(number(0, 4))
                         .arg(quoted(text(20)))
                         .arg(number(0, 7))
                         .arg(number(1, 20))
                         .arg(number(0, 4))
                         .arg(number(0, 4));
        }
        // Five fixed codes come first, then a pair for each group: two groups add S0, U0, S1 and
        // U1, nine codes in all.
        QStringList codes{QStringLiteral("Z"), QStringLiteral("H"), QStringLiteral("T"), QStringLiteral("K"),
                          QStringLiteral("P")};
        for (int g = 0; g < m_groups; ++g)
            codes << QStringLiteral("S%1").arg(g) << QStringLiteral("U%1").arg(g);
        for (const QString &code : codes) {
            const int count = number(0, 3);
            for (int e = 0; e < count; ++e)
                lines << element(code);
        }
        // A detail's element is an ordinary "T" line with D0 or D1 put in front.
        for (int d = 0; d < 2; ++d) {
            const int count = number(0, 2);
            for (int i = 0; i < count; ++i)
                lines << QStringLiteral("D%1,").arg(d) + element(QStringLiteral("T"));
        }
        return lines;
    }

    // Gives one element line for the band code. The place and the font are drawn before the kind
    // is chosen, so kinds that print no font still use up its draws.
    QString element(const QString &code)
    {
        const QString at = QStringLiteral("%1,%2,%3,%4")
                               .arg(number(0, 700))
                               .arg(number(0, 100))
                               .arg(number(1, 300))
                               .arg(number(1, 100));
        // The third number is 0 to 3 plus a multiple of 8, at most 3 + 248 = 251, so the bit worth
        // 4 is never set.
        const QString font = QStringLiteral("Arial,10,%1,%2,%3,%4,238")
                                 .arg(number(0, 15))
                                 .arg(number(0, 15))
                                 .arg(number(0, 3) + 8 * number(0, 31))
                                 .arg(number(0, 127));
        // Fourteen equally likely draws. Up to 6 and from 10 to 12 the kind written is the draw
        // plus one, and 13 falls to the default, which writes kind 15.
        switch (number(0, 13)) {
        case 0:
            return QStringLiteral("%1,1,0,%2,%3,%4,0,0,0").arg(code, at, font, quoted(text(30)));
        case 1:
            return QStringLiteral("%1,2,%2,%3,%4,\"\",0,0,0")
                .arg(code, chance(50) ? QStringLiteral("Vymera") : QStringLiteral("2"), at, font);
        case 2:
            return QStringLiteral("%1,3,Plodina,%2,%3,\"\",%4,900,0").arg(code, at, font).arg(number(0, 20));
        case 3:
            return QStringLiteral("%1,4,1,%2,%3,\"\",0,0,0").arg(code, at, font);
        case 4:
            // The "%d" stays in the text as it is, because arg() replaces only markers with a
            // number.
            return QStringLiteral("%1,5,%2,%3,%4,\"%d\",0,0,0").arg(code).arg(number(0, 12)).arg(at, font);
        case 5:
            return QStringLiteral("%1,6,%2,%3,%4,\"\",0,0,0")
                .arg(code, chance(50) ? QStringLiteral("Suma") : QStringLiteral("0"), at, font);
        case 6:
            return QStringLiteral("%1,7,0,%2,,1,0,0,8,15,0").arg(code, at);
        case 7:
        case 8:
        case 9: {
            // Three draws share this branch and the kind is drawn again, from 8 to 10. The marker
            // %2 appears twice, so the same kind fills both fields.
            const int kind = 8 + number(0, 2);
            return QStringLiteral("%1,%2,%2,%3,,1,0,0,0,15,1").arg(code).arg(kind).arg(at);
        }
        case 10:
            return QStringLiteral("%1,11,0,%2,,1,0,0,0,15,0,\"obr%3.png\"").arg(code, at).arg(number(0, 9));
        case 11:
            return QStringLiteral("%1,12,0,%2,,2,0,3,0,0,1,\"#1:\\x\",0,0,0").arg(code, at);
        case 12:
            return QStringLiteral("%1,13,%2,%3,,1,0,0,0,15,%4")
                .arg(code)
                .arg(number(0, 3))
                .arg(at)
                .arg(number(1, 6));
        default:
            return QStringLiteral("%1,15,%2,%3").arg(code).arg(number(0, 1)).arg(at);
        }
    }

    // The writer's form disordered and damaged: shuffled, records dropped, fields
    // added, unknown lines, old versions.
    QStringList damaged()
    {
        QStringList lines = writerForm();
        // After this, elements can come before the records that describe their bands and groups.
        std::shuffle(lines.begin(), lines.end(), m_random);
        // Runs from the end so that removing a line does not shift those still to be visited.
        // About 15 in 100 lines are dropped, and a tenth of the rest get extra fields.
        for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            if (chance(15))
                lines.removeAt(i);
            else if (chance(10))
                lines[i] += QStringLiteral(",7,\"navíc\"");
        }
        // The upper bound is the size itself, so the line can also land after the last one.
        if (chance(50))
            lines.insert(number(0, int(lines.size())), QStringLiteral("X,neznámý,1"));
        if (chance(30))
            lines.insert(number(0, int(lines.size())), QStringLiteral("I,12,1"));
        // The old version record goes in front and does not replace the generated one, so a
        // template can hold both.
        if (chance(40))
            lines.prepend(chance(50) ? QStringLiteral("I,1,0,0,0") : QStringLiteral("I,1,1,0,2"));
        return lines;
    }

private:
    QRandomGenerator m_random;
    int m_groups = 0;
};

class DesignProperty : public DesignTest
{
protected:
    // The kept seeds run first, followed by the fixed range.
    static std::vector<quint32> seeds()
    {
        std::vector<quint32> all(std::begin(kKeptSeeds), std::end(kKeptSeeds));
        for (quint32 seed = 100; seed < 100 + kSeedCount; ++seed)
            all.push_back(seed);
        return all;
    }
    // Uses the fixture's report and design again for each template, so what the last one left must
    // be cleared before reading. The report takes the text first and the design reads it
    // afterwards.
    TPredloha readAndWrite(const TPredloha &text)
    {
        report.SetPredloha(text);
        design.ClearDesign();
        // A fresh design of a report without a description of its own.
        design.PopisPredlohy.clear();
        ReadTemplate(design, text);
        return written();
    }
    // The text read and written by a design of a report that has seen no other template.
    static TPredloha readAndWriteFresh(const TPredloha &text)
    {
        // The page setup is global, so a new report alone would still see the one left by the last
        // template.
        PageSetup() = TPageSetup{};
        // Unlike the fixture's report, this one has no details attached.
        TestReport fresh;
        fresh.SetFieldNames(
            {QStringLiteral("Plodina"), QStringLiteral("Vymera"), QStringLiteral("Kód, název")});
        fresh.Parametry = QStringList{QStringLiteral("Rok"), QStringLiteral("Okres")};
        TDesignModel freshDesign{fresh};
        fresh.SetPredloha(text);
        ReadTemplate(freshDesign, text);
        TPredloha written;
        WriteTemplate(freshDesign, written);
        return written;
    }
    // Every element placed on the pages of `text` over three records of the
    // design tests' fields.
    static QStringList printed(const TPredloha &text)
    {
        RowsReport data;
        data.SetFieldNames(
            {QStringLiteral("Plodina"), QStringLiteral("Vymera"), QStringLiteral("Kód, název")});
        // Only the second field, Vymera, is marked as numeric, matching the decimal values in the
        // rows.
        data.numeric = {false, true, false};
        data.Parametry = QStringList{QStringLiteral("Rok"), QStringLiteral("Okres")};
        data.rows = {{QStringLiteral("Pšenice"), QStringLiteral("12,5"), QStringLiteral("1, ozimá")},
                     {QStringLiteral("Ječmen"), QStringLiteral("3"), QStringLiteral("2, jarní")},
                     {QStringLiteral("Řepka"), QStringLiteral("7,25"), QStringLiteral("3")}};
        data.SetPredloha(text);
        // A template that gives no pages becomes a marker line. Two failures then compare as
        // equal, but a template that printed before and fails after writing is caught.
        if (GeneratePages(data, true) != seDone)
            return {QStringLiteral("<no pages>")};
        return placedFull(Output(data));
    }
};

TEST_F(DesignProperty, WriterFormComesBackByteForByte)
{
    for (quint32 seed : seeds()) {
        TPredloha text;
        text.Lines() = TemplateGenerator(seed).writerForm();
        const QByteArray bytes = text.Bytes();
        // The text is read back from its own bytes first, so the comparison starts from what a
        // file would hold.
        text.SetBytes(bytes);
        const TPredloha again = readAndWrite(text);
        EXPECT_EQ(again.Lines(), text.Lines()) << "seed " << seed;
        EXPECT_EQ(again.Bytes(), bytes) << "seed " << seed;
    }
}

TEST_F(DesignProperty, DamagedTemplatesReachAFixedPoint)
{
    for (quint32 seed : seeds()) {
        TPredloha text;
        text.Lines() = TemplateGenerator(seed).damaged();
        // The first writing may differ from the damaged text; only the second must repeat the
        // first exactly.
        const TPredloha once = readAndWrite(text);
        EXPECT_EQ(readAndWrite(once), once) << "seed " << seed;
    }
}

TEST_F(DesignProperty, DamagedTemplatesPrintAsBeforeOnceWritten)
{
    // readAndWriteFresh overwrites the global page setup for each seed, so the guard is held for
    // the whole loop.
    PageSetupGuard guard;
    for (quint32 seed : seeds()) {
        TPredloha text;
        text.Lines() = TemplateGenerator(seed).damaged();
        const TPredloha once = readAndWriteFresh(text);
        // Compares the placed elements and not the template text, so the writer may reorder or
        // repair lines as long as the pages stay the same.
        EXPECT_EQ(printed(once), printed(text)) << "seed " << seed;
    }
}

} // namespace
