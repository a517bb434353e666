/*
 * Prints a report by stepping through its records and placing sections at a cursor kept in the
 * output store. GeneratePages prepares the store and the first values, prints the heads, then
 * alternates PrintBody and NextRecord until the data, a limit or a stop ends the loop, and closes
 * with group ends and report end. PrintSection does the placing: it breaks pages, splits a section
 * at growing texts and details, and advances the cursor. Template elements hold the current
 * record's values, so new ones may be loaded only after what shows the old record is printed.
 */
#include "report/engine/generate/PageGenerator.h"

#include "platform/gfx/RecordingPlayer.h"
#include "platform/text/IntegerFormat.h"
#include "report/engine/generate/GenerationProgress.h"
#include "report/engine/generate/ReportResolver.h"
#include "report/engine/generate/TPosuvy.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/TemplateFonts.h"
#include "report/engine/rtf/RtfLayout.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/TSestavaTyp.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>

namespace
{

bool isGroupSection(const TOddilSestavy &s)
{
    return s.Code >= TOddilSestavy::kFirstGroup;
}

// A drawn paint box as the picture its output element shows.
QImage paintBoxImage(const plat::Recording &recording)
{
    // A box of zero width or height would give a null image that cannot be painted on, hence at
    // least one pixel each way.
    QImage image(std::max(recording.width(), 1), std::max(recording.height(), 1), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::playRecording(painter, QRectF(0, 0, image.width(), image.height()), recording);
    return image;
}

} // namespace

PageGenerator::PageGenerator(TSestavaTyp &report, bool full, GenerationProgress *progress)
    : m_report(report), m_full(full), m_progress(progress), m_out(Output(report)),
      m_measureRecording(std::max(GetPageWidth(), 1), std::max(GetPageHeight(), 1)),
      m_measureCanvas(m_measureRecording, 0, 100, plat::RecordingCanvas::EventProcessing::Never)
{
}

// A box its program drew nothing into is plain white. Every record's copy of such a
// box shares one picture, so that a large box costs its memory once and not once
// per record.
QImage PageGenerator::paintBoxPicture(const plat::Recording &recording)
{
    if (recording.operationCount() != 0)
        return paintBoxImage(recording);
    const QSize size(std::max(recording.width(), 1), std::max(recording.height(), 1));
    // One picture is kept, for the size last asked for; blank boxes of another size replace it.
    if (m_blankPaintBox.size() != size)
        m_blankPaintBox = paintBoxImage(recording);
    return m_blankPaintBox;
}

TOddilSestavy &PageGenerator::section(int code) const
{
    return *m_report.Sections.Get(code);
}

bool PageGenerator::cancelled() const
{
    return m_progress && m_progress->StopRequested();
}

// Data that cannot be stepped (a closed data set) have no records: the run prints
// its one empty body and ends.
int PageGenerator::stepData(int dir)
{
    try {
        return m_report.StepData(dir);
    } catch (const std::exception &) {
        return TSestavaTyp::kAtBeginning | TSestavaTyp::kAtEnd;
    }
}

// The resolver is process-wide and a detail run installs its own, so this is repeated before
// values are loaded and functions evaluated.
void PageGenerator::installResolver()
{
    InstallResolver(m_report);
}

// DoVypoctiFunkce is called last, when the functions already hold the results for this record.
void PageGenerator::evaluateFunctions()
{
    installResolver();
    m_report.Funkce.EvaluateAll();
    m_report.DoVypoctiFunkce();
}

// Hidden sections are visited too, so their counters stay in step with the rest.
template <typename F> void PageGenerator::forSystemValues(F &&apply)
{
    for (int i = 0; i < m_report.Sections.Count(); ++i)
        for (const auto &e : m_report.Sections.Get(i)->Elements)
            if (e->Kind == TSiReportElement::kSystemValue)
                apply(*e);
}

TSestError PageGenerator::GeneratePages()
{
    installResolver();
    m_firstRecord = true;
    m_recordCount = 0;

    int step = 0;
    // A single-record run does not step the data: step stays 0, the record at hand is printed and
    // the loop below ends after one body.
    if (m_report.TiskJedenZaznam)
        m_report.DoGetData();
    else
        step = stepData(TSestavaTyp::sdFirst);
    // A detail without records prints nothing at all, while a full run goes on to its heads and
    // one empty body.
    if (!m_full && step >= TSestavaTyp::kAtEnd)
        return seDone;

    if (m_full && m_progress)
        m_progress->ShowProgress(1);
    m_report.NewPageRequested = false;
    if (m_full)
        ResetOutput();

    m_report.Funkce.SetAllowNulls(m_report.AllowNullValues);
    // Functions still hold the results of an earlier run of the same report, so all of them are
    // reset before the first evaluation.
    m_report.Funkce.RequestReset(-1);
    installResolver();
    // This load also notes the value of each group, against which NextRecord compares the second
    // record.
    LoadValues(true, false, true);
    evaluateFunctions();

    // StartRun has to follow the load: the load has just advanced the record counters, and
    // StartRun sets them to 1 whatever an earlier run left in them.
    StartRun();
    PrintReportHead();
    // The break after a report head on its own page already prints the page head, so the other
    // branch alone prints it here.
    if (m_full && section(TOddilSestavy::kReportHead).Visible && m_report.ReportHeadOwnPage) {
        pageBreak();
    } else if (!m_report.IsDetail() && section(TOddilSestavy::kPageHead).Visible &&
               !m_report.PageHeadSkipFirst) {
        printAtCursor(section(TOddilSestavy::kPageHead));
    }
    if (!cancelled())
        PrintGroupHeads();

    for (;;) {
        // NextRecord tests the room for the later bodies; the first has no such step before it, so
        // it is tested here.
        if (!m_firstRecord)
            NextRecord();
        else if (!FitsWithBody(0))
            pageBreak();
        PrintBody();
        m_firstRecord = false;
        ++m_recordCount;
        // The limit is tested before stepping, so that the data stay on the last record printed:
        // with MaxRecords 3 the third body ends the loop.
        if (m_report.TiskJedenZaznam || (m_report.MaxRecords > 0 && m_recordCount >= m_report.MaxRecords))
            break;
        step = stepData(TSestavaTyp::sdNext);
        if (m_full && m_progress)
            m_progress->ShowProgress(m_recordCount + 1);
        if (m_stop || cancelled() || step != 0)
            break;
    }

    if (!cancelled())
        PrintGroupEnds();
    if (m_full && section(TOddilSestavy::kReportEnd).Visible && m_report.ReportEndOwnPage)
        pageBreak();
    installResolver();
    LoadValues(false, true, false);
    if (!cancelled())
        PrintReportEnd();
    m_pageCountFields.clear();

    const TSestError result = cancelled() ? seCancelled : seDone;
    if (m_progress)
        m_progress->Hide();
    // A detail leaves the range and the selected page to its master's run.
    if (m_full) {
        m_out.SetOutputRange(m_report.StartPage, m_report.EndPage, m_report.ExportLanguage,
                             m_report.PrintCopies);
        m_out.SelectPage(0);
    }
    return result;
}

// The cursor is a page, PageIndex plus PageOffset, and a height, CurrentY. Pages count from 0,
// columns from 1. A detail run skips this and continues from the cursor its master has set.
void PageGenerator::ResetOutput()
{
    m_out.Clear();
    m_out.PageIndex = 0;
    m_out.PageBottom = GetPrintHeight();
    m_out.CurrentY = 0;
    m_out.PageOffset = 0;
    m_out.ColumnX = 0;
    m_out.Column = 1;
}

void PageGenerator::StartRun()
{
    m_stop = false;
    m_pageCountFields.clear();
    // Taken once, so that the elements with source index 0 or 1 show the same moment on all pages.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    forSystemValues([&](TSiReportElement &e) {
        if (e.SourceIndex == 0 || e.SourceIndex == 1)
            e.DateTime = now;
        else
            e.Value.Number = 1;
    });
}

