// Reading a template into the design and writing the design back as a template.
// What the design does not hold is kept as read, so opening and saving a template
// never changes what it prints.

#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/TDesignModel.h"
#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/TemplateFields.h"

#include <QHash>

namespace
{

// The index is both the band's place in Bands and the section number in "I,3" records, so the
// order is fixed by the file format.
const char16_t *const kFixedCodes[TDesignModel::kFixedBands] = {u"Z", u"H", u"T", u"K", u"P"};

QString groupCode(char16_t prefix, int number)
{
    return QChar(prefix) + QString::number(number);
}

// The view points into `line`, which must outlive it. A line without a comma is all code.
QStringView firstField(const QString &line)
{
    const qsizetype comma = line.indexOf(u',');
    return comma < 0 ? QStringView(line) : QStringView(line).left(comma);
}

QString quoted(const QString &text)
{
    return u'"' + DoubleQuotes(text) + u'"';
}

// Positions and sizes are held within the limits the engine's reader keeps
// (TemplateFieldReader::Length), so the window's sums of them stay integers.
class TemplateReader
{
public:
    // Only references are held, so the design and the text must outlive the reader; ReadTemplate
    // uses it for a single Read().
    TemplateReader(TDesignModel &design, const TPredloha &text)
        : m_design(design), m_report(design.Sestava), m_text(text), m_detail(design.Sestava.IsDetail())
    {
    }

    // Goes through the text several times because elements depend on records that may stand
    // anywhere in it: the groups define band codes, and the version decides how elements are read.
    // `held` marks the lines that became part of the design; the rest go to KeptLines in file
    // order.
    void Read()
    {
        std::vector<bool> held(size_t(m_text.Count()), false);
        const QStringList &lines = m_text.Lines();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // A line that is just "I" is no record; it stays unmarked and is kept.
            if (lines[i].size() > 1 && lines[i][0] == u'I')
                held[size_t(i)] = information(lines[i]);
        }
        // Waits until every "I" record is read, since the background record may be the last of
        // them.
        m_design.LoadBackground();
        // The functions of the text replace those the report had, so reading a template again does
        // not add them twice.
        m_report.Funkce.DeleteAll();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].size() > 1 && lines[i][0] == u'F') {
                function(lines[i]);
                held[size_t(i)] = true;
            }
        }
        readElements(held);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!held[size_t(i)])
                m_design.KeptLines.append(lines[i]);
        }
        // An empty text says nothing about the sections, so the fixed bands then keep the values
        // they have.
        if (!m_text.IsEmpty())
            takePrintedSections();
    }

