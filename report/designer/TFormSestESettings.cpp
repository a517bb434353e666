// The designer window's report settings: filling and applying the settings dialog,
// the groups it inserts and removes, and opening it on a band's tab.

#include "report/designer/TFormSestE.h"
#include "report/designer/TOddil.h"
#include "report/designer/TPapir.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/TDesignModel.h"
#include "report/designer/model/ToolCodes.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/widgets/LengthValidator.h"
#include "report/engine/template/TSestavaTyp.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>

namespace
{
// The undo step of the report settings.
constexpr int kDefaultRasterStepOfDialog = 8;
// The system values the sample records count: the row number, and the row in
// group g at 5 + 2g.
constexpr int kRowNumberValue = 2;
constexpr int kRowInGroupValue = 5;

// A raster step typed into the dialog: a whole number above 0, else 8.
int parseRasterStep(const QString &text)
{
    return ParseLength(text, 1, kDefaultRasterStepOfDialog);
}

// One fixed band's visibility box and height field. The dialog owns both; the struct merely points
// at them.
struct FixedBandControls {
    QCheckBox *box;
    QLineEdit *height;
};

// The place in this array is the band index: filling and applying use the same i for design.Bands,
// and applying uses it for m_fixedBands too. Reordering the rows would give one band's height to
// another.
std::array<FixedBandControls, TDesignModel::kFixedBands> fixedBandControls(const TSestDlg &d)
{
    return {{{d.CBOddZ, d.EditHZ},
             {d.CBOddH, d.EditHH},
             {d.CBOddT, d.EditHT},
             {d.CBOddK, d.EditHK},
             {d.CBOddP, d.EditHP}}};
}

// The flag is a reference into the report, so one table serves both ways: fillReportSettings reads
// through it and applyReportSettings writes through it.
struct SectionFlag {
    QCheckBox *box;
    bool &flag;
};

// The entries refer to fields of r and must not outlive it. A further yes-or-no setting needs just
// a row here and a larger array size to be both filled and applied.
std::array<SectionFlag, 6> sectionFlags(const TSestDlg &d, TSestavaTyp &r)
{
    return {{{d.CbNtNs, r.BodyOwnPage},
             {d.CbNsZac, r.ReportHeadOwnPage},
             {d.CbNsKon, r.ReportEndOwnPage},
             {d.CbNePrvniHlava, r.PageHeadSkipFirst},
             {d.CbNePosledniPata, r.PageFootSkipLast},
             {d.CbKonecKPate, r.ReportEndAtBottom}}};
}
} // namespace

// A group is kept twice, as a TPolSkupE in m_skupiny and as a TDesignGroup in the model, paired by
// position. The model's copy comes first because the shown group takes its number from it before
// the bands are made.
void TFormSestE::AddGroup(std::unique_ptr<TPolSkupE> group)
{
    auto held = std::make_unique<TDesignGroup>();
    held->FieldIndex = group->FieldIndex;
    held->FieldName = group->FieldName;
    held->NewPage = group->GroupNewPage;
    held->HeaderVisible = group->HeaderVisible;
    held->HeaderHeight = group->HeaderHeight;
    held->FooterVisible = group->FooterVisible;
    held->FooterHeight = group->FooterHeight;
    const TDesignGroup &bound = m_design->AddGroup(std::move(held));
    group->GroupNo = bound.Index;
    // The field is read back as well, so that both copies agree on whatever the model now holds.
    group->FieldIndex = bound.FieldIndex;
    group->FieldName = bound.FieldName;
    // The bands are made for the stored group, since the local pointer is empty after the move.
    // applyGroupBands then gives them their height and visibility.
    m_papir->AddGroupBands(*m_skupiny.Add(std::move(group)));
    applyGroupBands();
    UpdateBands();
    refreshTools();
    refreshElementTree();
}

