// Templates with absurd numbers (positions, sizes and font sizes near the ends of
// the integer range) generate pages whose elements can be drawn, and every page is
// written in each output form; the sanitizer build runs the same table.

#include "tests/report/engine/generate/ArbitraryReport.h"

#include <QTemporaryDir>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

struct DamagedTemplate {
    const char *name;
    const char *text;
};

// The extremes are picked to overflow in plain int arithmetic: 2147483000 + 1000 passes
// 2147483647, and -2147483648 has no positive counterpart.
const DamagedTemplate kDamaged[] = {
    {"huge body", "I,3,2,1,2147483647,0\nT,1,0,0,0,100,20,Arial,10,0,0,0,0,238,\"a\",0,0,0\n"},
    {"negative body", "I,3,2,1,-2147483648,0\nT,1,0,0,0,100,20,Arial,10,0,0,0,0,238,\"a\",0,0,0\n"},
    {"element far right", "I,3,2,1,100,0\nT,1,0,2147483000,0,1000,20,Arial,10,0,0,0,0,238,\"a\",0,0,0\n"},
    {"element far down", "I,3,2,1,100,0\nT,1,0,0,2147483000,100,1000,Arial,10,0,0,0,0,238,\"a\",0,0,0\n"},
    {"element far left",
     "I,3,2,1,100,0\nT,1,0,-2147483648,-2147483648,100,20,Arial,10,0,0,0,0,238,\"a\",0,0,0\n"},
    {"huge element", "I,3,2,1,100,0\nT,1,0,5,5,2147483647,2147483647,Arial,10,0,0,0,0,238,\"a\",0,0,0\n"},
    {"negative font size", "I,3,2,1,100,0\nT,1,0,0,0,100,20,Arial,-2147483648,0,0,0,0,238,\"a\",0,0,0\n"},
    {"huge font size", "I,3,2,1,100,0\nT,1,0,0,0,100,20,Arial,2147483647,0,0,0,0,238,\"a\",0,0,0\n"},
    {"rotated far away",
     "I,3,2,1,100,0\nT,1,0,2147483000,2147483000,1000,1000,Arial,10,0,0,0,0,238,\"a\",0,900,0\n"},
    {"growing text in huge box",
     "I,3,2,1,100,0\nT,2,Poznamka,0,0,2147483647,10,Arial,10,0,0,80,0,238,\"\",0,0,0\n"},
    {"huge shapes and barcode", "I,3,2,1,100,0\nT,8,0,2147483000,0,1000,1000,,2147483647,0,0,15,0,1\n"
                                "T,12,0,0,2147483000,300,80,,2147483647,0,14,0,0,0,\"123\",0,2147483647,0\n"},
    {"huge page", "I,1,6,40,1\nI,2,0,2147483647,2147483647,0,0,0,0,1,0\nI,3,2,1,100,0\n"
                  "T,1,0,0,0,100,20,Arial,10,0,0,0,0,238,\"a\",0,0,0\n"},
    {"margins past the page", "I,1,6,40,1\nI,2,0,800,1100,-2147483648,2147483647,2147483647,-2147483648,1,0\n"
                              "I,3,2,1,100,0\nT,1,0,0,0,100,20,Arial,10,0,0,0,0,238,\"a\",0,0,0\n"},
    {"huge columns", "I,1,6,40,1\nI,2,0,800,1100,50,50,50,50,2147483647,2147483647\nI,3,2,1,10,0\n"
                     "T,1,0,0,0,100,20,Arial,10,0,0,0,0,238,\"a\",0,0,0\n"},
    {"huge heads and feet", "I,3,0,1,2147483647,0\nI,3,1,1,2147483647,0\nI,3,3,1,2147483647,3\n"
                            "I,3,4,1,2147483647,0\nI,4,0,Plodina,1,2147483647,1,2147483647,1\n"
                            "I,3,2,1,2147483647,0\nT,1,0,0,0,100,20,Arial,10,0,0,0,0,238,\"a\",0,0,0\n"},
    {"huge pitch", "I,3,2,1,100,0\nT,1,0,0,0,100,20,Arial,10,0,0,0,0,238,\"abc\",2147483647,0,0\n"},
};

// A coordinate that can be scaled to the text layout's units (72 per 1/100 inch).
bool scalable(long long value)
{
    // INT_MAX / 72 is 29826161: times 72 that gives 2147483592, which fits, while 29826162 would
    // give 2147483664, which does not. The wider parameter type lets llabs take even the smallest
    // int.
    return std::llabs(value) <= INT_MAX / 72;
}

// Each template goes through the whole path of generation, coordinate check and writing. The
// coordinate check comes before the writers run, and its failures do not stop them, so one run can
// report several bad elements.
TEST(DamagedTemplate, AbsurdNumbersGiveDrawablePagesInEveryOutput)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const DamagedTemplate &damaged : kDamaged) {
        SCOPED_TRACE(damaged.name);
        // Stays 0 when generation gives up before it calls the check, so the last expectation also
        // proves that the check ran.
        int pageCount = 0;
        // The store belongs to a report that lives only inside generateAndWrite, so the elements
        // must be examined in this callback and the page count copied out of it.
        const auto expectDrawable = [&](const TSestVystup &store) {
            pageCount = store.PageCount();
            for (int p = 0; p < store.PageCount(); ++p) {
                const TStranaPrvku &page = *store.GetPage(p);
                for (int i = 0; i < page.Count(); ++i) {
                    const TVystPrvek &e = *page.GetElement(i);
                    // The far edges are summed from 0LL, in long long: as int, Left + Width could
                    // overflow and wrap to a value that looks acceptable.
                    EXPECT_TRUE(scalable(e.Left) && scalable(e.Top) && scalable(0LL + e.Left + e.Width) &&
                                scalable(0LL + e.Top + e.Height))
                        << "page " << p << ": " << e.Left << " " << e.Top << " " << e.Width << " "
                        << e.Height;
                }
            }
        };
        // Even an absurd template must end as seDone; the damage may show in what is placed, not
        // in the result.
        EXPECT_EQ(generatetest::generateAndWrite(QByteArray(damaged.text), folder.path(), expectDrawable),
                  seDone);
        EXPECT_GT(pageCount, 0);
    }
}

} // namespace
