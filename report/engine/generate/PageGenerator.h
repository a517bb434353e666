#pragma once
// One generation run over one report: the run state (stop flag, first record,
// bodies printed, the page-count elements to fill in, the measuring canvas) and
// the steps that place the sections. The cursor lives in the page store, so a
// detail run writing into its master's store continues where the master stands.

#include "platform/gfx/Recording.h"
#include "report/engine/page/TMirelCanvas.h"
#include "report/engine/template/TSestError.h"

#include <QImage>
#include <utility>
#include <vector>

class GenerationProgress;
class TOddilSestavy;
class TPosuvy;
class TSestavaTyp;
class TSestVystup;
class TSiReportElement;
class TVystPrvek;

class PageGenerator
{
public:
    PageGenerator(TSestavaTyp &report, bool full, GenerationProgress *progress);
    PageGenerator(const PageGenerator &) = delete;
    PageGenerator &operator=(const PageGenerator &) = delete;

    TSestError GeneratePages();

private:
    TOddilSestavy &section(int code) const;
    bool cancelled() const;
    int stepData(int dir);
    void installResolver();
    void evaluateFunctions();

    void ResetOutput();
    void StartRun();
    void LoadValues(bool withReportHead, bool withReportEnd, bool advanceCounters);
    void NextRecord();
    int HeadHeight() const;
    int FootHeight() const;
    bool FitsWithBody(int needed) const;
    bool SectionFits(const TOddilSestavy &s) const;
    void FinishPage(int offset);
    void BeginPage(bool keepCursor, int offset);
    void pageBreak();
    void closeOpenedPages(TPosuvy &bands, int from, int to);

    void PrintSection(TOddilSestavy &s, int &y, int &offset);
    // Prints a main section at the cursor; a full run then takes the pages the
    // section opened into the page index.
    void printAtCursor(TOddilSestavy &s);
    void printSlices(TOddilSestavy &s, TPosuvy &bands, int &y, int &offset);
    void PrintElements(const std::vector<TSiReportElement *> &list, int y, int offset);
    void layoutField(TSiReportElement &e, TVystPrvek &out);
    // Both return the bottom of what the member printed, on page PageIndex + offset.
    int PrintStretchedText(TSiReportElement &e, int top, int &offset);
    int RunDetail(const TSiReportElement &e, int top, int &offset);

    void PrintReportHead();
    void PrintGroupHeads();
    void PrintBody();
    void closeColumnRow();
    void PrintGroupEnds();
    void PrintReportEnd();

    // Every system value of `code` in every section.
    template <typename F> void forSystemValues(F &&apply);
    // The picture an output element shows for a drawn paint box.
    QImage paintBoxPicture(const plat::Recording &recording);

    TSestavaTyp &m_report;
    const bool m_full;
    GenerationProgress *m_progress;
    TSestVystup &m_out;
    plat::Recording m_measureRecording;
    TMirelCanvas m_measureCanvas;
    bool m_stop = false;
    bool m_firstRecord = true;
    int m_recordCount = 0;
    std::vector<std::pair<TVystPrvek *, const TSiReportElement *>> m_pageCountFields;
    // The last blank paint box picture, shared by every blank box of its size.
    QImage m_blankPaintBox;
};
