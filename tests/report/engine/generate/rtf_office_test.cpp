// A generated three-page report saved as RTF and opened by an independent reader:
// headless LibreOffice turns it into a PDF, whose pages, texts and text positions
// poppler's tools read back.

#include "report/engine/generate/GeneratePages.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/RtfDocument.h"
#include "tests/report/engine/generate/GenerateTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{

using O = TOddilSestavy;

// A failing tool is recorded with EXPECT, so the caller goes on with whatever output there was and
// needs its own check of the result. Error output appears only in the failure message and is not
// mixed into the returned text.
QString runTool(const QString &program, const QStringList &arguments, int timeoutMs = 60000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs))
        process.kill();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The upper left corner of one word, in points, with its text still escaped as in the HTML that
// pdftotext writes.
struct Word {
    double x, y;
    QString text;
};

// The words of every page as pdftotext -bbox gives them, in points from the top-left.
std::vector<std::vector<Word>> wordsByPage(const QString &pdf)
{
    const QString html =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Captures the left edge, the top edge and the text; the right and bottom edges are matched
    // but dropped. The text can be read up to the next "<" because that character is escaped
    // inside a word.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    std::vector<std::vector<Word>> pages;
    // The piece before the first page tag is the document's head, which mid(1) drops. A page
    // without words still gets its empty entry, so the index in the result remains the page index.
    for (const QString &page : html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
        pages.emplace_back();
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            pages.back().push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
        }
    }
    return pages;
}

