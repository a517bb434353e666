#include "platform/gfx/printing/TextPrinting.h"
#include "platform/text/cp1250.h"
#include "tests/support/PrintQueues.h"

#include <gtest/gtest.h>
#include <vector>

// These tests print on the "text" queue of the private print server (CUPS_SERVER),
// which hands every job to a socket device on 127.0.0.1 where the test listens.

namespace
{

class TextPrinting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        listener = listenOnTextQueue();
        ASSERT_GE(listener, 0) << "the text queue's port is taken";
    }
    void TearDown() override
    {
        waitUntilQueueIsIdle("text");
        if (listener >= 0)
            ::close(listener);
    }
    int listener = -1;
};

// Pages of lines in the bytes of a DOS code page, control and high bytes included.
const QList<QByteArray> kPages = {
    QByteArray("Prihlaska \xa9\xa1\r\n\r\n   strana 1\r\n"),
    QByteArray("\x1b@ \x00\xff\r\n", 7) + "strana 2\r\n",
};

TEST_F(TextPrinting, EachCopyIsOneJobOfThePagesEachWithAFormFeed)
{
    std::vector<int> asked;
    const plat::PrintStatus printed = plat::PrintText(QStringLiteral("text"), QStringLiteral("Základní opis"),
                                                      2, 2, [&](int index, QByteArray &page) {
                                                          asked.push_back(index);
                                                          page = kPages.at(index);
                                                          return true;
                                                      });
    ASSERT_EQ(printed, plat::PrintStatus::Sent);
    EXPECT_EQ(asked, std::vector<int>({0, 1, 0, 1})) << "each copy types its pages anew";
    const QByteArray copy = kPages[0] + '\f' + kPages[1] + '\f';
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(receiveOneConnection(listener).toHex(' '), copy.toHex(' ')) << "copy " << i + 1;
}

// Cancelling while the first copy's second page is typed: that job prints nothing
// and the second copy is never sent; the next job is the first to reach the printer.
TEST_F(TextPrinting, CancellingDropsTheJobAndTheCopiesAfterIt)
{
    const size_t jobsBefore = queueJobs("text").size();
    int asked = 0;
    const plat::PrintStatus printed = plat::PrintText(QStringLiteral("text"), QStringLiteral("přerušeno"), 3,
                                                      2, [&](int index, QByteArray &page) {
                                                          ++asked;
                                                          page = kPages.value(index, "more\r\n");
                                                          return index < 1;
                                                      });
    EXPECT_EQ(printed, plat::PrintStatus::Cancelled);
    EXPECT_EQ(asked, 2);
    const std::vector<QueueJob> jobs = queueJobs("text");
    ASSERT_EQ(jobs.size(), jobsBefore + 1) << "one job for the cancelled copy, none for the next";
    EXPECT_EQ(jobs.back().title, QStringLiteral("přerušeno"));
    EXPECT_EQ(jobs.back().state, IPP_JSTATE_CANCELED);

    ASSERT_EQ(plat::PrintText(QStringLiteral("text"), QStringLiteral("po přerušení"), 1, 1,
                              [](int, QByteArray &page) {
                                  page = "after\r\n";
                                  return true;
                              }),
              plat::PrintStatus::Sent);
    EXPECT_EQ(receiveOneConnection(listener), QByteArray("after\r\n\f"));
}

TEST_F(TextPrinting, NoPagesPrintNothingAndAnUnknownQueueIsMissing)
{
    const size_t jobsBefore = queueJobs("text").size();
    int asked = 0;
    const plat::TextPageSource source = [&](int, QByteArray &page) {
        ++asked;
        page = "x\r\n";
        return true;
    };
    EXPECT_EQ(plat::PrintText(QStringLiteral("text"), QStringLiteral("prázdná"), 0, 3, source),
              plat::PrintStatus::Sent);
    EXPECT_EQ(queueJobs("text").size(), jobsBefore);
    EXPECT_EQ(plat::PrintText(QStringLiteral("neni"), QStringLiteral("nikam"), 1, 1, source),
              plat::PrintStatus::QueueMissing);
    EXPECT_EQ(asked, 0);
}

} // namespace