// Takes the last group out of m_skupiny and out of the model in one go, so that positions in the
// two lists go on matching and the earlier groups keep their numbers.
void TFormSestE::RemoveGroup()
{
    TPolSkupE *last = m_skupiny.GetGroup(m_skupiny.Count() - 1);
    if (!last)
        return;
    // The selection may lie in the bands that go.
    ClearSelection();
    m_aktPrvek = nullptr;
    ShowElementPanels();
    // The nodes name bands by index and elements by place, which stop being true once the bands
    // go. refreshElementTree builds the tree again at the end if its panel is shown.
    TreeViewElements->clear();
    // The bands must go before TakeLast, because last points to a group that m_skupiny lets go of
    // there.
    m_papir->RemoveGroupBands(*last);
    m_skupiny.TakeLast();
    m_design->RemoveGroup(int(m_design->Skupiny.size()) - 1);
    UpdateBands();
    refreshTools();
    refreshElementTree();
}

// Carries the groups as the dialog left them into the model and into the band widgets. m_skupiny
// is the source and is not changed itself. The loop stops at the shorter list, so a group without
// a partner is passed over.
void TFormSestE::applyGroupBands()
{
    for (int g = 0; g < m_skupiny.Count() && g < int(m_design->Skupiny.size()); ++g) {
        const TPolSkupE &shown = *m_skupiny.GetGroup(g);
        TDesignGroup &held = *m_design->Skupiny[size_t(g)];
        held.FieldIndex = shown.FieldIndex;
        held.FieldName = shown.FieldName;
        held.NewPage = shown.GroupNewPage;
        // Visibility and height are held twice in the model, in the group and in its band, and
        // both must be set together.
        held.HeaderVisible = held.Header.Visible = shown.HeaderVisible;
        held.HeaderHeight = held.Header.Height = shown.HeaderHeight;
        held.FooterVisible = held.Footer.Visible = shown.FooterVisible;
        held.FooterHeight = held.Footer.Height = shown.FooterHeight;
        if (shown.HeaderBand) {
            // Setting BandHeight does not resize the widget or move its neighbours. The callers
            // run UpdateBands afterwards.
            shown.HeaderBand->BandHeight = shown.HeaderHeight;
            shown.HeaderBand->setVisible(shown.HeaderVisible);
        }
        if (shown.FooterBand) {
            shown.FooterBand->BandHeight = shown.FooterHeight;
            shown.FooterBand->setVisible(shown.FooterVisible);
        }
    }
}

// Opens the settings dialog for a double-clicked band: a group band leads to the groups tab with
// its group selected, any other band to the fixed bands' tab.
void TFormSestE::EditBandSettings(int band)
{
    // Group bands follow the fixed ones in pairs. With kFixedBands at 5, bands 5 and 6 give group
    // 0, and bands 7 and 8 give group 1. For a fixed band the quotient means nothing, hence the
    // test of band itself below.
    const int group = (band - TDesignModel::kFixedBands) / 2;
    const bool groupBand = band >= TDesignModel::kFixedBands && group < m_skupiny.Count();
    // With -1 the tabs all stay visible and none is chosen, which leaves the choice to the next
    // lines.
    fillReportSettings(-1);
    TSestDlg &d = *m_dlgSestavy;
    d.PageControlSe->setCurrentWidget(groupBand ? d.TabSheetSe5 : d.TabSheetSe4);
    if (groupBand) {
        d.LBSkupPol->setCurrentRow(group);
        d.LBSkupPolClick();
    }
    // Passing -2 prevents a second filling, which would undo the tab and the row just chosen.
    EditReportSettings(-2);
}

// Runs the dialog. Accepting it applies and records everything in applyReportSettings; cancelling
// still has to deal with the groups, which change while the dialog is open.
void TFormSestE::EditReportSettings(int tab)
{
    if (!m_design)
        return;
    // -2: filled and placed on its tab by the caller.
    if (tab != -2)
        fillReportSettings(tab);
    // The template as text before the dialog opens. It is what tells after a cancel whether the
    // groups were changed.
    TPredloha before;
    WriteTemplate(*m_design, before);
    if (m_dlgSestavy->exec() == QDialog::Accepted) {
        applyReportSettings();
        return;
    }
    // Groups inserted, removed or changed in the dialog stay; the bands follow them.
    applyGroupBands();
    UpdateBands();
    TPredloha after;
    WriteTemplate(*m_design, after);
    // Comparing the written lines finds a change of whatever kind without tracking it. A group
    // inserted and removed again leaves equal lines and so no undo step.
    if (after.Lines() != before.Lines())
        RecordChange(kStepBandsAndGroups);
    refreshElementTree();
}