QString unescaped(QString text)
{
    // The ampersand has to come last. A text that really reads "&lt;" arrives as "&amp;lt;" and
    // becomes "&lt;" again; with the ampersand first it would end up as "<".
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

TEST(RtfInOffice, AThreePageReportKeepsItsPagesTextsAndPositions)
{
    PageSetupGuard guard; // A4 with margins 50, 50, 70, 70
    RowsReport report;
    report.SetFieldNames({"PLODINA", "ODRUDA"});
    report.show(O::kPageHead, 60);
    // Backslash and braces are RTF's own control characters, so this text survives only if they
    // are escaped in the saved file.
    report.text(O::kPageHead, QStringLiteral("Přihlášky C:\\data {x}"), 0, 0, 500, 20).Font.name =
        QStringLiteral("DejaVu Sans");
    TSiReportElement &rule = report.add(O::kPageHead, TSiReportElement::kLine, 0, 30, 726, 10);
    rule.SetFrameBottom(true);
    rule.PenWidth = 2;
    // With eight records, three pages come out only when three bodies go on a page: 3, 3 and 2.
    // Two to a page would give four pages, and four to a page would give two.
    report.show(O::kBody, 300);
    TSiReportElement &box = report.add(O::kBody, TSiReportElement::kRectangle, 0, 0, 726, 250);
    box.BrushColor = qRgb(192, 192, 192);
    report.field(O::kBody, 0, 20, 10, 300, 20).Font.name = QStringLiteral("DejaVu Sans");
    report.field(O::kBody, 1, 400, 150, 300, 20).Font.name = QStringLiteral("DejaVu Sans");
    report.show(O::kPageFoot, 40);
    TSiReportElement &pageNumber = report.system(O::kPageFoot, 3, QStringLiteral("Strana %d"), 600, 10);
    pageNumber.Font.name = QStringLiteral("DejaVu Sans");
    pageNumber.Height = 20;
    // Many of these letters, such as ř, ń and Ť, lie outside Latin-1, so a wrong character set in
    // the saved file would show up as a missing text. The first words differ from each other,
    // which the search for positions below relies on.
    report.rows = {{"Pšenice ozimá", "Bohemia"}, {"Ječmen jarní", "Žitava"}, {"Řepka olejka", "Ňadro"},
                   {"Žito ozimé", "Dańko"},      {"Oves setý", "Úspěch"},    {"Hrách polní", "Čáslav"},
                   {"Kukuřice", "Ďábel"},        {"Tritikale", "Ťapka"}};
    ASSERT_EQ(GeneratePages(report, true), seDone);
    const TSestVystup &store = Output(report);
    ASSERT_EQ(store.PageCount(), 3);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString rtf = folder.filePath(QStringLiteral("sestava.rtf"));
    ASSERT_TRUE(store.SaveRtfFile(rtf));
    // One conversion, with a profile of its own so that no user's settings or running
    // office take part.
    runTool(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=") +
                 QUrl::fromLocalFile(folder.filePath(QStringLiteral("profil"))).toString(),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
             QStringLiteral("--outdir"), folder.path(), rtf},
            180000);
    const QString pdf = folder.filePath(QStringLiteral("sestava.pdf"));
    // A zero exit code alone does not prove that a PDF was written. It is expected under the name
    // of the RTF file, in the same folder.
    ASSERT_TRUE(QFile::exists(pdf));

    // Three pages of the paper's size, within a point.
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    EXPECT_EQ(pages.match(info).captured(1).toInt(), 3) << info.toStdString();
    const auto paper = size.match(info);
    ASSERT_TRUE(paper.hasMatch()) << info.toStdString();
    // A twip is a twentieth of a point, and pdfinfo gives the size in points. A width of 11900
    // twips, for example, is 595 points.
    EXPECT_NEAR(paper.captured(1).toDouble(), Twips(GetPageWidth()) / 20.0, 1.0);
    EXPECT_NEAR(paper.captured(2).toDouble(), Twips(GetPageHeight()) / 20.0, 1.0);

    const std::vector<std::vector<Word>> words = wordsByPage(pdf);
    // Has to stop the test on a mismatch, because the loop below indexes words by page without
    // another check.
    ASSERT_EQ(words.size(), 3u);
    const TPageSetup &setup = PageSetup();
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        // The page's own texts, and none of another page's.
        const QString pageText = runTool(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-f"), QString::number(p + 1), QStringLiteral("-l"),
                                          QString::number(p + 1), pdf, QStringLiteral("-")});
        EXPECT_TRUE(pageText.contains(QStringLiteral("Přihlášky C:\\data {x}"))) << pageText.toStdString();
        EXPECT_TRUE(pageText.contains(QStringLiteral("Strana %1").arg(p + 1))) << pageText.toStdString();
        for (int q = 0; q < 3; ++q) {
            if (q != p) {
                EXPECT_FALSE(pageText.contains(QStringLiteral("Strana %1").arg(q + 1)));
            }
        }

        // Every text starts where its frame is: twips ÷ 20 points from the paper's corner.
        const TStranaPrvku &page = *store.GetPage(p);
        // Counts the texts compared, so that a page where the loop skipped everything cannot pass
        // unnoticed.
        int texts = 0;
        for (int i = 0; i < page.Count(); ++i) {
            const TVystPrvek &o = *page.GetElement(i);
            if (o.Kind() == TSiReportElement::kLine || o.Kind() == TSiReportElement::kRectangle)
                continue;
            // pdftotext lists words one by one, so an element is located by its first word:
            // "Pšenice" stands for "Pšenice ozimá". The whole text is looked for in the page's
            // plain text instead.
            const QString first = o.GetText().section(u' ', 0, 0);
            ASSERT_FALSE(first.isEmpty());
            EXPECT_TRUE(pageText.contains(o.GetText())) << o.GetText().toStdString();
            // Left and Top count from inside the margins, while the PDF counts from the corner of
            // the paper, so the margin is added before converting to points.
            const double x = Twips(o.Left + setup.MarginLeft) / 20.0;
            const double y = Twips(o.Top + setup.MarginTop) / 20.0;
            // Takes the first match on the page. Were two elements of one page to begin with the
            // same word, the second would be compared with the position of the first and fail.
            const auto found = std::find_if(words[size_t(p)].begin(), words[size_t(p)].end(),
                                            [&](const Word &w) { return unescaped(w.text) == first; });
            // The iterator is read just below, so a word that was not found has to end the test
            // here.
            ASSERT_NE(found, words[size_t(p)].end()) << first.toStdString();
            EXPECT_NEAR(found->x, x, 1.0) << first.toStdString();
            EXPECT_NEAR(found->y, y, 1.0) << first.toStdString();
            ++texts;
        }
        // The last page has the fewest texts: one in the head, two in each of its two bodies and
        // one in the foot, 6 in all. Four is a lower bound that leaves some room.
        EXPECT_GE(texts, 4);
    }

    // The first page as an image, for a person to look at.
    const QString screenshots = qEnvironmentVariable("POLNAR_SCREENSHOTS");
    // Done only when the variable names a folder. With -singlefile the picture is saved under the
    // given name, without a page number added.
    if (!screenshots.isEmpty())
        runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                             QStringLiteral("60"), QStringLiteral("-singlefile"), pdf,
                                             QDir(screenshots).filePath(QStringLiteral("rtf-report-page1"))});
}

} // namespace
