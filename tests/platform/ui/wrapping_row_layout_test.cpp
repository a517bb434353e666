#include "platform/ui/WrappingRowLayout.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// A block that asks for `width` x `height` and fills its line's height; a growing one
// takes spare width.
QWidget *newRowBlock(QWidget &panel, int width, int height, bool grows)
{
    auto *block = new QWidget(&panel);
    block->setMinimumSize(width, height);
    block->setSizePolicy(grows ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Preferred);
    panel.layout()->addWidget(block);
    return block;
}

} // namespace

// Blocks of 100, 80 and 60 (growing) px with 10 px between them, laid out at widths
// around the 260 px that holds them in one line.
TEST(WrappingRowLayout, BlocksWrapOnlyWhenTheWidthCannotHoldThemAndAreNeverSqueezed)
{
    const struct {
        const char *what;
        int width;
        bool middleHidden;
        std::vector<QRect> expected; // the shown blocks, in order
        int height;
    } cases[] = {
        {"one line, just wide enough",
         260,
         false,
         {QRect(0, 0, 100, 30), QRect(110, 0, 80, 30), QRect(200, 0, 60, 30)},
         30},
        {"one line; the growing block takes the spare width",
         300,
         false,
         {QRect(0, 0, 100, 30), QRect(110, 0, 80, 30), QRect(200, 0, 100, 30)},
         30},
        {"a pixel short: the last block wraps and grows",
         259,
         false,
         {QRect(0, 0, 100, 30), QRect(110, 0, 80, 30), QRect(0, 40, 259, 25)},
         65},
        {"each block on a line of its own",
         140,
         false,
         {QRect(0, 0, 100, 20), QRect(0, 30, 80, 30), QRect(0, 70, 140, 25)},
         95},
        {"the second line holds two blocks",
         150,
         false,
         {QRect(0, 0, 100, 20), QRect(0, 30, 80, 30), QRect(90, 30, 60, 30)},
         60},
        {"narrower than a block: it keeps its width",
         50,
         false,
         {QRect(0, 0, 100, 20), QRect(0, 30, 80, 30), QRect(0, 70, 60, 25)},
         95},
        {"a hidden block takes no room", 170, true, {QRect(0, 0, 100, 25), QRect(110, 0, 60, 25)}, 25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget panel;
        auto *row = new plat::WrappingRowLayout(&panel);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        const std::vector<QWidget *> blocks = {newRowBlock(panel, 100, 20, false),
                                               newRowBlock(panel, 80, 30, false),
                                               newRowBlock(panel, 60, 25, true)};
        blocks[1]->setHidden(c.middleHidden);

        EXPECT_EQ(row->heightForWidth(c.width), c.height);
        row->setGeometry(QRect(0, 0, c.width, c.height));
        std::vector<QRect> placed;
        for (QWidget *block : blocks)
            if (!block->isHidden())
                placed.push_back(block->geometry());
        EXPECT_EQ(placed, c.expected);
    }
}

// The minimum width is the widest block's, the preferred size one line of them all;
// margins count in both.
TEST(WrappingRowLayout, MinimumIsTheWidestBlockAndTheHintOneLine)
{
    QWidget panel;
    auto *row = new plat::WrappingRowLayout(&panel);
    row->setContentsMargins(2, 3, 2, 3);
    row->setSpacing(10);
    newRowBlock(panel, 100, 20, false);
    newRowBlock(panel, 80, 30, false);
    EXPECT_EQ(row->sizeHint(), QSize(194, 36));
    EXPECT_EQ(row->minimumSize(), QSize(104, 66));
    EXPECT_TRUE(panel.hasHeightForWidth());
}