// Loads the dialog from the page setup, the report and the model. A tab from 0 to 4 is shown
// alone, a negative one shows them all, and a higher one counts as 0, so 7 opens the first tab.
void TFormSestE::fillReportSettings(int tab)
{
    TSestDlg &d = *m_dlgSestavy;
    TDesignModel &design = *m_design;
    TSestavaTyp &report = *m_sestava;
    const TPageSetup &page = PageSetup();
    d.PrepareForDetail(report.IsDetail());

    const auto bands = fixedBandControls(d);
    for (size_t i = 0; i < bands.size(); ++i) {
        bands[i].box->setChecked(design.Bands[i].Visible);
        bands[i].height->setText(QString::number(design.Bands[i].Height));
    }
    for (const SectionFlag &flag : sectionFlags(d, report))
        flag.box->setChecked(flag.flag);

    QString path;
    report.GetTemplatePath(path);
    const QFileInfo file(path);
    d.EReportName->setText(file.fileName());
    d.EReportDir->setText(file.path());
    d.ENumCopies->setText(QString::number(report.PrintCopies));
    d.EStartPage->setText(QString::number(report.StartPage));
    d.EEndPage->setText(QString::number(report.EndPage));
    d.EMaxRecords->setText(QString::number(report.MaxRecords));
    d.ENazev->setText(design.PopisPredlohy);

    // The paper values are copied into the dialog's own fields, so that edits leave the page setup
    // alone until applyReportSettings copies them back.
    d.Orientace = page.PageOrientation;
    d.SirkaPapiru = page.PageWidth;
    d.VyskaPapiru = page.PageHeight;
    d.OkrajLevy = page.MarginLeft;
    d.OkrajPravy = page.MarginRight;
    d.OkrajHorni = page.MarginTop;
    d.OkrajDolni = page.MarginBottom;
    d.PocetSloupcu = report.ColumnCount;
    d.MeziSloupci = report.ColumnGap;
    // Looked up before FillFormats, so that a format added by the lookup is there when the list is
    // filled and ShowFormat picks it.
    const int format = report.Formaty.FindOrAdd(page.PageWidth, page.PageHeight);
    d.FillFormats();
    d.ShowFormat(format);
    d.ShowPaperValues();

    d.RgTypRastruButtons->button(design.ZnakovyRastr ? 1 : 0)->setChecked(true);
    // A button group returns null for an unknown id, so the stored value is brought into 0 to 2
    // first: 5 checks button 2, and -1 checks button 0.
    d.RgRoztecZnButtons->button(std::clamp(design.Roztec, 0, 2))->setChecked(true);
    d.CBZobrRastr->setChecked(design.ZobrazitRastr);
    d.CBZarovRastr->setChecked(design.ZarovnatRastr);
    d.EditRastrX->setText(QString::number(design.MrizkaX));
    d.EditRastrY->setText(QString::number(design.MrizkaY));
    // Checking a button from code emits no click, so the handler is called by hand once the raster
    // values are in place.
    d.RgTypRastruClick();
    QStringList pictures;
    report.GetPictureList(pictures);
    d.CBBackgroundFile->clear();
    d.CBBackgroundFile->addItems(pictures);
    d.CBBackgroundFile->setEditText(design.SouborPozadi);
    // This box and CheckBoxCelyPapir show the opposite of the stored flag. applyReportSettings
    // turns both round again.
    d.CheckBoxPozadi->setChecked(!design.VlastniPozadi);
    d.CheckBoxTiskPozadi->setChecked(design.TiskPozadi);
    d.CheckBoxCelyPapir->setChecked(!design.PozadiVyrez);
    d.SetBackgroundRect(design.PozadiX, design.PozadiY, design.PozadiW, design.PozadiH);
    d.CheckBoxPozadiClick();
    d.FillGroups();

    const int shown = tab >= 1 && tab <= 4 ? tab : 0;
    for (int i = 0; i < d.PageControlSe->count(); ++i)
        d.PageControlSe->setTabVisible(i, tab < 0 || i == shown);
    // With a negative tab the current page stays as it is, for EditBandSettings to choose.
    if (tab >= 0)
        d.PageControlSe->setCurrentIndex(shown);
}

