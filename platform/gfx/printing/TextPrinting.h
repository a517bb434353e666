#pragma once
// Text-only printing: pages of bytes sent unchanged to a print queue as raw jobs,
// for printers that print characters with their own fonts. Nothing but the
// page's bytes and a form feed after each page is sent: no control sequences, so
// the printer prints at the pitch and line spacing it is set to, from its own
// printable origin.

#include "platform/gfx/printing/PrintStatus.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace plat
{

// Fills `page` with the bytes of page `index` (from 0) of the copy being sent;
// false when the user cancelled.
using TextPageSource = std::function<bool(int index, QByteArray &page)>;

// Sends `pageCount` pages `copies` times to `queue`, each copy one raw job titled
// `title`, each page followed by a form feed. A source that answers false cancels
// the job being sent, which then prints nothing, and no further copy is sent.
// Sent, Cancelled, or why the print server did not take the job or its data.
PrintStatus PrintText(const QString &queue, const QString &title, int pageCount, int copies,
                      const TextPageSource &pageSource);

// Writes into `fileName` the bytes that PrintText would send: the copies one after
// the other. The file appears only when it was written whole. False when cancelled
// or when the file cannot be written.
bool SaveTextJob(const QString &fileName, int pageCount, int copies, const TextPageSource &pageSource);

} // namespace plat