// The final load (with the report end) keeps the counters: the report end and the
// last page foot show the last record printed, not one past it.
void PageGenerator::LoadValues(bool withReportHead, bool withReportEnd, bool advanceCounters)
{
    // Noted at each load, so the comparison in NextRecord is with the record loaded last.
    for (int g = 0; g < m_report.Groups.Count(); ++g) {
        TPolSkup &group = *m_report.Groups.GetGroup(g);
        m_report.GetDisplayText(group.FieldIndex, group.LastValue);
    }
    const int groups = m_report.Groups.Count();
    for (int i = 0; i < m_report.Sections.Count(); ++i) {
        TOddilSestavy &s = *m_report.Sections.Get(i);
        const bool covered = (s.Code != TOddilSestavy::kReportHead || withReportHead) &&
                             (s.Code != TOddilSestavy::kReportEnd || withReportEnd);
        for (const auto &e : s.Elements) {
            // Counters count in every section, so that the report end, loaded only at
            // the end, shows the last record printed.
            if (!covered && e->Kind != TSiReportElement::kSystemValue)
                continue;
            switch (e->Kind) {
            case TSiReportElement::kFieldValue: {
                m_report.GetValue(e->SourceIndex, e->Value);
                const plat::FieldType type = m_report.GetDataType(e->SourceIndex);
                if (type == plat::FieldType::Graphic || type == plat::FieldType::Blob)
                    e->SetPicture(m_report.GetPicture(e->SourceIndex));
                break;
            }
            case TSiReportElement::kSystemValue: {
                const int code = e->SourceIndex;
                // From 5 on the codes come in pairs: 5 + 2g counts the records within group g and
                // 6 + 2g the groups themselves. Code 9 gives (9 - 5) / 2 = 2, so it counts only
                // when there are at least three groups.
                const bool recordInGroup = code >= 5 && (code - 5) % 2 == 0 && (code - 5) / 2 < groups;
                if (advanceCounters && (code == 2 || recordInGroup))
                    e->Value.Number += 1;
                break;
            }
            case TSiReportElement::kPicture:
                e->SetPictureFile(e->Text);
                break;
            default:
                break;
            }
        }
    }
}