// Writes the accepted dialog back: page setup and report first, then the model, then the band
// widgets, and one undo step at the end. The order matters where a later value is derived from an
// earlier one, as the background rectangle is from the page size.
void TFormSestE::applyReportSettings()
{
    const TSestDlg &d = *m_dlgSestavy;
    TDesignModel &design = *m_design;
    TSestavaTyp &report = *m_sestava;
    TPageSetup &page = PageSetup();
    page.PageOrientation = d.Orientace;
    page.PageWidth = d.SirkaPapiru;
    page.PageHeight = d.VyskaPapiru;
    page.MarginLeft = d.OkrajLevy;
    page.MarginRight = d.OkrajPravy;
    page.MarginTop = d.OkrajHorni;
    page.MarginBottom = d.OkrajDolni;
    report.ColumnCount = d.PocetSloupcu;
    report.ColumnGap = d.MeziSloupci;

    design.ZnakovyRastr = d.RgTypRastruButtons->checkedId() == 1 ? 1 : 0;
    // checkedId is -1 when no button is checked; that counts as 0.
    design.Roztec = std::max(0, d.RgRoztecZnButtons->checkedId());
    design.ZobrazitRastr = d.CBZobrRastr->isChecked();
    design.ZarovnatRastr = d.CBZarovRastr->isChecked();
    // The typed steps are read for the plain raster alone. With ZnakovyRastr set the two fields
    // are ignored.
    if (!design.ZnakovyRastr) {
        design.MrizkaX = parseRasterStep(d.EditRastrX->text());
        design.MrizkaY = parseRasterStep(d.EditRastrY->text());
    }
    design.UpdateRasterSteps();

    design.VlastniPozadi = !d.CheckBoxPozadi->isChecked();
    design.TiskPozadi = d.CheckBoxTiskPozadi->isChecked();
    design.SouborPozadi = d.CBBackgroundFile->currentText();
    design.PozadiVyrez = !d.CheckBoxCelyPapir->isChecked();
    if (design.PozadiVyrez) {
        design.PozadiX = d.SpinEditUmL->value();
        design.PozadiY = d.SpinEditUmT->value();
        design.PozadiW = d.SpinEditUmW->value();
        design.PozadiH = d.SpinEditUmH->value();
    } else {
        // Without a cut-out the background covers the whole page. The size comes from the page
        // setup, which already holds the newly accepted values at this point.
        design.PozadiX = 0;
        design.PozadiY = 0;
        design.PozadiW = page.PageWidth;
        design.PozadiH = page.PageHeight;
    }
    design.PopisPredlohy = d.ENazev->text();

    const auto bands = fixedBandControls(d);
    for (size_t i = 0; i < bands.size(); ++i) {
        TDesignBand &held = design.Bands[i];
        held.Visible = bands[i].box->isChecked();
        held.Height = ParseBandHeight(bands[i].height->text(), held.Height);
        // The widget gets the height as parsed, not as typed, so that model and screen agree.
        m_fixedBands[i]->BandHeight = held.Height;
        m_fixedBands[i]->setVisible(held.Visible);
    }
    // A detail prints inside its master's body: it has no page head or foot.
    if (report.IsDetail()) {
        // Hidden after the loop, which has just set visibility from the boxes. The model's Visible
        // flags stay as ticked; just the widgets are hidden.
        m_fixedBands[TOddil::kPageHead]->hide();
        m_fixedBands[TOddil::kPageFoot]->hide();
    }
    for (const SectionFlag &flag : sectionFlags(d, report))
        flag.flag = flag.box->isChecked();
    applyGroupBands();

    // The widgets are laid out after page, report, model and bands all hold their new values, so
    // that nothing is measured from a mixture of old and new.
    m_papir->SetPageWidth(GetPrintWidth());
    UpdateBands();
    SetZoom(CBMeritka1->currentIndex(), true);
    refreshTools();
    refreshCaption();
    // The whole dialog makes one undo step, recorded when there is nothing left to change.
    RecordChange(kStepBandsAndGroups);
    refreshElementTree();
}

