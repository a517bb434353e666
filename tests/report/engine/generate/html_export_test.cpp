// A generated report saved as HTML pages and read by independent readers: html5lib
// parses every page strictly and finds the element texts in its blocks in drawing
// order; LibreOffice turns the pages into PDF, in which pdftotext finds every text.

#include "report/engine/generate/GeneratePages.h"
#include "report/engine/store/HtmlPages.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/template/TSiReportElement.h"
#include "tests/report/engine/generate/GenerateTestSupport.h"
#include "tests/support/Checkerboard.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using O = TOddilSestavy;
using E = TSiReportElement;

// exitCode stays -1 when the tool could not start, ran too long or crashed, so one check for 0 in
// the test covers those cases as well as a failing exit.
struct ToolRun {
    int exitCode = -1;
    QByteArray output;
};

// Gives the tool five minutes, then returns its standard output followed by its error output as
// one byte array. An empty folder leaves the tool in the test's own working directory.
ToolRun run(const QString &program, const QStringList &arguments, const QString &folder = QString())
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput() + process.readAllStandardError()};
}

// Two records to a page: a field, a wrapping memo-like field, a constant text, a line, a
// rectangle, a picture and an EAN-13 code in every body.
class HtmlExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two bodies take 280 of the 290 units SmallPaper leaves to print on, so the third record
        // opens a second page.
        report.show(O::kBody, 140);
        report.field(O::kBody, 0, 0, 0, 300, 15);
        // The box is 130 wide, too narrow for the first record's sentence. That text is laid out
        // on several lines, and the test then meets an element with more than one block.
        E &wrapped = report.field(O::kBody, 1, 0, 20, 130, 80);
        wrapped.SetMultiline(true);
        report.text(O::kBody, QStringLiteral("Pšeničné pole"), 320, 0, 150, 15);
        E &line = report.add(O::kBody, E::kLine, 0, 105, 600, 5);
        line.Options = 2; // top
        E &rect = report.add(O::kBody, E::kRectangle, 150, 20, 150, 60);
        rect.BrushColor = qRgb(230, 230, 255);
        // A picture element shows the picture file its text names.
        const QString pictureFile = pictures.filePath(QStringLiteral("pole.png"));
        // Saved at 60 by 40, the same size as the element that shows it. The test later reads one
        // pixel of the exported bitmap and expects the dark green given here.
        ASSERT_TRUE(checkerboard(60, 40, 4, qRgb(0, 120, 0), qRgb(250, 250, 250)).save(pictureFile));
        report.add(O::kBody, E::kPicture, 320, 20, 60, 40, 0, pictureFile);
        // Twelve digits, while an EAN-13 code has thirteen. The last is the check digit: weights
        // 1, 3, 1, 3 and so on give 89 here, and 1 more reaches the next ten.
        E &code = report.add(O::kBody, E::kBarcode, 400, 20, 250, 60, 0, QStringLiteral("400638133393"));
        code.PenStyle = 11; // EAN-13
        code.PenWidth = 12;
        code.SetOption4(true);
        // The first record holds characters that HTML would take for markup, and a double blank
        // that a browser would shrink to one. Both have to come back from the pages unchanged.
        report.rows = {
            {QStringLiteral("A<B & \"C\" <script>"),
             QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy a  dvě mezery")},
            {QStringLiteral("Ječmen jarní"), QStringLiteral("Řepka ozimá, zralá k sklizni")},
            {QStringLiteral("Oves & hrách"), QStringLiteral("Krátký")},
        };
    }

    SmallPaper paper;
    RowsReport report;
    // The picture element holds just the path of its file, so the folder has to live until the
    // pages have been generated and saved. As a member it lasts for the whole test.
    QTemporaryDir pictures;
};

// Works by exclusion: a kind that is not a line, rectangle, picture or barcode counts as text. A
// new kind of element without text has to be added here, or the test will look for its text in the
// page.
bool isText(const TVystPrvek &o)
{
    return o.Kind() != E::kLine && o.Kind() != E::kRectangle && o.Kind() != E::kPicture &&
           o.Kind() != E::kBarcode;
}

// One block of its text, or one block per laid-out line, which together hold its text.
int blocksOf(const TVystPrvek &o)
{
    // With FirstLine 0 and LastLine 2 the element takes 3 blocks. An element without laid-out
    // lines, with a single one, or without text takes 1.
    return isText(o) && o.Lines() && o.Lines()->Count() > 1 ? o.LastLine - o.FirstLine + 1 : 1;
}

} // namespace

