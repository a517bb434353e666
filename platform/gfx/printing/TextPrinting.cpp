#include "platform/gfx/printing/TextPrinting.h"

#include <QSaveFile>
#include <cups/cups.h>
#include <memory>

namespace plat
{

namespace
{

struct HttpClose {
    void operator()(http_t *http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// The end of every page of a job: the printer feeds the sheet out.
constexpr char kPageEnd = '\f';

// A connection of the job's own, so that cancelling can go over the default one
// while the document is still open on this one.
Connection connectToServer()
{
    return Connection(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr));
}

// One copy as one job.
PrintStatus sendCopy(const QByteArray &queue, const QByteArray &title, int pageCount,
                     const TextPageSource &pageSource)
{
    Connection http = connectToServer();
    if (!http)
        return PrintStatus::ServerUnavailable;
    const int job = cupsCreateJob(http.get(), queue.constData(), title.constData(), 0, nullptr);
    if (job <= 0)
        return WhyNotTaken(QString::fromUtf8(queue));
    bool sent = cupsStartDocument(http.get(), queue.constData(), job, title.constData(), CUPS_FORMAT_RAW,
                                  1) == HTTP_STATUS_CONTINUE;
    QByteArray page;
    for (int index = 0; sent && index < pageCount; ++index) {
        page.clear();
        if (!pageSource(index, page)) {
            // The document never ends, so nothing of it reaches the printer.
            http.reset();
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
            return PrintStatus::Cancelled;
        }
        page += kPageEnd;
        sent =
            cupsWriteRequestData(http.get(), page.constData(), size_t(page.size())) == HTTP_STATUS_CONTINUE;
    }
    if (!sent) {
        const PrintStatus refusal = WhyNotTaken(QString::fromUtf8(queue));
        http.reset();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return refusal;
    }
    if (cupsFinishDocument(http.get(), queue.constData()) != IPP_STATUS_OK)
        return WhyNotTaken(QString::fromUtf8(queue));
    return PrintStatus::Sent;
}

} // namespace

PrintStatus PrintText(const QString &queue, const QString &title, int pageCount, int copies,
                      const TextPageSource &pageSource)
{
    if (pageCount <= 0)
        return PrintStatus::Sent;
    const QByteArray queueName = queue.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    for (int copy = 0; copy < copies; ++copy)
        if (const PrintStatus status = sendCopy(queueName, jobTitle, pageCount, pageSource);
            status != PrintStatus::Sent)
            return status;
    return PrintStatus::Sent;
}

bool SaveTextJob(const QString &fileName, int pageCount, int copies, const TextPageSource &pageSource)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray page;
    for (int copy = 0; copy < copies; ++copy)
        for (int index = 0; index < pageCount; ++index) {
            page.clear();
            if (!pageSource(index, page))
                return false;
            page += kPageEnd;
            if (file.write(page) != page.size())
                return false;
        }
    return file.commit();
}

} // namespace plat