// Moves the sample data for the four buttons, whose tags are one more than the step direction; tag
// 0 sets the sample up afresh. It also notes how the record was reached, so that
// returnToSampleRecord can find it again.
void TFormSestE::BtnFLNPClick(int tag)
{
    TSestavaTyp &report = *m_sestava;
    // Zero has neither end bit set. It stays so when a report that prints one record is set up,
    // which leaves its data unmoved and the four buttons enabled.
    TSestavaTyp::TStepResult reached = 0;
    if (tag > 0)
        reached = report.StepData(tag - 1);
    else if (!report.TiskJedenZaznam)
        reached = report.StepData(TSestavaTyp::sdFirst);
    const int direction = tag - 1;
    if (tag == 0 || direction == TSestavaTyp::sdFirst || direction == TSestavaTyp::sdLast) {
        // A position is remembered as a starting end and a net count of steps. Last followed by
        // two steps back is held as Last and -2, and a new First or Last sets the count to 0
        // again.
        m_sampleStart = direction == TSestavaTyp::sdLast     ? SampleStart::Last
                        : tag == 0 && report.TiskJedenZaznam ? SampleStart::Unmoved
                                                             : SampleStart::First;
        m_sampleSteps = 0;
    } else {
        m_sampleSteps += direction == TSestavaTyp::sdNext ? 1 : -1;
    }
    showSampleEnds(reached);
    RefreshSampleValues();
}

// The two ends are separate bits of the step result. If both are set, all four buttons are
// disabled.
void TFormSestE::showSampleEnds(int reached)
{
    const bool atBeginning = reached & TSestavaTyp::kAtBeginning;
    const bool atEnd = reached & TSestavaTyp::kAtEnd;
    BtnFPNL1[0]->setEnabled(!atBeginning);
    BtnFPNL1[1]->setEnabled(!atBeginning);
    BtnFPNL1[2]->setEnabled(!atEnd);
    BtnFPNL1[3]->setEnabled(!atEnd);
}

// Brings the data back to the record the designer showed by repeating the remembered moves, for
// instance to the last record and then two steps back for Last and -2.
void TFormSestE::returnToSampleRecord()
{
    // A report that prints one record is run where its data stand: they did not move.
    if (m_sampleStart != SampleStart::Unmoved) {
        TSestavaTyp &report = *m_sestava;
        TSestavaTyp::TStepResult reached =
            report.StepData(m_sampleStart == SampleStart::First ? TSestavaTyp::sdFirst : TSestavaTyp::sdLast);
        for (int step = 0; step < std::abs(m_sampleSteps); ++step)
            reached = report.StepData(m_sampleSteps > 0 ? TSestavaTyp::sdNext : TSestavaTyp::sdPrior);
        // The buttons follow the result of the final move, which is the jump to the end itself
        // when there were no steps.
        showSampleEnds(reached);
    }
    // Not RefreshSampleValues: that would advance the row counter and evaluate the functions once
    // more for a record already counted.
    takeSampleValues();
}

