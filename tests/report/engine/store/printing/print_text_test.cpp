// Text-only printing of hand-built stores on the private print server's "text"
// queue ("Generic Text-Only Printer"), which hands every job to a socket device on
// 127.0.0.1 where the test listens.

#include "platform/text/cp1250.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/store/printing/PrintText.h"
#include "report/engine/template/TSiReportElement.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/template/TestReport.h"
#include "tests/support/CancelAfter.h"
#include "tests/support/PrintQueues.h"

#include <QBuffer>
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

// Three small pages are sent with PrintText to the queue named text, and the bytes that arrive on
// a local socket are compared with what WriteText makes of the same pages. SetUp listens before it
// selects the printer, so a job finds the socket open; TearDown waits for the queue and then
// closes it. Each copy is read as a connection of its own. Cancelled and empty runs are judged by
// the queue's job list.
int textJobCount()
{
    return int(queueJobs("text").size());
}

// With no jobs at all the answer is pending, which the cancel test does not accept.
ipp_jstate_t newestTextJobState()
{
    const std::vector<QueueJob> jobs = queueJobs("text");
    return jobs.empty() ? IPP_JSTATE_PENDING : jobs.back().state;
}

class PrintTextPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        listener = listenOnTextQueue();
        ASSERT_GE(listener, 0) << "the text queue's port is taken";
        const int text = int(GetPrinterNames().indexOf(QStringLiteral("text")));
        ASSERT_GE(text, 0);
        SelectPrinter(text);
        // Three pages; the second has a rectangle, which text output leaves out.
        add(TSiReportElement::kText, 100, 0, QStringLiteral("Přihláška č. 1"), 0);
        add(TSiReportElement::kText, 0, 1150, QStringLiteral("zápatí"), 0);
        add(TSiReportElement::kRectangle, 0, 0, QString(), 1);
        add(TSiReportElement::kFieldValue, 200, 500, QStringLiteral("řepka ozimá"), 1);
        add(TSiReportElement::kText, 0, 0, QStringLiteral("třetí"), 2);
    }
    // Google Test runs this even after a failed assertion in SetUp, hence the check of the
    // descriptor. The wait comes first so that a job still on its way does not lose its listener.
    void TearDown() override
    {
        waitUntilQueueIsIdle("text");
        if (listener >= 0)
            ::close(listener);
    }

    TVystPrvek *add(int kind, int x, int y, const QString &text, int page)
    {
        auto e = std::make_unique<TSiReportElement>(&report);
        e->Kind = kind;
        e->Font.name = QStringLiteral("Roman 12cpi");
        auto out = std::make_unique<TVystPrvek>(e.get(), x, y, 300, 20);
        out->SetText(text);
        // The pointer is taken before the move, which hands the entry to the store and leaves out
        // empty.
        TVystPrvek *placed = out.get();
        store.AddElement(std::move(out), page);
        elements.push_back(std::move(e));
        return placed;
    }
    // What WriteText makes of pages first..last, with a form feed after each page.
    QByteArray writtenWithFormFeeds(int first, int last)
    {
        QByteArray expected;
        for (int page = first; page <= last; ++page) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            bool cancel = false;
            // The page number goes in as both ends of the range, so each buffer holds a single
            // page.
            EXPECT_TRUE(store.WriteText(buffer, page, cancel, QString(), 1, page));
            expected += buffer.data() + '\f';
        }
        return expected;
    }

    // The store is declared last and so is destroyed first, before the elements its entries were
    // made from.
    PageSetupGuard setup;
    int listener = -1;
    TestReport report;
    std::vector<std::unique_ptr<TSiReportElement>> elements;
    TSestVystup store;
};

TEST_F(PrintTextPages, EachCopyGetsWriteTextsBytesWithAFormFeedAfterEachPage)
{
    struct Case {
        TSestLanguage language;
        int lineSpacing, first, last, copies;
    };
    const Case cases[] = {
        {slCP867, -1, 1, 3, 2},
        {slASCII, 1, 2, 9999, 1},
        {slUndefined, 2, 0, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.language));
        store.SetOutputRange(1, 9999, c.language, c.copies);
        store.SetLineSpacing(c.lineSpacing);
        // Has to follow the two setters, since the bytes depend on the language and the line
        // spacing. The limits are clipped as PrintText should clip them: 2 to 9999 becomes 2 to 3,
        // and 0 to 1 becomes page 1 alone.
        const QByteArray copy = writtenWithFormFeeds(std::max(c.first, 1), std::min(c.last, 3));
        if (c.language == slCP867) {
            // One byte for each letter: ř is A9, á is A0 and š is A8.
            EXPECT_TRUE(copy.contains("P\xa9ihl\xa0\xa8ka")) << "in Kamenický";
        }
        bool cancel = true; // left from an earlier run: printing starts afresh
        ASSERT_EQ(PrintText(store, c.first, c.last, cancel, QStringLiteral("Tisková sestava"), c.copies),
                  plat::PrintStatus::Sent);
        EXPECT_FALSE(cancel);
        for (int i = 0; i < c.copies; ++i)
            EXPECT_EQ(receiveOneConnection(listener), copy) << "copy " << i + 1;
        waitUntilQueueIsIdle("text");
    }
}

TEST_F(PrintTextPages, CancellingSendsNothingOfTheJobAndNoFurtherCopy)
{
    const int jobsBefore = textJobCount();
    bool cancel = false;
    // Events run before each page and before its first element: the 4th time falls
    // within page 2 of the first copy.
    CancelAfter stop(cancel, 4);
    // Page 1 takes two of the event runs and page 2 the next two, so the cancel comes just before
    // the first element of page 2.
    EXPECT_EQ(PrintText(store, 1, 3, cancel, QStringLiteral("přerušeno"), 3), plat::PrintStatus::Cancelled);
    EXPECT_TRUE(cancel);
    waitUntilQueueIsIdle("text");
    // The job is already in the queue when the cancel comes, so it is counted and ends as
    // cancelled. Copies two and three are not started.
    EXPECT_EQ(textJobCount(), jobsBefore + 1) << "the cancelled copy only";
    EXPECT_EQ(newestTextJobState(), IPP_JSTATE_CANCELED);

    // The next job is the first to reach the printer.
    store.SetOutputRange(1, 9999, slUndefined, 1);
    ASSERT_EQ(PrintText(store, 3, 3, cancel, QStringLiteral("po přerušení"), 1), plat::PrintStatus::Sent);
    // Bytes let through from the cancelled job would be read here first and would differ from page
    // 3.
    EXPECT_EQ(receiveOneConnection(listener), writtenWithFormFeeds(3, 3));
}

// Page 4 lies past the fixture's three pages, and the second store has none. Both runs count as
// sent.
TEST_F(PrintTextPages, NoPagesInTheRangeSendNoJob)
{
    const int jobsBefore = textJobCount();
    bool cancel = false;
    EXPECT_EQ(PrintText(store, 4, 9999, cancel, QStringLiteral("nic"), 1), plat::PrintStatus::Sent);
    TSestVystup empty;
    EXPECT_EQ(PrintText(empty, 1, 9999, cancel, QStringLiteral("nic"), 2), plat::PrintStatus::Sent);
    EXPECT_EQ(textJobCount(), jobsBefore);
}

} // namespace
