/*
 * Generates the template the wizard offers, from the chosen fields and the print area. A
 * TemplateBuilder resolves the fields against the report, lays them out side by side in columns or
 * one below another in rows, and collects the element lines. Section heights depend on where the
 * layout ended, so they are set last, and WriteTo then puts the section lines on top. A detail
 * report gets no title, date or page foot. NewTemplateHasRoom tells beforehand whether the width
 * is enough for the chosen layout.
 */
#include "report/designer/model/NewTemplate.h"

#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/NewElement.h"
#include "report/engine/template/TPredloha.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/TemplateFields.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace
{

// The narrowest field the wizard places.
constexpr qint64 kMinFieldWidth = 3;
// The report start, page head and page foot that a row layout's body must leave room for.
constexpr int kRowLayoutReserve = 144;
// The gap below a closing line.
constexpr int kClosingLineGap = 8;
// Sections are numbered 0 to 4 in the order Z, H, T, K, P, the same as the fixed bands in
// SectionLetter.
constexpr int kSectionCount = 5;

QString num(qint64 value)
{
    return QString::number(value);
}

QString quotedText(const QString &text)
{
    // The quotes keep a label with commas in one column. Quotes within the text are handled before
    // the outer ones are added.
    return u'"' + DoubleQuotes(text) + u'"';
}

// A label shown on one line: a line break would split the template line.
QString oneLine(QString text)
{
    // The pair goes first, so that a Windows line break becomes one space and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// C: the width of one character of the element font.
qint64 characterWidth(const TDesignerSettings &s)
{
    // Rounded down per character: size 10 gives 30 / 4 = 7. NewElementLine divides only after
    // multiplying by the character count, so its widths differ slightly.
    return 3 * qint64(s.ImplVyskaFontu) / 4;
}

// The row layouts' labels stand at x 0, twelve characters wide; the values after a gap.
qint64 rowLabelWidth(const TDesignerSettings &s)
{
    return 12 * characterWidth(s);
}

qint64 rowValueX(const TDesignerSettings &s)
{
    // With font size 10 the labels take 12 * 7 = 84 and the values start at 92. The space is kept
    // even when no labels are wanted.
    return rowLabelWidth(s) + 8;
}

// One chosen field resolved against the report's fields.
struct TPlacedField {
    // The field's number, or its name where SourceReference allows it.
    QString Source;
    QString Label;
    qint64 Width;
    int Alignment;
};

// Serves one WriteTo call: the collected lines are never cleared, so a second call would repeat
// the elements. The report, settings and choices are held by reference and must outlive it.
class TemplateBuilder
{
public:
    TemplateBuilder(TSestavaTyp &report, const TDesignerSettings &settings,
                    const TNewTemplateChoices &choices, int printWidth, int printHeight)
        : m_report(report), m_s(settings), m_c(choices), m_w(printWidth), m_ph(printHeight)
    {
    }

    // The element lines, then the five section lines at the top.
    void WriteTo(TPredloha &text)
    {
        const bool detail = m_report.IsDetail();
        if (m_c.Sloupec)
            columns(detail);
        else
            rows(detail);
        // Lines already in the text are kept and end up between the section lines and the new
        // elements. Inserting at 0, 1, 2 and so on keeps the sections in order; a visible first
        // section 96 high reads I,3,0,1,96.
        QStringList &lines = text.Lines();
        lines << m_lines;
        for (int i = 0; i < kSectionCount; ++i)
            lines.insert(
                i,
                QStringLiteral("I,3,%1,%2,%3").arg(i).arg(m_visible[size_t(i)]).arg(m_sections[size_t(i)]));
    }

private:
    // A text, field, label or system value element with the given font size and style.
    void element(const QString &section, int kind, const QString &source, qint64 x, qint64 y, qint64 w,
                 qint64 h, int size, int colour, int style, int alignment, const QString &text = {},
                 bool withText = false)
    {
        // The same fourteen columns, in the same order, as NewElementLine writes. The quoted text
        // is an optional fifteenth.
        QStringList fields = {section,    num(kind),
                              source,     num(x),
                              num(y),     num(w),
                              num(h),     m_s.ImplNazevFontu,
                              num(size),  num(colour),
                              num(style), num(alignment),
                              num(0),     num(m_s.ImplSkriptFontu)};
        // A separate flag, because an empty label must still write its pair of quotes.
        if (withText)
            fields << quotedText(text);
        m_lines << fields.join(u',');
    }
    void text(const QString &section, qint64 x, qint64 y, qint64 w, qint64 h, int size, int colour, int style,
              int alignment, const QString &value)
    {
        element(section, 1, QStringLiteral("0"), x, y, w, h, size, colour, style, alignment, value, true);
    }
    // A full-width line along the bottom edge of a 3 high box.
    void line(const QString &section, qint64 y)
    {
        m_lines << QStringList{section,   num(7), num(0), num(0), num(y), num(m_w), num(3),
                               QString(), num(1), num(0), num(0), num(8), num(15),  num(0)}
                       .join(u',');
    }

    void titleAndDate()
    {
        // The title ends at 80, within the 96 given to this section. The date label runs from m_w
        // - 128 to m_w - 72, exactly where the date begins, so the two must be moved together.
        text(QStringLiteral("Z"), 0, 40, m_w, 40, 24, 0, 1, 2, QStringLiteral("Nadpis sestavy"));
        element(QStringLiteral("Z"), 5, QStringLiteral("0"), m_w - 72, 0, 72, 20, 10, 0, 2, 0);
        text(QStringLiteral("Z"), m_w - 128, 0, 56, 20, 10, 0, 2, 0, QStringLiteral("Datum:"));
    }
    void pageFoot()
    {
        // The label ends at m_w - 48, where the page number starts. Both end at 28, within the 32
        // of the foot.
        text(QStringLiteral("P"), m_w - 144, 8, 96, 20, 10, 0, 2, 1, QStringLiteral("Stránka číslo:"));
        element(QStringLiteral("P"), 5, QStringLiteral("3"), m_w - 48, 8, 32, 20, 10, 0, 2, 1);
    }

    // The chosen fields still among the report's, with their sources, labels and
    // uncut widths.
    std::vector<TPlacedField> placedFields() const
    {
        std::vector<TPlacedField> placed;
        const qint64 c = characterWidth(m_s);
        for (const TChosenField &chosen : m_c.Fields) {
            const int n = fieldIndex(chosen);
            // A chosen field that the report no longer has is left out without a message.
            if (n < 0)
                continue;
            TPlacedField f;
            // The wizard's own choice decides here, not the SledPodle setting used for single
            // elements.
            f.Source = m_c.SledovatPodle
                           ? SourceReference(chosen.Name, n, m_report.IndexOfFieldName(chosen.Name))
                           : num(n);
            m_report.GetFieldLabel(n, f.Label);
            f.Label = oneLine(f.Label);
            // A negative display width counts as none. 20 characters at font size 10 give 20 * 7 +
            // 20 = 160; the minimum matters only for tiny fonts.
            const qint64 characters = std::max(0, m_report.GetDisplayWidth(n));
            f.Width = std::max(kMinFieldWidth, characters * c + 2 * qint64(m_s.ImplVyskaFontu));
            f.Alignment = TemplateAlignment(m_report.GetAlignment(n)) & 127;
            placed.push_back(f);
        }
        return placed;
    }
    // The field's place when it still has its name there, else where its name is now.
    int fieldIndex(const TChosenField &chosen) const
    {
        // The position is tried first, so that of two fields with the same name the chosen one is
        // kept. If place 3 now holds another name, the lookup by name finds where the field has
        // moved.
        if (chosen.Index >= 0 && chosen.Index < m_report.GetFieldCount()) {
            QString name;
            m_report.GetFieldName(chosen.Index, name);
            if (name == chosen.Name)
                return chosen.Index;
        }
        return m_report.IndexOfFieldName(chosen.Name);
    }

    void columns(bool detail)
    {
        if (!detail)
            titleAndDate();
        const QString labelSection = detail ? QStringLiteral("Z") : QStringLiteral("H");
        const int h = m_s.ImplVyska;
        qint64 x = 0, y = 0;
        for (TPlacedField f : placedFields()) {
            // Cut to the full width first, so a field at x 0 always fits and no empty row arises.
            // With a width of 700, fields of 300, 300 and 200 put the third on a new row, as 600 +
            // 200 exceeds 700.
            f.Width = std::min<qint64>(f.Width, m_w);
            if (x + f.Width > m_w) {
                y += h;
                x = 0;
            }
            // The label takes the same place in its own section as the value has in T, so the two
            // line up in print.
            if (m_c.PopisyPolozek) {
                if (m_c.PopisyTextem)
                    text(labelSection, x, y, f.Width, h, m_s.ImplVyskaFontu, m_s.ImplBarvaFontu,
                         m_s.ImplStylFontu, f.Alignment, f.Label);
                else
                    element(labelSection, 3, f.Source, x, y, f.Width, h, m_s.ImplVyskaFontu,
                            m_s.ImplBarvaFontu, m_s.ImplStylFontu, f.Alignment);
            }
            element(QStringLiteral("T"), 2, f.Source, x, y, f.Width, h, m_s.ImplVyskaFontu,
                    m_s.ImplBarvaFontu, m_s.ImplStylFontu, f.Alignment);
            x += f.Width;
        }
        // Closes the row still open; without any fields y stays 0.
        if (x > 0)
            y += h;
        // With height 20, one row ends at 20 and gets no line; two rows end at 40, get a line
        // there and make y 48.
        if (y > h) {
            // Several rows per record: a line closes each record.
            line(QStringLiteral("T"), y);
            y += kClosingLineGap;
        }
        line(labelSection, y);
        if (detail) {
            // Labels went into Z here, so Z takes the label height and H is hidden. The line's box
            // is 3 high, which leaves 5 of the gap below it.
            m_sections = {y + kClosingLineGap, 16, y, 16, 16};
            m_visible = {1, 0, 1, 0, 0};
            return;
        }
        pageFoot();
        // The start section is fixed at 96 for title and date, and the label height moves to H.
        m_sections = {96, y + kClosingLineGap, y, 16, 32};
        m_visible = {1, 1, 1, 0, 1};
    }

    void rows(bool detail)
    {
        if (detail) {
            line(QStringLiteral("Z"), 5);
        } else {
            titleAndDate();
            line(QStringLiteral("H"), 5);
        }
        const int h = m_s.ImplVyska;
        const qint64 labelWidth = rowLabelWidth(m_s);
        const qint64 valueX = rowValueX(m_s);
        qint64 y = 0;
        for (TPlacedField f : placedFields()) {
            // The values share the width with the label column, so only what lies right of valueX
            // is available.
            f.Width = std::min<qint64>(f.Width, m_w - valueX);
            if (m_c.PopisyPolozek) {
                if (m_c.PopisyTextem)
                    text(QStringLiteral("T"), 0, y, labelWidth, h, m_s.ImplVyskaFontu, m_s.ImplBarvaFontu,
                         m_s.ImplStylFontu, 1, f.Label);
                else
                    element(QStringLiteral("T"), 3, f.Source, 0, y, labelWidth, h, m_s.ImplVyskaFontu,
                            m_s.ImplBarvaFontu, m_s.ImplStylFontu, 1);
            }
            element(QStringLiteral("T"), 2, f.Source, valueX, y, f.Width, h, m_s.ImplVyskaFontu,
                    m_s.ImplBarvaFontu, m_s.ImplStylFontu, f.Alignment);
            // The test comes after placing, so the first field is always written. With a page
            // height of 1000 and rows of 20 the limit is 856: after 42 fields y is 840, the next
            // would end at 860, and the loop stops.
            y += h;
            // The fields that would not fit on one page are left out.
            if (y + h > qint64(m_ph) - kRowLayoutReserve)
                break;
        }
        // The same gap is used above the line and again below it: one field of height 20 puts the
        // line at 28 and makes the section 36 high.
        y += kClosingLineGap;
        line(QStringLiteral("T"), y);
        if (detail) {
            m_sections = {16, 16, y + kClosingLineGap, 16, 16};
            m_visible = {1, 0, 1, 0, 0};
            return;
        }
        pageFoot();
        // The heights 96, 16 and 32 add up to kRowLayoutReserve, so a change to one of them must
        // be made there too.
        m_sections = {96, 16, y + kClosingLineGap, 16, 32};
        m_visible = {1, 1, 1, 0, 1};
    }

    TSestavaTyp &m_report;
    const TDesignerSettings &m_s;
    const TNewTemplateChoices &m_c;
    // 64 bits wide, so sums of field widths and positions are compared without overflow.
    const qint64 m_w;
    const int m_ph;
    QStringList m_lines;
    std::array<qint64, kSectionCount> m_sections{};
    std::array<int, kSectionCount> m_visible{};
};

} // namespace

bool NewTemplateHasRoom(const TDesignerSettings &settings, bool sloupec, int printWidth)
{
    // Columns can use the whole width, rows only what the labels leave: at font size 10 the
    // narrowest usable row layout is 92 + 3 = 95.
    const qint64 room = sloupec ? qint64(printWidth) : qint64(printWidth) - rowValueX(settings);
    return room >= kMinFieldWidth;
}

// Expects NewTemplateHasRoom to hold for the same settings, layout and width, and does not test
// it. Otherwise the value fields of a row layout could get a width of zero or less.
void GenerateNewTemplate(TPredloha &text, TSestavaTyp &report, const TDesignerSettings &settings,
                         const TNewTemplateChoices &choices, int printWidth, int printHeight)
{
    TemplateBuilder(report, settings, choices, printWidth, printHeight).WriteTo(text);
}
