/*
 * Parses a template into sections, groups, elements, functions and detail templates, and supplies
 * sample field values from string lists. Setting a template drops the previous parse and then goes
 * over the lines in several passes: information lines first, because they create the groups that
 * later passes fill, then functions, then the elements of each section, and last the lines meant
 * for details, which each detail parses for itself. Master and details hold plain pointers to each
 * other, kept in step by attaching and by the destructor. A detail leaves saving, picture lists
 * and picture loading to its master.
 */
#include "report/engine/template/TSestavaTyp.h"

#include "report/engine/expr/TextToFloat.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/template/TemplateFields.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

TSestavaTyp::TSestavaTyp()
{
    Formaty.LoadFromIni(IniFileName);
    // A new report measures in template units until a printer is selected for it.
    PageSetup().PrinterScaleX = 1.0f;
    PageSetup().PrinterScaleY = 1.0f;
}

TSestavaTyp::~TSestavaTyp()
{
    // Both directions are undone, so neither the master nor a detail keeps a pointer to this
    // report. The details themselves are not freed.
    AttachToMaster(nullptr);
    for (TSestavaTyp *detail : m_details)
        detail->m_master = nullptr;
}

void TSestavaTyp::AttachToMaster(TSestavaTyp *master)
{
    // Removing first means that attaching again to the same master moves this report to the end of
    // the list instead of listing it twice. The position matters: it decides which "D" lines of
    // the master's template the detail receives.
    if (m_master)
        m_master->m_details.Remove(this);
    m_master = master;
    if (m_master)
        m_master->m_details.Add(this);
}

void TSestavaTyp::SetFieldNames(const QStringList &list)
{
    FieldNames = list;
    // The sample values are rebuilt to match the names, one each, so two names give "Položka 1"
    // and "Položka 2". Labels are left as they were.
    FieldValues.clear();
    for (qsizetype n = 1; n <= list.size(); ++n)
        FieldValues.append(QStringLiteral("Položka ") + QString::number(n));
}

void TSestavaTyp::GetTemplatePath(QString &path) const
{
    path.clear();
}

QString TSestavaTyp::GetTemplateFolder() const
{
    QString path;
    GetTemplatePath(path);
    const qsizetype cut = path.lastIndexOf(u'/');
    // Without a slash `cut` is -1 and left(0) gives an empty folder; "a/b" gives "a/".
    return path.left(cut + 1);
}

int TSestavaTyp::StepData(int)
{
    DoGetData();
    // Both bits together mean no data, whichever direction was asked for.
    return kAtBeginning | kAtEnd;
}

plat::FieldType TSestavaTyp::GetDataType(int)
{
    return plat::FieldType::Unknown;
}

Qt::Alignment TSestavaTyp::GetAlignment(int)
{
    return Qt::AlignLeft;
}

int TSestavaTyp::GetDisplayWidth(int)
{
    return 10;
}

void TSestavaTyp::GetValue(int index, TCalcType &value)
{
    ClearCalcValue(value);
    GetDisplayText(index, value.Text);
    value.Number = GetFloat(index);
    // Runs after GetDisplayText so that the memo's whole text replaces the display text.
    if (GetDataType(index) == plat::FieldType::Memo)
        value.Text = GetMemoText(index);
}

QString TSestavaTyp::GetMemoText(int)
{
    return QString();
}

const QImage *TSestavaTyp::GetPicture(int)
{
    return nullptr;
}

bool TSestavaTyp::IsNull(int)
{
    return false;
}

TSestError TSestavaTyp::SaveTemplate()
{
    // The request climbs from detail to master; at the top, this base class has nothing to save.
    return m_master ? m_master->SaveTemplate() : seNothingDone;
}

TSestError TSestavaTyp::SaveTemplateAs()
{
    return m_master ? m_master->SaveTemplateAs() : seNothingDone;
}

void TSestavaTyp::GetPictureList(QStringList &items)
{
    if (m_master) {
        m_master->GetPictureList(items);
        return;
    }
    QStringList masks;
    for (const QByteArray &suffix : QImageReader::supportedImageFormats())
        masks << QStringLiteral("*.") + QString::fromLatin1(suffix);
    const QString folder = GetTemplateFolder();
    // Found names are appended to `items`, which is not cleared first.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // Mask by mask, as the readers list their suffixes; names match ignoring case.
    for (const QString &mask : masks)
        items << dir.entryList({mask}, QDir::Files | QDir::Hidden, QDir::Name);
}