// Tells whether a system value is a row counter, over the whole report or within an existing
// group.
bool TFormSestE::isRowCounter(const TSiReportElement &element) const
{
    if (element.Kind != TSiReportElement::kSystemValue)
        return false;
    // With two groups, source 7 gives group 1 and counts, source 9 gives group 2 and does not, and
    // source 6 fails the even test. Source 4 would also divide to group 0, which is why the lower
    // bound is tested separately.
    const int group = (element.SourceIndex - kRowInGroupValue) / 2;
    return element.SourceIndex == kRowNumberValue ||
           (element.SourceIndex >= kRowInGroupValue && (element.SourceIndex - kRowInGroupValue) % 2 == 0 &&
            group < m_skupiny.Count());
}

// Takes in a newly reached record: counts it, evaluates the functions and shows the values. It
// must run once per step, since both the count and the functions build on the previous call.
void TFormSestE::RefreshSampleValues()
{
    // Row counters count the steps, whichever way the data moved.
    ++m_sampleRow;
    for (int i = 0; i < m_papir->ElementCount(); ++i) {
        TSesPrvek *control = m_papir->GetElement(i);
        if (isRowCounter(*control->Element())) {
            control->Element()->Value.Number = m_sampleRow;
            control->ElementChanged();
        }
    }
    // The functions take the record in as a run would; after a run they hold again
    // what they held before it, so only a step evaluates them.
    m_sestava->Funkce.EvaluateAll();
    // Comes after the evaluation, because it also tells the function elements to show their
    // results.
    takeSampleValues();
}

// Shows the current record without moving the data, counting or evaluating, so it can be repeated
// freely. Field elements are given their value here; function elements are just told to refresh.
void TFormSestE::takeSampleValues()
{
    TSestavaTyp &report = *m_sestava;
    for (int g = 0; g < m_skupiny.Count(); ++g) {
        TPolSkupE &group = *m_skupiny.GetGroup(g);
        report.GetDisplayText(group.FieldIndex, group.AktualniHodnota);
    }
    for (int i = 0; i < m_papir->ElementCount(); ++i) {
        TSesPrvek *control = m_papir->GetElement(i);
        TSiReportElement &element = *control->Element();
        if (element.Kind == TSiReportElement::kFieldValue) {
            report.GetValue(element.SourceIndex, element.Value);
            // A blob shows its picture as a graphic field does.
            if (element.IsPicture())
                element.SetPicture(report.GetPicture(element.SourceIndex));
            control->ElementChanged();
        } else if (element.Kind == TSiReportElement::kFunctionValue) {
            control->ElementChanged();
        }
    }
}

void TFormSestE::showElementTree()
{
    const bool shown = DesignerSettings().ShowTree;
    PanelElementTree->setVisible(shown);
    if (shown)
        BuildElementTree();
    else
        TreeViewElements->clear();
}

// isHidden asks whether the panel itself was hidden. Unlike isVisible it is false while the window
// has yet to be shown, so the tree is built then too.
void TFormSestE::refreshElementTree()
{
    if (!PanelElementTree->isHidden())
        BuildElementTree();
}

namespace
{
// Where a tree node points: a band, or an element by its band and its place in it.
constexpr int kTreeBandRole = Qt::UserRole;
// Holds -1 in a band's own node, which is how the two kinds of node are told apart.
constexpr int kTreeElementRole = Qt::UserRole + 1;
// 76 characters and three dots make 79, the limit. A name of 79 stays whole, while one of 80 is
// cut to 76 and ends up 79 long.
constexpr int kTreeNameLength = 76;
constexpr int kTreeNameLimit = 79;

QIcon treeIcon(const char *name)
{
    return QIcon(QStringLiteral(":/tree/%1.png").arg(QString::fromLatin1(name)));
}

QIcon bandTreeIcon(int band)
{
    switch (band) {
    case TOddil::kReportStart:
    case TOddil::kReportEnd:
        return treeIcon("tree_report_band");
    case TOddil::kPageHead:
    case TOddil::kPageFoot:
        return treeIcon("tree_page_band");
    case TOddil::kBody:
        return treeIcon("tree_body_band");
    default:
        return treeIcon("tree_group_band");
    }
}

QString treeElementName(QString name)
{
    if (name.size() > kTreeNameLimit)
        name = name.left(kTreeNameLength) + QStringLiteral("...");
    return name;
}
} // namespace