// Carries the output over from the last printed record to the one the data now stand on. Group
// ends and the old foot come first, from values still in the elements; then the new record is
// loaded and evaluated; then the page head and the group heads show it.
void PageGenerator::NextRecord()
{
    const int groups = m_report.Groups.Count();
    // A change in an outer group ends the inner ones too: of three groups, a change in group 1
    // also closes group 2, even if its own value is the same. The value groups means that nothing
    // changed.
    int firstChanged = groups;
    for (int g = 0; g < groups; ++g) {
        TPolSkup &group = *m_report.Groups.GetGroup(g);
        QString current;
        m_report.GetDisplayText(group.FieldIndex, current);
        if (group.LastValue != current) {
            firstChanged = g;
            break;
        }
    }
    for (int g = 0; g < groups; ++g)
        m_report.Groups.GetGroup(g)->Changed = g >= firstChanged;

    bool newPage = false;
    int headsHeight = 0;
    if (firstChanged < groups) {
        // In a row begun but not filled, the cursor still stands at the top of the row, so a group
        // end would print over its bodies.
        closeColumnRow();
        // Inner groups end before outer ones. Group g has reset level g + 2, and the reset waits
        // for the evaluation of the new record, so the ends printed here keep their totals.
        for (int g = groups - 1; g >= firstChanged; --g) {
            TPolSkup &group = *m_report.Groups.GetGroup(g);
            if (group.EndSection->Visible)
                printAtCursor(*group.EndSection);
            m_report.Funkce.RequestReset(g + 2);
            newPage = newPage || group.GroupNewPage;
            // The heads still to come are added up so that they are not parted from the first
            // body: heads of 20 and 10 and a body of 40 need 70 free.
            headsHeight += group.HeadSection->VisibleHeight();
        }
    }

    // Group ends and the old page's foot show the last record; what follows the new one.
    if (newPage || m_report.BodyOwnPage || !FitsWithBody(headsHeight)) {
        // This is pageBreak taken apart, because the new record has to be loaded after the foot of
        // the old page and before the head of the new one.
        FinishPage(0);
        installResolver();
        LoadValues(false, false, true);
        // Requested before the evaluation, so the new record is the first in the totals of the new
        // page.
        m_report.Funkce.RequestReset(1);
        evaluateFunctions();
        if (!m_stop)
            BeginPage(false, 0);
    } else {
        installResolver();
        LoadValues(false, false, true);
        evaluateFunctions();
    }

    for (int g = firstChanged; g < groups; ++g) {
        const int recordInGroup = 5 + 2 * g, number = 6 + 2 * g, nextNumber = 8 + 2 * g;
        // The load has already added 1 to the record counter, so it is put back to 1. The next
        // inner group's number is set to 0 and the following turn raises it to 1: a change in
        // group 0 sets code 8 to 0, then group 1 makes it 1.
        forSystemValues([&](TSiReportElement &e) {
            if (e.SourceIndex == recordInGroup)
                e.Value.Number = 1;
            else if (e.SourceIndex == number)
                e.Value.Number += 1;
            else if (e.SourceIndex == nextNumber)
                e.Value.Number = 0;
        });
        TPolSkup &group = *m_report.Groups.GetGroup(g);
        group.Changed = false;
        if (group.HeadSection->Visible)
            printAtCursor(*group.HeadSection);
    }

    // PageIndex counts from 0 and EndPage from 1. Once the output is past the range, PrintSection
    // prints nothing more and the main loop ends.
    if (m_out.PageIndex + 1 > m_report.EndPage)
        m_stop = true;
}