void TSestavaTyp::LoadBackground()
{
    const QString name = BackgroundFromTemplate ? TemplateBackground : Background;
    if (name.isEmpty()) {
        // An image that already exists is blanked but kept, and none is created just to be empty.
        if (BackgroundPicture)
            *BackgroundPicture = QImage();
        return;
    }
    if (!BackgroundPicture)
        BackgroundPicture = std::make_unique<QImage>();
    LoadPicture(name, *BackgroundPicture);
}

bool TSestavaTyp::BackgroundToPrint() const
{
    return BackgroundFromTemplate ? TemplateBackgroundPrinted : PrintBackground;
}

void TSestavaTyp::GetDisplayText(int index, QString &text)
{
    // An index without a value still shows a placeholder, while GetFloat gives 0.0 for it.
    text = index >= 0 && index < FieldValues.size() ? FieldValues[index] : QStringLiteral("Položka ?");
}

double TSestavaTyp::GetFloat(int index)
{
    return index >= 0 && index < FieldValues.size() ? TextToFloat(FieldValues[index]) : 0.0;
}

void TSestavaTyp::GetFieldName(int index, QString &name) const
{
    name = index >= 0 && index < FieldNames.size() ? FieldNames[index] : QString::number(index);
}

int TSestavaTyp::IndexOfFieldName(const QString &name) const
{
    // With duplicate names the first one wins.
    for (qsizetype i = 0; i < FieldNames.size(); ++i) {
        if (FieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void TSestavaTyp::GetFieldLabel(int index, QString &label) const
{
    label = FieldLabels.value(index);
}

void TSestavaTyp::GetParamText(int index, QString &text) const
{
    text = index >= 0 && index < Parametry.size()
               ? QString::number(index + 1) + QStringLiteral(": ") + Parametry[index]
               : QString::number(index);
}

bool TSestavaTyp::LoadPicture(const QString &name, QImage &picture)
{
    if (m_master)
        return m_master->LoadPicture(name, picture);
    for (const QString &candidate : {GetTemplateFolder() + name, name}) {
        if (!name.isEmpty() && QFileInfo(candidate).isFile() && picture.load(candidate))
            return true;
    }
    // Drops any earlier picture, so that a failed load does not leave the old one in place.
    picture = QImage();
    return false;
}

void TSestavaTyp::SetPredloha(const TPredloha &text)
{
    // `text` must not be this report's own Predloha, since that is emptied before `text` is
    // copied.
    if (!Predloha.IsEmpty())
        clearTemplate();
    Predloha = text;
    applyTemplate();
}

void TSestavaTyp::clearTemplate()
{
    // The pages point at the elements freed below.
    OutputStore.reset();
    // Group sections are emptied here too; the five fixed sections stay in the list and only lose
    // their elements.
    for (int i = 0; i < Sections.Count(); ++i)
        Sections.Get(i)->Clear();
    while (Groups.Count() > 0) {
        const TPolSkup *group = Groups.GetGroup(Groups.Count() - 1);
        // The sections go before their group, because the group holds the pointers that find them
        // in the list.
        Sections.Remove(group->HeadSection);
        Sections.Remove(group->EndSection);
        Groups.DeleteLast();
    }
    Predloha.Clear();
}

// The line's first field is exactly `code`.
static bool hasSectionCode(const QString &line, const QString &code)
{
    // The comma test keeps code "S1" from matching a line that begins with "S10".
    return line.startsWith(code) && (line.size() == code.size() || line[code.size()] == u',');
}

void TSestavaTyp::applyTemplate()
{
    const QStringList &lines = Predloha.Lines();
    for (const QString &line : lines) {
        if (line.size() > 1 && line[0] == u'I')
            applyInformation(line);
    }
    Funkce.DeleteAll();
    for (const QString &line : lines) {
        if (line.size() > 1 && line[0] == u'F')
            applyFunction(line);
    }
    const struct {
        int section;
        const char16_t *code;
    } fixed[] = {{TOddilSestavy::kReportHead, u"Z"},
                 {TOddilSestavy::kPageHead, u"H"},
                 {TOddilSestavy::kBody, u"T"},
                 {TOddilSestavy::kReportEnd, u"K"},
                 {TOddilSestavy::kPageFoot, u"P"}};
    for (const auto &f : fixed) {
        TOddilSestavy &section = *Sections.Get(f.section);
        section.Clear();
        // A detail prints inside its master's pages: their head and foot are the master's.
        if (IsDetail() && (f.section == TOddilSestavy::kPageHead || f.section == TOddilSestavy::kPageFoot))
            continue;
        loadElements(section, QString::fromUtf16(f.code));
    }
    // Group n takes its head elements from "S" lines and its end elements from "U" lines with the
    // same number n.
    for (int n = 0; n < Groups.Count(); ++n) {
        const TPolSkup &group = *Groups.GetGroup(n);
        loadElements(*group.HeadSection, QStringLiteral("S") + QString::number(n));
        loadElements(*group.EndSection, QStringLiteral("U") + QString::number(n));
    }
    for (int n = 0; n < m_details.Count(); ++n) {
        const QString code = QStringLiteral("D") + QString::number(n);
        TPredloha detailText;
        for (const QString &line : lines) {
            // Cuts off the code and its comma: "D0,T,5" becomes "T,5", and a bare "D0" becomes an
            // empty line. Details can nest, since "D0,D1,T" reaches detail 0 as "D1,T".
            if (hasSectionCode(line, code))
                detailText.Lines().append(line.mid(std::min(line.size(), code.size() + 1)));
        }
        // Called even when no line matched, so a detail does not keep elements from an earlier
        // template.
        m_details.GetDetail(n)->SetPredloha(detailText);
    }
}

void TSestavaTyp::loadElements(TOddilSestavy &section, const QString &code)
{
    for (const QString &line : Predloha.Lines()) {
        if (!hasSectionCode(line, code))
            continue;
        auto element = std::make_unique<TSiReportElement>(this);
        element->LoadFromLine(line);
        section.Elements.push_back(std::move(element));
    }
}

void TSestavaTyp::applyInformation(const QString &line)
{
    TemplateFieldReader fields(line);
    // Skips the leading "I" field; the next one selects the kind of line, so "I,3" goes to
    // applySection.
    fields.Str();
    switch (fields.Int(0)) {
    case 0: {
        const QString description = fields.Str();
        if (!description.isEmpty() && !KeepOwnDescription)
            Popis = description;
        break;
    }
    case 1:
        VersionMajor = fields.Int(VersionMajor);
        VersionMinor = fields.Int(VersionMinor);
        VersionRevision = fields.Int(VersionRevision);
        break;
    case 2:
        applyPageSetup(fields);
        break;
    case 3:
        applySection(fields);
        break;
    case 4:
        applyGroup(fields);
        break;
    case 5:
        Value5 = fields.Int(0);
        break;
    case 6:
        applyCharacterMode(fields);
        break;
    case 7:
        applyBackground(fields);
        break;
    default:
        break;
    }
}

void TSestavaTyp::applyPageSetup(TemplateFieldReader &fields)
{
    // The version counts here only if its "I,1" line stands earlier in the text, as lines are
    // applied in order.
    ReadPaperFields(fields, IsDetail(), VersionMajor);
    ColumnCount = fields.Int(1);
    ColumnGap = fields.Length(0);
}

void TSestavaTyp::applySection(TemplateFieldReader &fields)
{
    const int code = fields.Int(0);
    // Only the fixed sections are set by this line; group sections get their sizes in applyGroup.
    if (code < TOddilSestavy::kReportHead || code > TOddilSestavy::kPageFoot)
        return;
    TOddilSestavy &section = *Sections.Get(code);
    section.Visible = fields.Bool(false);
    section.Height = fields.Length(0);
    // The option bits mean different things per section. For the report end, 3 sets both own page
    // and at bottom.
    const int options = fields.Int(0);
    switch (code) {
    case TOddilSestavy::kReportHead:
        ReportHeadOwnPage = options & 1;
        break;
    case TOddilSestavy::kPageHead:
        PageHeadSkipFirst = options & 1;
        break;
    case TOddilSestavy::kBody:
        BodyOwnPage = options & 1;
        break;
    case TOddilSestavy::kReportEnd:
        ReportEndOwnPage = options & 1;
        ReportEndAtBottom = options & 2;
        break;
    default:
        // After the range check above, only the page foot can get here.
        PageFootSkipLast = options & 1;
        break;
    }
}

void TSestavaTyp::applyGroup(TemplateFieldReader &fields)
{
    // The group's place in the text numbers it and its sections; the number written in
    // the line is not trusted, so it can neither collide nor overflow.
    fields.Str();
    const int position = Groups.Count();
    auto group = std::make_unique<TPolSkup>();
    group->GroupNo = position;
    const QString field = fields.Str();
    // A leading digit makes the field an index; other text is a name looked up among the field
    // names, so FieldNames must be set before the template. An unknown name falls back to index 0
    // but is kept in FieldName.
    if (!field.isEmpty() && !(field[0] >= u'0' && field[0] <= u'9')) {
        group->FieldIndex = std::max(IndexOfFieldName(field), 0);
        group->FieldName = field;
    } else {
        group->FieldIndex = StrToIntDef(field, 0);
    }
    auto head = std::make_unique<TOddilSestavy>();
    // Codes continue after the fixed sections: group 0 gets 5 and 6, group 1 gets 7 and 8.
    head->Code = TOddilSestavy::kFirstGroup + 2 * position;
    // The reader moves on with each call, so these reads must stay in the line's order: head, end,
    // then new page.
    head->Visible = fields.Bool(false);
    head->Height = fields.Length(0);
    auto end = std::make_unique<TOddilSestavy>();
    end->Code = head->Code + 1;
    end->Visible = fields.Bool(false);
    end->Height = fields.Length(0);
    group->GroupNewPage = fields.Bool(false);
    group->HeadSection = Sections.Add(std::move(head));
    group->EndSection = Sections.Add(std::move(end));
    Groups.Add(std::move(group));
}

void TSestavaTyp::applyCharacterMode(TemplateFieldReader &fields)
{
    TextMode = fields.Int(0) == 1;
    GridX = fields.Int(8);
    GridY = fields.Int(8);
    if (GridX < 1)
        GridX = 8;
    if (GridY < 1)
        GridY = 8;
    LineSpacing = fields.Int(0);
    TextPitch = fields.Int(1);
    if (!TextMode) {
        // Outside text mode the character sizes are zero and the grid read from the line stands.
        CharWidth = 0;
        LineHeight = 0;
        return;
    }
    CharWidth = TextPitch == 1 ? 8.333333f : TextPitch == 2 ? 6.0f : 10.0f;
    LineHeight = LineSpacing == 1 ? 25.0f : LineSpacing == 2 ? 33.333332f : 16.666666f;
    // In text mode the grid follows the character cell with the fraction cut off: pitch 1 and
    // spacing 0 give 8.333333 by 16.666666, hence a grid of 8 by 16.
    GridX = int(CharWidth);
    GridY = int(LineHeight);
}

void TSestavaTyp::applyBackground(TemplateFieldReader &fields)
{
    BackgroundFromTemplate = fields.Bool(false);
    TemplateBackgroundPrinted = fields.Bool(false);
    fields.Str(); // a flag of the designer's
    BackgroundRect.Left = fields.Length(0);
    BackgroundRect.Top = fields.Length(0);
    BackgroundRect.Width = fields.Length(0);
    BackgroundRect.Height = fields.Length(0);
    // Zero stands for the full page as PageSetup has it at this moment, so a page setup line has
    // to come before the background line to affect it.
    if (BackgroundRect.Width == 0)
        BackgroundRect.Width = PageSetup().PageWidth;
    if (BackgroundRect.Height == 0)
        BackgroundRect.Height = PageSetup().PageHeight;
    TemplateBackground = fields.Str();
}

void TSestavaTyp::applyFunction(const QString &line)
{
    const TFunkceParams params = FunctionParamsFromLine(line);
    // Functions are numbered from 1 in template order; applyTemplate empties the list first, so
    // numbering restarts with each template.
    auto function = std::make_unique<TRadekFunkce>(Funkce.Count() + 1);
    function->SetParams(params);
    Funkce.Add(std::move(function));
}
