// The peer of the generation benchmark: the same 10,000 rows as lines of a
// QTextDocument, laid out into pages of the same printable size and written as
// plain text. It times its own work, start-up excluded, best of 3, and prints
// "seconds <best>" on its standard output.
//
//   bench_text_pages_peer <output file>

#include "GenerationRows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("Arial"), 9));
        // 1/100 inch as pixels, as the report's measuring canvas has them.
        document.setPageSize(QSizeF(benchrows::kPrintWidth, benchrows::kPrintHeight));
        QTextCursor cursor(&document);
        for (int record = 0; record < benchrows::kRecords; ++record) {
            if (record > 0)
                cursor.insertBlock();
            QStringList fields;
            for (int f = 0; f < benchrows::kFields; ++f)
                fields << benchrows::fieldText(record, f);
            cursor.insertText(fields.join(u'\t'));
        }
        const int pages = document.pageCount();
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::WriteOnly) || file.write(document.toPlainText().toUtf8()) < 0 || pages < 1)
            return 1;
        file.close();
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (run == 0 || seconds < best)
            best = seconds;
    }
    std::printf("seconds %.6f\n", best);
    return 0;
}