private:
    // True when the record is part of the design.
    bool information(const QString &line)
    {
        TemplateFieldReader fields(line);
        fields.Str();
        switch (fields.Int(0)) {
        case 0: {
            const QString description = fields.Str();
            // With PonechatPopis set the design keeps its own description. The line still counts
            // as held, since WriteTemplate writes a description line of its own and a kept one
            // would be a second.
            if (!description.isEmpty() && !m_design.PonechatPopis)
                m_design.PopisPredlohy = description;
            return true;
        }
        case 1:
            m_design.VerzeHlavni = fields.Int(0);
            m_design.VerzeVedlejsi = fields.Int(0);
            m_design.VerzeRevize = fields.Int(0);
            return true;
        case 2:
            pageSetup(fields);
            return true;
        case 3:
            return section(fields);
        case 4:
            group(fields);
            return true;
        case 5:
            m_design.Hodnota5 = fields.Int(0);
            return true;
        case 6:
            raster(fields);
            return true;
        case 7:
            background(fields);
            return true;
        default:
            // A record of an unknown kind ends up in KeptLines and is written back as it was.
            return false;
        }
    }

    void pageSetup(TemplateFieldReader &fields)
    {
        // Uses the major version read so far, so the "I,1" record has to stand before "I,2", as
        // WriteTemplate puts them.
        ReadPaperFields(fields, m_detail, m_design.VerzeHlavni);
        m_report.ColumnCount = fields.Int(1);
        m_report.ColumnGap = fields.Length(0);
    }

    bool section(TemplateFieldReader &fields)
    {
        const int index = fields.Int(0);
        // Refusing the record keeps its line in the text instead of writing outside Bands.
        if (index < 0 || index >= TDesignModel::kFixedBands)
            return false;
        TDesignBand &band = m_design.Bands[size_t(index)];
        band.Visible = fields.Bool(false);
        band.Height = fields.Length(0);
        // Bit 0 means something different in each section, and only the report end uses bit 1:
        // there 3 stands for its own page and at the bottom, 2 for at the bottom only.
        const int options = fields.Int(0);
        switch (index) {
        case 0:
            m_report.ReportHeadOwnPage = options & 1;
            break;
        case 1:
            m_report.PageHeadSkipFirst = options & 1;
            break;
        case 2:
            m_report.BodyOwnPage = options & 1;
            break;
        case 3:
            m_report.ReportEndOwnPage = options & 1;
            m_report.ReportEndAtBottom = options & 2;
            break;
        // Only index 4 gets here, after the range check above.
        default:
            m_report.PageFootSkipLast = options & 1;
            break;
        }
        // Tells takePrintedSections to leave this band alone.
        m_sectionRead[size_t(index)] = true;
        return true;
    }

    void group(TemplateFieldReader &fields)
    {
        auto group = std::make_unique<TDesignGroup>();
        fields.Str(); // the number: a group is numbered by its place
        // For a group without a field name WriteTemplate puts the field's index here, so the text
        // may be a number.
        group->FieldName = fields.Str();
        group->HeaderVisible = fields.Bool(false);
        group->HeaderHeight = fields.Length(0);
        group->FooterVisible = fields.Bool(false);
        group->FooterHeight = fields.Length(0);
        group->NewPage = fields.Bool(false);
        // The design takes ownership. As the number in the line is ignored, the order of the "I,4"
        // lines decides which group the codes S and U with a number refer to.
        m_design.AddGroup(std::move(group));
    }

    void raster(TemplateFieldReader &fields)
    {
        const TDesignerSettings &settings = DesignerSettings();
        m_design.ZnakovyRastr = fields.Int(0) == 1 ? 1 : 0;
        m_design.MrizkaX = fields.Length(settings.RastrX);
        // A grid of zero or less becomes 8, whether it came from the line or from the settings.
        if (m_design.MrizkaX <= 0)
            m_design.MrizkaX = 8;
        m_design.MrizkaY = fields.Length(settings.RastrY);
        if (m_design.MrizkaY <= 0)
            m_design.MrizkaY = 8;
        m_design.Radkovani = fields.Int(0);
        m_design.Roztec = fields.Int(1);
        m_design.ZobrazitRastr = fields.Bool(settings.RastrZobrazovat);
        m_design.ZarovnatRastr = fields.Bool(settings.RastrZarovnavat);
        // Has to follow the assignments above, so that the steps are updated from the new grid.
        m_design.UpdateRasterSteps();
    }

    // The rectangle stays as read: a size of 0 means the paper's, whatever paper the
    // design is given later.
    void background(TemplateFieldReader &fields)
    {
        m_design.VlastniPozadi = fields.Bool(false);
        m_design.TiskPozadi = fields.Bool(false);
        m_design.PozadiVyrez = fields.Bool(false);
        m_design.PozadiX = fields.Length(0);
        m_design.PozadiY = fields.Length(0);
        m_design.PozadiW = fields.Length(0);
        m_design.PozadiH = fields.Length(0);
        m_design.SouborPozadi = fields.Str();
    }

    void function(const QString &line)
    {
        const TFunkceParams params = FunctionParamsFromLine(line);
        // Functions are numbered by their place from 1, while WriteTemplate counts the F lines
        // from 0.
        auto function = std::make_unique<TRadekFunkce>(m_report.Funkce.Count() + 1);
        function->SetParams(params);
        m_report.Funkce.Add(std::move(function));
    }

    // Element lines go to the band of their code, each band in file order; a detail's
    // lines become its template. Old system-value codes are renumbered by the version
    // of this text, not the one the report was last given.
    void readElements(std::vector<bool> &held)
    {
        // The pointers lead into Bands and the groups, so no group may be added or removed while
        // this map is in use.
        QHash<QString, TDesignBand *> bands;
        for (int i = 0; i < TDesignModel::kFixedBands; ++i) {
            // In a detail the bands H and P (indexes 1 and 4) are left out; lines with these codes
            // find no band and are kept as text.
            if (!(m_detail && (i == 1 || i == 4)))
                bands.insert(QString::fromUtf16(kFixedCodes[i]), &m_design.Bands[size_t(i)]);
        }
        for (const auto &group : m_design.Skupiny) {
            bands.insert(groupCode(u'S', group->Index), &group->Header);
            bands.insert(groupCode(u'U', group->Index), &group->Footer);
        }
        const TListDetailu &details = m_report.Detaily();
        std::vector<TPredloha> detailTexts(size_t(details.Count()));
        QHash<QString, int> detailCodes;
        // Details count from 0, so the lines of the first one start with D0.
        for (int n = 0; n < details.Count(); ++n)
            detailCodes.insert(groupCode(u'D', n), n);

        // Saved here and put back after the loop: the report carries the version of this text only
        // while its elements are created.
        const int major = m_report.VersionMajor, minor = m_report.VersionMinor,
                  revision = m_report.VersionRevision;
        m_report.VersionMajor = m_design.VerzeHlavni;
        m_report.VersionMinor = m_design.VerzeVedlejsi;
        m_report.VersionRevision = m_design.VerzeRevize;
        const QStringList &lines = m_text.Lines();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &line = lines[i];
            // These were dealt with in the earlier passes; one that was refused there must stay
            // unmarked to be kept.
            if (line.size() > 1 && (line[0] == u'I' || line[0] == u'F'))
                continue;
            const QString code = firstField(line).toString();
            if (TDesignBand *band = bands.value(code)) {
                m_design.CreateElement(*band, line);
                held[size_t(i)] = true;
            } else if (const auto detail = detailCodes.constFind(code); detail != detailCodes.cend()) {
                // Removes the code and its comma: "D0,Z,1" becomes "Z,1". Only the first code
                // goes, so a detail's own "D1," lines survive inside its template. The minimum
                // covers a line that is only "D0", which gives an empty line.
                detailTexts[size_t(*detail)].Lines().append(line.mid(std::min(line.size(), code.size() + 1)));
                held[size_t(i)] = true;
            }
        }
        m_report.VersionMajor = major;
        m_report.VersionMinor = minor;
        m_report.VersionRevision = revision;
        for (int n = 0; n < details.Count(); ++n) {
            TSestavaTyp &detail = *details.GetDetail(n);
            // A detail whose template is unchanged is not given it again. One without lines in
            // this text gets an empty template.
            if (!(detail.Predloha == detailTexts[size_t(n)]))
                detail.SetPredloha(detailTexts[size_t(n)]);
        }
    }

    // A fixed band the text gives no record takes the section as the report prints it.
    void takePrintedSections()
    {
        for (int i = 0; i < TDesignModel::kFixedBands; ++i) {
            // The report may have fewer sections than there are fixed bands; those beyond its
            // count are left as they are.
            if (m_sectionRead[size_t(i)] || i >= m_report.Sections.Count())
                continue;
            const TOddilSestavy &printed = *m_report.Sections.Get(i);
            m_design.Bands[size_t(i)].Visible = printed.Visible;
            m_design.Bands[size_t(i)].Height = printed.Height;
        }
    }

    TDesignModel &m_design;
    TSestavaTyp &m_report;
    const TPredloha &m_text;
    const bool m_detail;
    std::array<bool, TDesignModel::kFixedBands> m_sectionRead{};
};

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Lines come out in the order of Elements, which is the order readElements creates them in, so a
// written template reads back in the same sequence.
void writeElements(const TDesignBand &band, const QString &code, QStringList &lines)
{
    for (const auto &element : band.Elements)
        lines.append(element->SaveToLine(code));
}

} // namespace

