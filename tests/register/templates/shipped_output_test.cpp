// What the shipped templates print over the demo database: the text output holds every
// row and every column head whole, and the largest total a column can reach prints
// whole on the page (as the preview and a PDF draw it) and in the text.
#include "platform/data/DataSource.h"
#include "platform/gfx/DrawingTools.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "platform/sql/SqlResult.h"
#include "platform/text/cp1250.h"
#include "register/drawingdown/CerpaniRun.h"
#include "register/list/ListStatement.h"
#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/TRect.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/store/TStranaPrvku.h"
#include "report/engine/store/TVystPrvek.h"
#include "report/engine/template/TSiReportElement.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/run/ReportEntryPoints.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/support/ShippedTemplates.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace
{

using dunra::CerpaniSestava;

// Loads sql/demo.sql, statement by statement, through the test's own connection (which
// speaks Windows-1250, so the file's own character set line is left out).
void loadDemoData(plat::SqlConnection &db)
{
    QFile file(qEnvironmentVariable("POLNAR_SOURCE_DIR") + QStringLiteral("/sql/demo.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QString statement;
    for (const QString &line : text.split(u'\n')) {
        if (line.startsWith(QLatin1String("--")) || line.startsWith(QLatin1String("SET NAMES")))
            continue;
        statement += line + u'\n';
        if (line.trimmed().endsWith(u';')) {
            db.execute(statement.trimmed().chopped(1));
            statement.clear();
        }
    }
}

// A column of the text output: from 0-based character `start`, `width` characters.
struct TextColumn {
    QString name;
    int start;
    int width;
};

// The rows of a page's text: the bytes in Windows-1250, one line a grid row.
QStringList textLines(const QByteArray &bytes)
{
    QStringList lines = plat::fromCp1250(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QString cell(const QString &line, const TextColumn &column)
{
    return line.mid(column.start, column.width).trimmed();
}

// What the text shows of a value: a left-aligned text cut to its column.
QString shownValue(const QString &value, const TextColumn &column)
{
    return value.left(column.width).trimmed();
}

// Every row of the query is one line of the text: each row's values, cut to their
// columns, are found on a line of their own, and no row is left over.
void expectEveryRowOnALine(plat::SqlQuery &query, const QStringList &lines, const QList<TextColumn> &columns)
{
    std::map<QString, int> expected;
    int rows = 0;
    for (query.first(); !query.eof(); query.next(), ++rows) {
        QStringList values;
        for (const TextColumn &column : columns)
            values.append(shownValue(query.fieldByName(column.name).displayText(), column));
        ++expected[values.join(u'|')];
    }
    ASSERT_GT(rows, 0);
    int found = 0;
    for (const QString &line : lines) {
        QStringList values;
        for (const TextColumn &column : columns)
            values.append(cell(line, column));
        const auto row = expected.find(values.join(u'|'));
        if (row != expected.end() && row->second > 0) {
            --row->second;
            ++found;
        }
    }
    EXPECT_EQ(found, rows);
    for (const auto &[values, left] : expected)
        EXPECT_EQ(left, 0) << "not in the text: " << values.toStdString();
}

// Every page has a line with every head whole, each in its own column.
void expectHeadsOnEveryPage(const QStringList &lines, int rowsPerPage, const QStringList &heads)
{
    ASSERT_EQ(lines.size() % rowsPerPage, 0);
    for (qsizetype page = 0; page * rowsPerPage < lines.size(); ++page) {
        bool seen = false;
        for (const QString &line : lines.mid(page * rowsPerPage, rowsPerPage)) {
            qsizetype at = 0;
            bool all = true;
            for (const QString &head : heads) {
                const qsizetype found = line.indexOf(head, at);
                all = all && found >= 0 && (found == 0 || line[found - 1] == u' ') &&
                      (found + head.size() == line.size() || line[found + head.size()] == u' ');
                if (!all)
                    break;
                at = found + head.size();
            }
            seen = seen || all;
        }
        EXPECT_TRUE(seen) << "page " << page + 1;
    }
}

// A report of the register on a data set, its template from the shipped ones.
struct ShippedReport {
    ShippedReport(plat::DataSet &rows, const QString &templateName) : source(&rows)
    {
        report.SetDataSource(&source);
        report.ReportDirIgnore = false;
        report.SetReportDir(shippedTemplateFolder());
        report.SetReportName(templateName);
    }

    QStringList text()
    {
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        EXPECT_EQ(PrintToStream(report, stream), seDone);
        return textLines(stream.data());
    }

    plat::DataSource source;
    TSestava report;
};

// The numbers as the templates print them: two decimals, thousands apart.
const QString kLargeTotal = QStringLiteral("987\u00a0654\u00a0321\u00a0012,34");
constexpr double kLargeValue = 987654321012.34;

// The width of a text in hundredths of an inch in the element's font.
double textWidth(const plat::Font &font, const QString &text)
{
    QFont qfont(font.name);
    qfont.setPointSizeF(font.size);
    qfont.setBold(font.style & plat::fsBold);
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3937); // 100 dots per inch: one dot a hundredth of an inch
    device.setDotsPerMeterY(3937);
    return QFontMetricsF(qfont, &device).horizontalAdvance(text);
}

// The sums on the page that print the number hold it whole within their element's
// width, as the preview and a printer draw it.
void expectSumsFitTheirElements(TSestava &report, int page, const QString &number)
{
    bool found = false;
    const TStranaPrvku &elements = *Output(report).GetPage(page);
    for (int i = 0; i < elements.Count(); ++i) {
        const TVystPrvek &element = *elements.GetElement(i);
        if (element.Kind() != TSiReportElement::kFunctionValue || element.GetText() != number ||
            report.Funkce.GetFunkce(element.Element->SourceIndex)->GetParams().Aggregate ==
                TRadekFunkce::AggregateNone)
            continue;
        found = true;
        EXPECT_LE(textWidth(element.Font(), number), element.Width) << "at " << element.Left;
    }
    EXPECT_TRUE(found) << number.toStdString();
}

// The pages drawn into a PDF as a printer gets them, read back by pdftotext.
QString pdfText(TSestVystup &store, const QString &file)
{
    QPdfWriter writer(file);
    writer.setResolution(600);
    const TPageSetup &setup = PageSetup();
    const bool landscape = setup.PageOrientation == 1;
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    const int width = landscape ? setup.PageHeight : setup.PageWidth;
    const int height = landscape ? setup.PageWidth : setup.PageHeight;
    for (int page = 0; page < store.PageCount(); ++page) {
        if (page > 0)
            writer.newPage();
        store.SelectPage(page);
        const TRect area{setup.MarginLeft * 6, setup.MarginTop * 6, (width - setup.MarginRight) * 6,
                         (height - setup.MarginBottom) * 6};
        store.DrawPage(painter, area);
    }
    painter.end();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(60000));
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QString plainBlanks(QString text)
{
    return text.replace(u'\u00a0', u' ');
}

class ShippedOutput : public polnartest::SqlTest
{
protected:
    // The drawing-down run of PC 1 over every application, its report on the query.
    void drawingDown(int typ, const std::function<void(plat::SqlQuery &, CerpaniSestava)> &check)
    {
        plat::SqlQuery query(&db());
        dunra::CerpaniVolba volba;
        volba.od = QDate(1900, 1, 1);
        volba.do_ = QDate(2100, 1, 1);
        volba.typSestavy = typ;
        volba.trideni = typ == 0 ? 0 : -1;
        bool ran = false;
        dunra::runCerpani(query, QStringLiteral("1"), volba, [&](dunra::CerpaniSestava sestava) {
            ran = true;
            check(query, sestava);
        });
        EXPECT_TRUE(ran);
    }

    int count(const QString &statement)
    {
        return db().execute(QStringLiteral("select count(*) from (%1) t").arg(statement)).value(0, 0).toInt();
    }
};

const QList<TextColumn> kListColumns = {
    {"ROK", 0, 5}, {"CISLO_PRIH", 5, 10}, {"DATUM", 16, 11}, {"NAZEVPODNI", 27, 31}, {"MNOZITEL", 58, 32},
};

TEST_F(ShippedOutput, ListTextHoldsEveryApplicationAndEveryHead)
{
    loadDemoData(db());
    const QString statement =
        dunra::listStatementLines({}, [this](const QString &text) { return db().literal(text); }).join(u'\n');
    plat::SqlQuery query(&db());
    query.setSql(statement);
    query.open();
    ASSERT_GT(count(statement), 300);
    ShippedReport list(query, QStringLiteral("dunra1.pts"));
    const QStringList lines = list.text();
    expectEveryRowOnALine(query, lines, kListColumns);
    expectHeadsOnEveryPage(lines, 826 * 6 / 100,
                           {"Rok", "Přihláška", "Datum", "Žadatel", "Množitel", "Druh", "Odrůda", "Stupeň",
                            "Výměra", "Množství", "Suma Kč"});
    const QRegularExpression total(QStringLiteral("Počet přihlášek: +%1 ").arg(count(statement)));
    EXPECT_TRUE(lines.join(u'\n').contains(total));
}

TEST_F(ShippedOutput, DrawingDownTextsHoldEveryRowAndEveryHead)
{
    struct Case {
        int typ;
        CerpaniSestava sestava;
        QString templateName;
        int moreRowsThan;
        QList<TextColumn> columns;
        QStringList heads;
    };
    const Case cases[] = {
        {0,
         CerpaniSestava::Sestava1,
         "cerpU.pts",
         50,
         {{"ULC", 0, 17}, {"naz_dru", 17, 28}, {"naz_odru", 45, 28}, {"stupen", 73, 7}},
         {"ULČ", "Druh", "Odrůda", "Stupeň", "Čerpáno", "Plocha"}},
        {1,
         CerpaniSestava::Sestava2,
         "cerpP.pts",
         1000,
         {{"cislo_prih", 0, 10}, {"nazevpodni", 10, 32}, {"mnozitel", 42, 37}},
         {"Přihláška", "Žadatel", "Množitel", "Výměra", "Čerpáno"}},
    };
    loadDemoData(db());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.templateName.toStdString());
        drawingDown(c.typ, [this, &c](plat::SqlQuery &query, CerpaniSestava sestava) {
            ASSERT_EQ(sestava, c.sestava);
            EXPECT_GT(count(query.sql()), c.moreRowsThan);
            ShippedReport report(query, c.templateName);
            const QStringList lines = report.text();
            expectEveryRowOnALine(query, lines, c.columns);
            expectHeadsOnEveryPage(lines, 1169 * 6 / 100, c.heads);
        });
    }
}

// One application as large as a season's total can be: its sums print whole on the
// page, in the PDF and in the text, in each of the three templates.
TEST_F(ShippedOutput, LargestTotalPrintsWholeEverywhere)
{
    db().execute(
        QStringLiteral("insert into dunra (ROK, CISLO_PRIH, DATUM, NAZEVPODNI, VYMERA, MNOZSTVI, SUMA,"
                       " UZN_LIST1, MNOZSTVI1, ZRUSENA) values ('2006', '1', '2006-05-03', 'Osiva',"
                       " :V, :V, :V, 'ULC-1', :V, '1899-12-30')"),
        {{"V", kLargeValue}});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto check = [&folder](TSestava &report, const QStringList &lines, const QString &pdf) {
        TSestVystup &store = Output(report);
        expectSumsFitTheirElements(report, store.PageCount() - 1, kLargeTotal);
        const QString text = lines.join(u'\n');
        EXPECT_TRUE(text.contains(kLargeTotal)) << plainBlanks(text).toStdString();
        EXPECT_TRUE(plainBlanks(pdfText(store, folder.filePath(pdf))).contains(plainBlanks(kLargeTotal)));
    };

    plat::SqlQuery query(&db());
    query.setSql(QStringLiteral("select * from dunra"));
    query.open();
    ShippedReport list(query, QStringLiteral("dunra1.pts"));
    const QStringList listLines = list.text();
    check(list.report, listLines, QStringLiteral("list.pdf"));
    query.close();

    for (const auto &[typ, name] : {std::pair{0, "cerpU.pts"}, std::pair{1, "cerpP.pts"}})
        drawingDown(typ, [&, name = QString::fromLatin1(name)](plat::SqlQuery &rows, CerpaniSestava) {
            ShippedReport drawn(rows, name);
            const QStringList lines = drawn.text();
            check(drawn.report, lines, name + QStringLiteral(".pdf"));
        });
}

} // namespace