// A detail prints on its master's pages, so the space to keep free at the top is that of the
// master's page head.
int PageGenerator::HeadHeight() const
{
    const TSestavaTyp *master = m_report.IsDetail() ? m_report.MasterSestava() : nullptr;
    const TSestavaTyp &owner = master ? *master : m_report;
    return owner.Sections.Get(TOddilSestavy::kPageHead)->VisibleHeight();
}

// Serves both to place the foot and to bound the space above it, so the two agree.
int PageGenerator::FootHeight() const
{
    const TSestavaTyp *master = m_report.IsDetail() ? m_report.MasterSestava() : nullptr;
    const TSestavaTyp &owner = master ? *master : m_report;
    return owner.Sections.Get(TOddilSestavy::kPageFoot)->VisibleHeight();
}

// The caller passes the height of what is to be printed ahead of the body, which must fit together
// with it.
bool PageGenerator::FitsWithBody(int needed) const
{
    return m_out.SpaceLeft(m_out.CurrentY, FootHeight()) >=
           needed + section(TOddilSestavy::kBody).VisibleHeight();
}

bool PageGenerator::SectionFits(const TOddilSestavy &s) const
{
    // Without a foot on the last page the report end may reach the printable bottom.
    const bool lastWithoutFoot = s.Code == TOddilSestavy::kReportEnd && m_report.PageFootSkipLast;
    return m_out.SpaceLeft(m_out.CurrentY, lastWithoutFoot ? 0 : FootHeight()) >= s.VisibleHeight();
}

void PageGenerator::FinishPage(int offset)
{
    TOddilSestavy &foot = section(TOddilSestavy::kPageFoot);
    // A detail prints no foot here; its master adds the feet and heads of the pages the detail
    // crossed, in closeOpenedPages.
    if (m_report.IsDetail() || !foot.Visible)
        return;
    // Local copies stand in for the cursor, so printing the foot does not move the place where the
    // interrupted section goes on.
    int y = m_out.PageBottom - FootHeight();
    int pageOffset = m_out.PageOffset + offset;
    PrintSection(foot, y, pageOffset);
}

// With keepCursor the caller has already moved on by an offset, so this only raises the page
// number and prints the head; without it the cursor goes to the next page, below the head.
void PageGenerator::BeginPage(bool keepCursor, int offset)
{
    if (!keepCursor) {
        m_out.PageIndex += 1;
        m_out.CurrentY = 0;
    }
    // An invisible page head must not leave the request standing for every later section.
    m_report.NewPageRequested = false;
    forSystemValues([](TSiReportElement &e) {
        if (e.SourceIndex == 3)
            e.Value.Number += 1;
    });
    if (m_report.IsDetail()) {
        // Leaves the space in which the master prints its own head afterwards.
        if (!keepCursor)
            m_out.CurrentY = HeadHeight();
        return;
    }
    TOddilSestavy &head = section(TOddilSestavy::kPageHead);
    if (!head.Visible)
        return;
    int y = 0;
    int pageOffset = m_out.PageOffset + offset;
    PrintSection(head, y, pageOffset);
    // PrintSection has advanced y past the head, to where the next section starts.
    if (!keepCursor)
        m_out.CurrentY = y;
}

void PageGenerator::pageBreak()
{
    if (m_stop || cancelled())
        return;
    FinishPage(0);
    // Tested again because printing the foot handles events, and a cancel request may have arrived
    // meanwhile.
    if (!m_stop && !cancelled())
        BeginPage(false, 0);
}

// PrintSection moves the store's cursor through its references. A full run then folds the pages
// crossed into PageIndex: page 3 with offset 2 becomes page 5 with offset 0. A detail leaves the
// two apart, and RunDetail adds them up.
void PageGenerator::printAtCursor(TOddilSestavy &s)
{
    PrintSection(s, m_out.CurrentY, m_out.PageOffset);
    if (m_full) {
        m_out.PageIndex += m_out.PageOffset;
        m_out.PageOffset = 0;
    }
}