// Expects an emptied design, since groups, elements and kept lines are added to those present.
void ReadTemplate(TDesignModel &design, const TPredloha &text)
{
    TemplateReader(design, text).Read();
}

void WriteTemplate(TDesignModel &design, TPredloha &text)
{
    TSestavaTyp &report = design.Sestava;
    const TPageSetup &setup = PageSetup();
    // The design is stamped with the version being written, which is why it is not const. The same
    // three numbers are spelled out in the "I,1" line below, and the two places must change
    // together.
    design.VerzeHlavni = 6;
    design.VerzeVedlejsi = 40;
    design.VerzeRevize = 1;
    const auto join = [](std::initializer_list<QString> fields) { return QStringList(fields).join(u','); };
    const auto n = [](int value) { return QString::number(value); };

    QStringList &lines = text.Lines();
    // Whatever the text held before is lost; lines the design does not understand survive only
    // through KeptLines.
    lines.clear();
    lines.append(QStringLiteral("I,0,") + quoted(design.PopisPredlohy));
    lines.append(QStringLiteral("I,1,6,40,1"));
    // The paper and margins come from the shared PageSetup(), only the columns from the report.
    lines.append(join({QStringLiteral("I,2"), n(setup.PageOrientation), n(setup.PageWidth),
                       n(setup.PageHeight), n(setup.MarginLeft), n(setup.MarginRight), n(setup.MarginTop),
                       n(setup.MarginBottom), n(report.ColumnCount), n(report.ColumnGap)}));
    const bool options[TDesignModel::kFixedBands] = {report.ReportHeadOwnPage, report.PageHeadSkipFirst,
                                                     report.BodyOwnPage, report.ReportEndOwnPage,
                                                     report.PageFootSkipLast};
    for (int i = 0; i < TDesignModel::kFixedBands; ++i) {
        const TDesignBand &band = design.Bands[size_t(i)];
        // The reverse of section(): for the report end both options give 1 + 2 = 3, for the other
        // sections only bit 0 is used.
        const int bits = int(options[i]) + (i == 3 ? 2 * int(report.ReportEndAtBottom) : 0);
        lines.append(join({QStringLiteral("I,3"), n(i), flag(band.Visible), n(band.Height), n(bits)}));
    }
    for (const auto &group : design.Skupiny) {
        // A group known only by its field's index is written with that number in the place of the
        // name.
        const QString field =
            group->FieldName.isEmpty() ? n(group->FieldIndex) : QuoteWhenNeeded(group->FieldName);
        lines.append(join({QStringLiteral("I,4"), n(group->Index), field, flag(group->Header.Visible),
                           n(group->Header.Height), flag(group->Footer.Visible), n(group->Footer.Height),
                           flag(group->NewPage)}));
    }
    lines.append(QStringLiteral("I,5,") + n(design.Hodnota5));
    lines.append(join({QStringLiteral("I,6"), n(design.ZnakovyRastr), n(design.MrizkaX), n(design.MrizkaY),
                       n(design.Radkovani), n(design.Roztec), flag(design.ZobrazitRastr),
                       flag(design.ZarovnatRastr)}));
    lines.append(join({QStringLiteral("I,7"), flag(design.VlastniPozadi), flag(design.TiskPozadi),
                       flag(design.PozadiVyrez), n(design.PozadiX), n(design.PozadiY), n(design.PozadiW),
                       n(design.PozadiH), QuoteWhenNeeded(design.SouborPozadi)}));
    for (int i = 0; i < report.Funkce.Count(); ++i) {
        const TFunkceParams &p = report.Funkce.GetFunkce(i)->GetParams();
        lines.append(join({QStringLiteral("F"), n(i), QuoteWhenNeeded(p.Name), quoted(p.Description),
                           n(p.Type), quoted(p.InitialValue), n(p.ResetLevel), quoted(p.Expression),
                           n(p.Aggregate), n(p.Width), n(p.Decimals), n(p.FloatFormat)}));
    }
    for (int i = 0; i < TDesignModel::kFixedBands; ++i)
        writeElements(design.Bands[size_t(i)], QString::fromUtf16(kFixedCodes[i]), lines);
    for (const auto &group : design.Skupiny) {
        writeElements(group->Header, groupCode(u'S', group->Index), lines);
        writeElements(group->Footer, groupCode(u'U', group->Index), lines);
    }
    const TListDetailu &details = report.Detaily();
    for (int d = 0; d < details.Count(); ++d) {
        // Each line of the detail's template gets the prefix that readElements strips, so "Z,1" in
        // the first detail becomes "D0,Z,1".
        const QString prefix = groupCode(u'D', d) + u',';
        for (const QString &line : details.GetDetail(d)->Predloha.Lines())
            lines.append(prefix + line);
    }
    // Kept lines keep their order among themselves but move behind everything else, wherever they
    // stood in the text that was read.
    lines.append(design.KeptLines);
}
