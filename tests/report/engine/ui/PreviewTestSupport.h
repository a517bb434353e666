#pragma once
// Helpers of the preview's tests: hand-filled page stores, the preview's questions
// answered from a script, and the private print server's PDF queue read back.

#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/TSiReportElement.h"
#include "report/engine/ui/PreviewDialogs.h"
#include "tests/report/engine/template/TestReport.h"
#include "tests/support/PrintQueues.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <cups/cups.h>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

// Pages of hand-placed elements: a filled rectangle or a text, in 1/100 inch from
// the printable area's corner.
struct PageFiller {
    void rectangle(int page, int x, int y, int w, int h, QRgb colour = qRgb(0, 0, 0))
    {
        TSiReportElement &e = element(TSiReportElement::kRectangle);
        e.BrushColor = colour;
        e.PenColor = colour;
        store.AddElement(std::make_unique<TVystPrvek>(&e, x, y, w, h), page);
    }
    void text(int page, int x, int y, const QString &text)
    {
        TSiReportElement &e = element(TSiReportElement::kText);
        e.Font.name = QStringLiteral("DejaVu Sans");
        e.Font.size = 20;
        auto out = std::make_unique<TVystPrvek>(&e, x, y, 500, 50);
        out->SetText(text);
        store.AddElement(std::move(out), page);
    }
    // `count` pages, each with its text "Strana n".
    void numberedPages(int count)
    {
        for (int page = 0; page < count; ++page)
            text(page, 100, 100, QStringLiteral("Strana %1").arg(page + 1));
    }

    TestReport report;
    std::vector<std::unique_ptr<TSiReportElement>> elements;
    TSestVystup store;

private:
    TSiReportElement &element(int kind)
    {
        elements.push_back(std::make_unique<TSiReportElement>(&report));
        elements.back()->Kind = kind;
        return *elements.back();
    }
};

// Answers the page box and the save dialog from queues; a question without an
// answer fails the test and is cancelled.
class ScriptedPreviewDialogs : public PreviewDialogs
{
public:
    std::optional<QString> AskPageNumber(QWidget *, const QString &proposed) override
    {
        proposedPages.push_back(proposed);
        return next(pageAnswers);
    }
    std::optional<QString> ChooseSaveFile(QWidget *, const QString &filter, const QString &suffix,
                                          bool singleFile) override
    {
        filters.push_back(filter);
        suffixes.push_back(suffix);
        singleFiles.push_back(singleFile);
        return next(fileAnswers);
    }

    std::deque<std::optional<QString>> pageAnswers, fileAnswers;
    QStringList proposedPages, filters, suffixes;
    std::vector<bool> singleFiles;

private:
    static std::optional<QString> next(std::deque<std::optional<QString>> &answers)
    {
        if (answers.empty()) {
            ADD_FAILURE() << "an unscripted question";
            return std::nullopt;
        }
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The PDF queue "pdf" of the private print server writes every job into one file.
namespace pdfqueue
{

inline QString output()
{
    return qEnvironmentVariable("POLNAR_CUPS_DIR") + QStringLiteral("/out.pdf");
}

inline void waitUntilIdle()
{
    waitUntilQueueIsIdle("pdf");
}

inline QString newestJobTitle()
{
    const std::vector<QueueJob> jobs = queueJobs("pdf");
    return jobs.empty() ? QString() : jobs.back().title;
}

inline QString tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages and the text of the queue's output, or of another PDF file.
inline int pageCount(const QString &file = output())
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch m = pages.match(tool(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

inline QString text(const QString &file = output())
{
    return tool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
}

// The size of the first page in points, rounded; empty when there is none.
inline QSize pageSizePoints(const QString &file = output())
{
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch m = size.match(tool(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble())) : QSize();
}

} // namespace pdfqueue