void PageGenerator::PrintSection(TOddilSestavy &s, int &y, int &offset)
{
    // Handling events once per section lets a cancel request come in while the run is going on.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    if (m_stop)
        return;
    // The page now being headed already meets an earlier request; one made in DoTiskOddilu stands
    // until the next section that can break.
    if (s.Code == TOddilSestavy::kPageHead)
        m_report.NewPageRequested = false;
    bool print = true;
    m_report.DoTiskOddilu(s, print);
    if (!print)
        return;

    // Page heads and feet have fixed places and must not break pages. As FinishPage and BeginPage
    // print them through this same method, a break there would call itself again.
    const bool flowing =
        s.Code == TOddilSestavy::kBody || s.Code == TOddilSestavy::kReportEnd || isGroupSection(s);
    if (flowing && (m_report.NewPageRequested || !SectionFits(s))) {
        // Flowing sections come in with y bound to the store's CurrentY, so BeginPage moves y to
        // the new page too.
        FinishPage(0);
        if (!m_stop)
            BeginPage(false, 0);
    }
    for (const auto &e : s.Elements)
        if (e->Kind == TSiReportElement::kBarcode)
            e->SetBarcodeText(e->Text);
    // Taken after a possible break, so that the next column lines up with this one on the new
    // page.
    const int rowY = y;

    std::vector<TSiReportElement *> all;
    all.reserve(s.Elements.size());
    for (const auto &e : s.Elements)
        all.push_back(e.get());

    const bool isBody = s.Code == TOddilSestavy::kBody;
    const bool multiColumnBody = isBody && m_report.ColumnCount > 1;
    if (s.Code == TOddilSestavy::kPageHead || s.Code == TOddilSestavy::kPageFoot) {
        PrintElements(all, y, offset);
    } else {
        TPosuvy bands(s.Height);
        for (auto e = all.rbegin(); e != all.rend(); ++e) {
            // Texts in a multi-column body keep their height, because a row of columns is closed
            // by the fixed height of the body.
            const bool growing = (*e)->VarHeight() && !multiColumnBody;
            const bool detail = isBody && (*e)->Kind == TSiReportElement::kDetail;
            // Both ends of a band are inclusive: an element at 10 with height 5 takes rows 10 to
            // 14.
            if (growing || detail)
                bands.Add(*e, (*e)->Y, (*e)->Y + (*e)->Height - 1);
        }
        if (bands.Count() == 0)
            PrintElements(all, y, offset);
        else
            printSlices(s, bands, y, offset);
    }

    if (multiColumnBody && m_out.Column < m_report.ColumnCount) {
        // The next column starts on the same row, whatever a detail in this one printed.
        y = rowY;
        m_out.Column += 1;
        // n columns have n - 1 gaps, so one gap is added before dividing: width 1000, gap 20 and
        // two columns give a step of 510, that is 490 for the column and 20 for the gap.
        m_out.ColumnX += (GetPrintWidth() + m_report.ColumnGap) / m_report.ColumnCount;
        return;
    }
    // A single-column body keeps the column it prints in: a detail's body inside a
    // master's column stays in that column.
    if (multiColumnBody) {
        m_out.Column = 1;
        m_out.ColumnX = 0;
    }
    // After printSlices y is the top of the section moved down by its growth, so adding the
    // designed height lands below the stretched section.
    y += s.Height;
    // Text mode keeps the cursor on whole lines, rounding to the nearest: with a line height of
    // 12, 40 becomes 36 and 43 becomes 48.
    if (m_report.IsTextMode() && m_report.LineHeight > 0)
        y = int(std::nearbyint(std::nearbyint(y / m_report.LineHeight) * m_report.LineHeight));
}

// The k bands of growing elements divide the section into k + 1 slices of plain ones. A slice is
// printed, then the band below it, whose growth is carried into y. Throughout, y is not the next
// free row but the top the section would need for the remaining elements to keep their designed
// positions.
void PageGenerator::printSlices(TOddilSestavy &s, TPosuvy &bands, int &y, int &offset)
{
    const int k = bands.Count();
    for (int slice = 0; slice <= k; ++slice) {
        std::vector<TSiReportElement *> plain;
        for (const auto &e : s.Elements)
            if (bands.BelongsTo(*e, slice))
                plain.push_back(e.get());
        // A slice already at the top of a page prints there, however tall it is.
        const bool atPageTop = y + bands.SliceStart(slice) <= HeadHeight();
        if (!atPageTop &&
            m_out.SpaceLeft(y, FootHeight()) < bands.SliceHeight(slice) + bands.SliceStart(slice)) {
            closeOpenedPages(bands, offset, offset + 1);
            offset += 1;
            // The start of the slice is taken off so that adding the elements' own positions puts
            // the slice right below the page head; y may become negative here.
            y = HeadHeight() - bands.SliceStart(slice);
        }
        PrintElements(plain, y, offset);
        if (slice == k)
            break;

        // The members of a band stand side by side, so each starts from the same page and the same
        // y, whatever the one before it did.
        int lastOffset = offset;
        int nextY = y;
        for (const TSiReportElement *member : bands.Band(slice).Elements) {
            int memberOffset = offset;
            TSiReportElement &element = const_cast<TSiReportElement &>(*member);
            const int bottom = element.Kind == TSiReportElement::kDetail
                                   ? RunDetail(element, y + element.Y, memberOffset)
                                   : PrintStretchedText(element, y + element.Y, memberOffset);
            closeOpenedPages(bands, offset, memberOffset);
            // The rest of the section continues below the lowest end of the members
            // that reached the farthest page.
            const int shifted = bottom - element.Y - element.Height;
            if (memberOffset > lastOffset) {
                lastOffset = memberOffset;
                nextY = shifted;
            } else if (memberOffset == lastOffset) {
                nextY = std::max(nextY, shifted);
            }
        }
        offset = lastOffset;
        // With the section at 100, a text at 10 of height 20 that ends at 150 gives 150 - 10 - 20
        // = 120. An element designed at 40 then prints at 160, still 10 below the text.
        y = nextY;
    }
}

