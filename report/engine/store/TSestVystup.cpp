/*
 * Holds pages as lists of elements and redraws a page into one shared recording when it is needed.
 * RenderPage fills that recording and DrawPage plays whatever it holds, so a page must be rendered
 * or selected before it is drawn. Saving a metafile renders too, and so replaces the page that
 * DrawPage would show. The recording takes its size from the sheet, so a new sheet size shows only
 * after the next rendering.
 */
#include "report/engine/store/TSestVystup.h"

#include "platform/gfx/EmfWriter.h"
#include "platform/gfx/RecordingPlayer.h"
#include "platform/gfx/WmfWriter.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/TMirelCanvas.h"
#include "report/engine/store/DrawElement.h"

#include <QIODevice>
#include <algorithm>
#include <exception>

TSestVystup::TSestVystup()
{
    SetPageSize(GetPrintWidth(), GetPrintHeight());
}

TSestVystup::~TSestVystup() = default;

void TSestVystup::AddElement(std::unique_ptr<TVystPrvek> element, int pageIndex)
{
    while (PageCount() <= pageIndex)
        m_pages.push_back(std::make_unique<TStranaPrvku>());
    m_pages[std::size_t(pageIndex)]->Insert(std::move(element));
}

void TSestVystup::SelectPage(int index)
{
    // An index out of range is still stored, while the recording keeps the page rendered before.
    m_currentPage = index;
    RenderPage(index);
}

void TSestVystup::RenderPage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    m_pageMetafile.clear();
    // A sheet 800 wide gives 4800 units; the elements are scaled by the same factor.
    m_pageMetafile.setSize(m_sheetWidth * kRenderScale, m_sheetHeight * kRenderScale);
    // Rendering may happen while a window paints: no events run in between. The canvas
    // keeps its fonts at 100 pixels per inch.
    TMirelCanvas canvas(m_pageMetafile, 0, 100, plat::RecordingCanvas::EventProcessing::Never);
    const TStranaPrvku &page = *m_pages[std::size_t(index)];
    for (int i = 0; i < page.Count(); ++i)
        DrawElement(*page.GetElement(i), canvas, 0, 0, kRenderScale, kRenderScale, kRenderScale, 0, 0);
}

void TSestVystup::DrawPage(QPainter &painter, const TRect &rect) const
{
    plat::playRecording(painter, QRectF(rect.Left, rect.Top, rect.Width() + 1, rect.Height() + 1),
                        m_pageMetafile);
}

bool TSestVystup::SavePageMetafile(QIODevice &stream, int index, bool enhanced)
{
    if (index < 0 || index >= PageCount())
        return false;
    QByteArray bytes;
    try {
        RenderPage(index);
        // 100 times 6 gives 600 units per inch, matching the recording's scale.
        const int unitsPerInch = 100 * kRenderScale;
        bytes = enhanced ? plat::writeEmf(m_pageMetafile, unitsPerInch)
                         : plat::writePlaceableWmf(m_pageMetafile, unitsPerInch);
    } catch (const std::exception &) {
        return false; // nothing written: a page that cannot be drawn is no file
    }
    return stream.write(bytes) == bytes.size();
}

void TSestVystup::SetOutputRange(int startPage, int endPage, TSestLanguage language, int copies)
{
    m_exportLanguage = language;
    m_startPage = startPage;
    m_endPage = std::min(endPage, PageCount());
    // With five pages and the range 2 to 3, pages 4 and 5 go. A negative end counts as 0 here, or
    // the loop would pop from an empty vector.
    while (PageCount() > std::max(m_endPage, 0))
        m_pages.pop_back();
    // From 1-based to 0-based, without rendering: the recording still holds the earlier page.
    m_currentPage = startPage - 1;
    m_copies = copies;
}

void TSestVystup::SetBackground(const QImage *picture, const TRect &rect, bool print)
{
    m_backgroundPicture = picture;
    m_backgroundRect = rect;
    // Stays false without a picture, whatever `print` says.
    m_printBackground = print && picture;
}

void TSestVystup::SetPageSize(int width, int height)
{
    m_sheetWidth = width;
    m_sheetHeight = height;
}

void TSestVystup::DeletePage(int index)
{
    SetPageSize(GetPrintWidth(), GetPrintHeight());
    if (index >= 0 && index < PageCount())
        m_pages.erase(m_pages.begin() + index);
}

void TSestVystup::Clear()
{
    SetPageSize(GetPrintWidth(), GetPrintHeight());
    while (!m_pages.empty())
        m_pages.pop_back();
}