TEST_F(HtmlExport, PagesParseStrictlyAndLibreOfficeShowsEveryText)
{
    ASSERT_EQ(GeneratePages(report, true), seDone);
    const TSestVystup &store = Output(report);
    ASSERT_EQ(store.PageCount(), 2);
    QTemporaryDir dir;
    QStringList pages;
    for (int i = 0; i < store.PageCount(); ++i) {
        pages << HtmlPageFileName(QStringLiteral("sestava.html"), i);
        // Pages are passed on by bare file name, which is why both tools below run with this
        // folder as their working directory.
        ASSERT_TRUE(SaveHtmlPageFile(store, dir.path(), pages.back(), i,
                                     HtmlPagePictureName(QStringLiteral("sestava.html"), i)));
    }

    // The script is found through POLNAR_SOURCE_DIR. Without that variable the path starts at
    // /tests, and the exit code check is what reports it.
    const ToolRun parsed = run(QStringLiteral("/usr/bin/python3"),
                               QStringList{qEnvironmentVariable("POLNAR_SOURCE_DIR") +
                                           QStringLiteral("/tests/report/engine/generate/html_pages.py")} +
                                   pages,
                               dir.path());
    ASSERT_EQ(parsed.exitCode, 0) << parsed.output.toStdString();
    // The script prints one JSON object per page on a line of its own. Error output is joined to
    // the same bytes, so a stray warning also upsets the line count below.
    const QList<QByteArray> lines = parsed.output.trimmed().split('\n');
    ASSERT_EQ(lines.size(), store.PageCount());
    for (int p = 0; p < store.PageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        const QJsonObject page = QJsonDocument::fromJson(lines[p]).object();
        EXPECT_EQ(page[QStringLiteral("encoding")].toString(), QStringLiteral("windows-1250"));
        const QJsonArray divs = page[QStringLiteral("divs")].toArray();
        const TStranaPrvku &elements = *store.GetPage(p);
        // Runs through the page's flat list of blocks while the inner loop walks the elements.
        // Each element uses up as many blocks as blocksOf gives, so one wrong count shifts the
        // texts of the elements after it.
        int div = 0;
        for (int i = 0; i < elements.Count(); ++i) {
            const TVystPrvek &o = *elements.GetElement(i);
            SCOPED_TRACE(o.Kind());
            QString text;
            // The blocks of a wrapped text are joined with nothing in between, so the comparison
            // holds only if the blank at each line break was kept in a block. The second condition
            // stops the reading when the page has too few blocks.
            for (int b = 0; b < blocksOf(o) && div < divs.size(); ++b, ++div)
                text += divs[div].toObject()[QStringLiteral("text")].toString();
            // Fixed spaces keep runs of blanks.
            EXPECT_EQ(text.replace(QChar(0xA0), QLatin1Char(' ')), isText(o) ? o.GetText() : QString());
            // div has already moved on, so the element's last block is the one before it.
            const QJsonValue image = divs[div - 1].toObject()[QStringLiteral("img")];
            if (o.Kind() == E::kPicture || o.Kind() == E::kBarcode) {
                // Bitmaps are numbered by the element's place on the page, from 1, and elements
                // without a picture count too. A picture at index 5 is therefore number 6.
                const QString name =
                    HtmlBitmapName(HtmlPagePictureName(QStringLiteral("sestava.html"), p), i + 1);
                EXPECT_EQ(image.toString(), name);
                // A missing or unreadable file gives an empty image of size 0 by 0, which the size
                // check reports.
                const QImage bitmap(QDir(dir.path()).filePath(name));
                EXPECT_EQ(bitmap.size(), QSize(o.Width, o.Height));
                EXPECT_EQ(bitmap.depth(), 32) << "read from 24 bits";
                if (o.Kind() == E::kPicture) {
                    EXPECT_EQ(bitmap.pixel(5, 1), qRgb(0, 120, 0));
                }
            } else {
                EXPECT_TRUE(image.isNull());
            }
        }
        // Catches blocks left over after the last element, which the loop above would not notice.
        EXPECT_EQ(div, divs.size());
    }

    // One office run for every page, with a profile of its own.
    const ToolRun converted = run(
        QStringLiteral("soffice"),
        QStringList{QStringLiteral("--headless"),
                    QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                    QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                    dir.filePath(QStringLiteral("pdf"))} +
            pages,
        dir.path());
    ASSERT_EQ(converted.exitCode, 0) << converted.output.toStdString();
    // For a person to look at, as the window tests keep their screenshots.
    if (const QString shots = qEnvironmentVariable("POLNAR_SCREENSHOTS"); !shots.isEmpty())
        QFile::copy(dir.filePath(QStringLiteral("pdf/sestava1.pdf")),
                    shots + QStringLiteral("/html-page1.pdf"));
    for (int p = 0; p < store.PageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        // LibreOffice names each PDF after its page file, so page index 0 is read from
        // sestava1.pdf.
        const QString pdf = dir.filePath(QStringLiteral("pdf/sestava%1.pdf").arg(p + 1));
        const ToolRun text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_EQ(text.exitCode, 0) << text.output.toStdString();
        // Line breaks and runs of blanks become single spaces. The search below goes word by word,
        // so it proves that the words are present, not that they stand in order.
        const QString shown = QString::fromUtf8(text.output).simplified();
        const TStranaPrvku &elements = *store.GetPage(p);
        for (int i = 0; i < elements.Count(); ++i) {
            const TVystPrvek &o = *elements.GetElement(i);
            if (!isText(o))
                continue;
            // Wrapped lines come out as lines of their own: word by word.
            for (const QString &word : o.GetText().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                EXPECT_TRUE(shown.contains(word)) << word.toStdString() << " in " << shown.toStdString();
        }
    }
}