// Every page between the two offsets gets its foot and the next one its head, once.
void PageGenerator::closeOpenedPages(TPosuvy &bands, int from, int to)
{
    for (int page = from; page < to; ++page) {
        if (bands.IsPageDone(page))
            continue;
        bands.MarkPageDone(page);
        // FinishPage and BeginPage add the store's PageOffset themselves, so it is taken off here:
        // with PageOffset 1, page 1 passes 0 for its foot and 1 for the next head.
        FinishPage(page - m_out.PageOffset);
        BeginPage(true, page + 1 - m_out.PageOffset);
    }
}

void PageGenerator::PrintElements(const std::vector<TSiReportElement *> &list, int y, int offset)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        TSiReportElement &e = **it;
        // The output element gets its own text and picture now, since the template element will
        // take the values of the next record.
        auto out = std::make_unique<TVystPrvek>(&e, m_out.ColumnX + e.X, y + e.Y, e.Width, e.Height);
        QString text;
        e.GetDisplayText(text);
        out->SetText(text);
        if (e.Kind == TSiReportElement::kFieldValue)
            layoutField(e, *out);
        switch (e.Kind) {
        case TSiReportElement::kSystemValue:
            if (e.SourceIndex == 4)
                m_pageCountFields.emplace_back(out.get(), &e);
            break;
        case TSiReportElement::kPicture:
            if (e.Picture)
                out->SetPicture(*e.Picture);
            else
                out->SetPictureFile(e.PictureFile);
            break;
        case TSiReportElement::kPaintBox:
            e.DrawPaintBox();
            if (e.PaintBoxPicture)
                out->SetPicture(paintBoxPicture(*e.PaintBoxPicture));
            break;
        default:
            break;
        }
        // An element refused by DoTiskPrvku is destroyed at the end of this turn, so its pointer
        // must leave the noted fields, or PrintReportEnd would write to a dead object.
        bool print = true;
        m_report.DoTiskPrvku(e, print);
        if (print)
            m_out.AddElement(std::move(out), m_out.PageIndex + offset);
        else
            m_pageCountFields.erase(std::remove_if(m_pageCountFields.begin(), m_pageCountFields.end(),
                                                   [&](const auto &f) { return f.first == out.get(); }),
                                    m_pageCountFields.end());
    }
}

void PageGenerator::layoutField(TSiReportElement &e, TVystPrvek &out)
{
    const TRect box{0, 0, e.Width, e.Height};
    TRadky lines;
    if (e.IsMultiline()) {
        LayoutText(m_measureCanvas, box, out.GetText(), lines, e.Font,
                   {.Wrap = true,
                    .LineHeight = RomanLineHeight(e.Font.name, m_report.LineHeight),
                    .CharWidth = RomanCharWidth(e.Font.name, float(e.Pitch)),
                    .Alignment = e.TextAlignment(),
                    .IsRtf = e.Rtf()});
        out.SetLines(lines);
        // A text that cannot grow is cut to the lines its height holds, but the first line stays
        // even when it is too tall. A growing one keeps all its lines.
        if (!(e.VarHeight() && m_report.ColumnCount <= 1)) {
            int used = 0, last = 0;
            lines.FitLines(0, e.Height, used, last);
            out.LastLine = std::max(last, 0);
        }
        return;
    }
    if (e.IsPicture()) {
        if (!e.PictureFile.isEmpty())
            out.SetPictureFile(e.PictureFile);
        else if (e.Picture)
            out.SetPicture(*e.Picture);
        return;
    }
    // The replacement is made in a copy, because the character width below is looked up by the
    // element's original font name.
    plat::Font font = e.Font;
    ReplaceRomanFont(font);
    const double charWidth = e.Pitch < 1 ? RomanCharWidth(e.Font.name, 0) : e.Pitch;
    LayoutTextFit(m_measureCanvas, box, out.GetText(), lines, font,
                  {.Wrap = false,
                   .LineHeight = m_report.LineHeight,
                   .CharWidth = charWidth,
                   .Alignment = e.TextAlignment(),
                   .IsRtf = e.Rtf()});
    out.SetLines(lines);
}