// Builds the tree from nothing: the template's description, below it the bands in print order, and
// below them their elements from back to front. The root gets no band role, so treeTarget yields
// no target for it.
void TFormSestE::BuildElementTree()
{
    TreeViewElements->clear();
    if (!m_design)
        return;
    auto *root = new QTreeWidgetItem(TreeViewElements, {m_design->PopisPredlohy});
    root->setIcon(0, treeIcon("tree_template"));
    QFont bandFont = TreeViewElements->font();
    bandFont.setBold(true);
    for (int index : m_papir->PrintOrder()) {
        const TOddil *band = m_papir->GetBand(index);
        if (!band)
            continue;
        QFont font = bandFont;
        // A hidden band and its elements are drawn italic.
        font.setItalic(band->isHidden());
        auto *bandNode = new QTreeWidgetItem(root, {QStringLiteral("Oddil: %1").arg(band->Caption())});
        bandNode->setIcon(0, bandTreeIcon(index));
        bandNode->setFont(0, font);
        bandNode->setData(0, kTreeBandRole, index);
        bandNode->setData(0, kTreeElementRole, -1);
        // The elements take over the band's italic but not its bold.
        font.setBold(false);
        for (int e = 0; e < band->ElementCount(); ++e) {
            const TSiReportElement &element = *band->GetElement(e)->Element();
            auto *node = new QTreeWidgetItem(
                bandNode, {treeElementName(GetElementName(*m_sestava, element.Kind, element.SourceIndex))});
            // An element wears the icon of the tool that inserts it. It stays without one when no
            // tool or no action of that name is found.
            if (const char *tool = ElementToolAction(element.Kind, element.SourceIndex))
                if (const auto *action = findChild<QAction *>(QString::fromLatin1(tool)))
                    node->setIcon(0, action->icon());
            node->setFont(0, font);
            // Nodes keep numbers rather than pointers. After a change to the bands a number can be
            // tested against the present range, where a pointer might dangle.
            node->setData(0, kTreeBandRole, index);
            node->setData(0, kTreeElementRole, e);
        }
    }
    root->setExpanded(true);
}

namespace
{
// The band index and element place of a node; -1 for none.
std::pair<int, int> treeTarget(const QTreeWidgetItem *item)
{
    if (!item || !item->data(0, kTreeBandRole).isValid())
        return {-1, -1};
    return {item->data(0, kTreeBandRole).toInt(), item->data(0, kTreeElementRole).toInt()};
}
} // namespace

// Selects in the sheet the element chosen in the tree. The root, a band node and an empty tree
// give a negative place and leave the selection as it is.
void TFormSestE::TreeViewElementsChange()
{
    const auto [band, place] = treeTarget(TreeViewElements->currentItem());
    const TOddil *holder = m_papir->GetBand(band);
    if (!holder || place < 0 || place >= holder->ElementCount())
        return;
    // The tree keeps the keyboard, so the arrows walk on through it.
    const bool treeFocused = TreeViewElements->hasFocus();
    holder->GetElement(place)->ClickSelect(false);
    if (treeFocused)
        TreeViewElements->setFocus();
}

// Opens the settings of a band or an element from its node. The target is read at once, because
// the item may be deleted before the queued call runs.
void TFormSestE::TreeViewElementsDblClick(const QTreeWidgetItem *item)
{
    const std::pair<int, int> target = treeTarget(item);
    // Later: what opens may rebuild the tree under the click.
    QMetaObject::invokeMethod(
        this,
        [this, target] {
            // Unpacked here because a lambda in C++17 cannot capture structured bindings. The band
            // and the place are looked up anew, as either may be gone by now.
            const auto [band, place] = target;
            const TOddil *holder = m_papir->GetBand(band);
            if (!holder)
                return;
            if (place < 0)
                EditBandSettings(band);
            else if (place < holder->ElementCount())
                NotifyElement(ElementNote::Open, holder->GetElement(place));
        },
        Qt::QueuedConnection);
}