// Returns the row below the text, on the page to which offset has been advanced. The text either
// stays in its box, grows within the page, or is cut into pieces on following pages; for a box of
// 30, a text of 50 with 200 free returns top + 50.
int PageGenerator::PrintStretchedText(TSiReportElement &e, int top, int &offset)
{
    auto out = std::make_unique<TVystPrvek>(&e, m_out.ColumnX + e.X, top, e.Width, e.Height);
    QString text;
    e.GetDisplayText(text);
    out->SetText(text);
    plat::Font font = e.Font;
    ReplaceRomanFont(font);
    auto laidOut = std::make_shared<TRadky>();
    LayoutText(m_measureCanvas, TRect{0, 0, e.Width, e.Height}, text, *laidOut, font,
               {.Wrap = true,
                .LineHeight = RomanLineHeight(e.Font.name, 0),
                .CharWidth = RomanCharWidth(e.Font.name, float(e.Pitch)),
                .Alignment = e.TextAlignment(),
                .IsRtf = e.Rtf()});
    // Every piece of the text on a later page shows a range of the same lines.
    const std::shared_ptr<const TRadky> shared = std::move(laidOut);
    const TRadky &lines = *shared;
    out->ShareLines(shared);
    const int needed = lines.TotalHeight();
    const int space = m_out.SpaceLeft(top, FootHeight());
    // A text shorter than its box still takes the whole box, so nothing below it moves up.
    if (needed <= e.Height) {
        m_out.AddElement(std::move(out), m_out.PageIndex + offset);
        return top + e.Height;
    }
    if (needed <= space) {
        out->Height = needed;
        m_out.AddElement(std::move(out), m_out.PageIndex + offset);
        return top + needed;
    }

    int used = 0, last = -1;
    // A start inside the foot's area gives negative space, which is taken as none.
    lines.FitLines(0, std::max(space, 0), used, last);
    out->Height = used;
    out->LastLine = last;
    m_out.AddElement(std::move(out), m_out.PageIndex + offset);
    int bottom = top + used;
    // Later pieces have the whole page between head and foot: 1000 less a head of 100 and a foot
    // of 80 leaves 820.
    const int pageSpace = m_out.PageBottom - HeadHeight() - FootHeight();
    // Line ranges follow on without gaps: if 10 of 30 lines fit here and 12 on a full page, the
    // pieces hold 0 to 9, 10 to 21 and 22 to 29, and offset rises by 2.
    while (last < lines.Count() - 1) {
        const int first = last + 1;
        lines.FitLines(first, std::max(pageSpace, 0), used, last);
        // A line taller than a whole page still takes a page of its own.
        if (last < first) {
            // Taking at least one line also makes the loop advance; with last behind first it
            // would never end.
            last = first;
            used = int(std::ceil(lines.SumHeights(first, first) / 72.0));
        }
        // The feet and heads of these pages are not printed here; printSlices adds them through
        // closeOpenedPages once the text is placed.
        offset += 1;
        auto piece = std::make_unique<TVystPrvek>(&e, e.X, HeadHeight(), e.Width, used);
        piece->SetText(text);
        piece->ShareLines(shared);
        piece->FirstLine = first;
        piece->LastLine = last;
        m_out.AddElement(std::move(piece), m_out.PageIndex + offset);
        bottom = HeadHeight() + used;
    }
    return bottom;
}

// Lends the detail this report's store, sets the cursor to the element's place and runs a second
// generator there. Where that run ends is read back as the returned row and offset; the cursor is
// then restored, because the master advances by these results and not by the detail's cursor.
int PageGenerator::RunDetail(const TSiReportElement &e, int top, int &offset)
{
    TSestavaTyp *detail = m_report.Detaily().GetDetail(e.SourceIndex);
    // A source index that names no detail leaves a blank of the designed height.
    if (!detail || e.SourceIndex < 0)
        return top + e.Height;
    const int pageIndex = m_out.PageIndex, pageOffset = m_out.PageOffset, currentY = m_out.CurrentY;
    const int column = m_out.Column, columnX = m_out.ColumnX;
    std::shared_ptr<TSestVystup> ownStore = detail->OutputStore;
    detail->OutputStore = m_report.OutputStore;
    m_out.CurrentY = top;
    m_out.PageOffset = offset;
    m_out.Column = 1;
    // A detail run reports no cancellation of its own: its box stays hidden.
    PageGenerator(*detail, false, nullptr).GeneratePages();
    const int bottom = m_out.CurrentY;
    // The detail moves PageIndex with its own page breaks and PageOffset with split sections, so
    // both count: started on page 4, PageIndex 5 and PageOffset 1 give an offset of 2.
    offset = m_out.PageIndex + m_out.PageOffset - pageIndex;
    detail->OutputStore = std::move(ownStore);
    m_out.PageIndex = pageIndex;
    m_out.PageOffset = pageOffset;
    m_out.CurrentY = currentY;
    m_out.Column = column;
    m_out.ColumnX = columnX;
    // The detail's run has installed its own resolver; without this, later expressions of the
    // master would read the detail's data.
    installResolver();
    return bottom;
}

void PageGenerator::PrintReportHead()
{
    TOddilSestavy &head = section(TOddilSestavy::kReportHead);
    if (!head.Visible)
        return;
    for (const auto &e : head.Elements)
        if (e->Kind == TSiReportElement::kPicture)
            e->SetPictureFile(e->Text);
    printAtCursor(head);
}

// The first record opens all groups, outer ones first; later heads come from NextRecord, for
// changed groups alone.
void PageGenerator::PrintGroupHeads()
{
    for (int g = 0; g < m_report.Groups.Count(); ++g) {
        TOddilSestavy &head = *m_report.Groups.GetGroup(g)->HeadSection;
        if (head.Visible)
            printAtCursor(head);
    }
}

void PageGenerator::PrintBody()
{
    TOddilSestavy &body = section(TOddilSestavy::kBody);
    if (body.Visible)
        printAtCursor(body);
}

// A filled row needs nothing, as PrintSection has already gone back to column 1 and moved the
// cursor down. An unfilled one still has the cursor at its top, so the body height is added here.
void PageGenerator::closeColumnRow()
{
    if (m_report.ColumnCount > 1 && m_out.Column > 1) {
        m_out.Column = 1;
        m_out.ColumnX = 0;
        m_out.CurrentY += section(TOddilSestavy::kBody).Height;
    }
}

// The open column row is closed first, as in NextRecord, and then the groups end from the
// innermost outwards.
void PageGenerator::PrintGroupEnds()
{
    closeColumnRow();
    for (int g = m_report.Groups.Count() - 1; g >= 0; --g) {
        TOddilSestavy &end = *m_report.Groups.GetGroup(g)->EndSection;
        if (end.Visible)
            printAtCursor(end);
    }
}

void PageGenerator::PrintReportEnd()
{
    TOddilSestavy &end = section(TOddilSestavy::kReportEnd);
    TOddilSestavy &foot = section(TOddilSestavy::kPageFoot);
    if (end.Visible) {
        if (m_full && m_report.ReportEndAtBottom) {
            // With the page bottom at 1000, an end of 200 and a foot of 80, the end starts at 720.
            // If the cursor is already lower, the end goes to the same place on the next page.
            const int target =
                m_out.PageBottom - end.Height - (m_report.PageFootSkipLast ? 0 : foot.VisibleHeight());
            if (target < m_out.CurrentY)
                pageBreak();
            // When a stop has held back the break, the cursor stays where it is instead of moving
            // up over printed sections.
            m_out.CurrentY = std::max(target, m_out.CurrentY);
        }
        printAtCursor(end);
    }
    // The last foot and the page counts belong to the full run, which alone knows the final number
    // of pages.
    if (!m_full)
        return;
    if (!m_report.PageFootSkipLast)
        FinishPage(0);
    // After a stop at the last page to keep, the pages past it are dropped.
    int pageCount = m_out.PageIndex + 1;
    if (m_stop)
        pageCount = std::min(pageCount, m_report.EndPage);
    // An element without a text shows the bare number, otherwise its text is the number format; if
    // the formatting gives no result, question marks are printed.
    for (const auto &[out, element] : m_pageCountFields)
        out->SetText(element->Text.isEmpty()
                         ? QString::number(pageCount)
                         : plat::formatInteger(element->Text, pageCount).value_or(QStringLiteral("????")));
}
