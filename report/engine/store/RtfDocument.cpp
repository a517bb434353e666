#include "report/engine/store/RtfDocument.h"

#include "platform/text/cp1250.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/TemplateFonts.h"
#include "report/engine/rtf/LineTexts.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/TSiReportElement.h"

#include <QSaveFile>
#include <algorithm>
#include <vector>

namespace
{

using E = TSiReportElement;

char16_t foldAscii(QChar ch)
{
    const char16_t u = ch.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
}

// Letter case of ASCII letters aside, as the tables are sorted and searched.
int compareEntries(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = foldAscii(a[i]), y = foldAscii(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool entryBefore(const QString &a, const QString &b)
{
    return compareEntries(a, b) < 0;
}

// Keeps the table sorted; an entry equal to one there (case aside) is not added.
void addEntry(QStringList &table, const QString &entry)
{
    const auto at = std::lower_bound(table.begin(), table.end(), entry, entryBefore);
    if (at == table.end() || compareEntries(*at, entry) != 0)
        table.insert(at, entry);
}

// A backslash or a brace in a text or a font name would start a control word or a group.
QString rtfEscaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        if (ch == u'\\' || ch == u'{' || ch == u'}')
            out += u'\\';
        out += ch;
    }
    return out;
}

bool isGraphic(int kind)
{
    return kind >= E::kLine && kind <= E::kEllipse;
}

// The colour an element draws with: the pen for lines and shapes, the font otherwise.
// Elements that never take a font from their template line (lines, shapes, pictures,
// barcodes, paint boxes) keep the default font, Arial in black, and add it too.
QRgb foregroundOf(const E &e)
{
    return isGraphic(e.Kind) ? e.PenColor : e.Font.color;
}

// Writes one document: the header with its tables, then page after page.
class RtfDocumentWriter
{
public:
    explicit RtfDocumentWriter(const TSestVystup &store) : m_store(store), m_setup(PageSetup())
    {
        store.CollectFontsAndColors(m_fonts, m_colors);
    }

    QString Write()
    {
        m_out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deftab720{\\fonttbl");
        for (int i = 0; i < m_fonts.size(); ++i)
            m_out += QStringLiteral("\\f%1").arg(i) + m_fonts[i];
        m_out += QStringLiteral("}{\\colortbl") + m_colors.join(QString()) + u'}';
        m_out += QStringLiteral("{\\info{\\doccomm dunra}}");
        m_out += QStringLiteral("\\viewkind1\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6"
                                "\\headery0\\footery0\r\n")
                     .arg(Twips(GetPageWidth()))
                     .arg(Twips(GetPageHeight()))
                     .arg(Twips(m_setup.MarginLeft))
                     .arg(Twips(m_setup.MarginRight))
                     .arg(Twips(m_setup.MarginTop))
                     .arg(Twips(m_setup.MarginBottom));
        for (int p = 0; p < m_store.PageCount(); ++p) {
            m_out += u'{';
            const TStranaPrvku &page = *m_store.GetPage(p);
            for (int i = 0; i < page.Count(); ++i)
                writeElement(*page.GetElement(i));
            // Without \pard the break would stay in the last frame's paragraph and every
            // page's frames would land on one page.
            m_out +=
                p + 1 < m_store.PageCount() ? QStringLiteral("\\par\\pard\\page}") : QStringLiteral("\\par}");
        }
        m_out += u'}';
        return m_out;
    }

private:
    int fontIndex(const E &e) const { return RtfEntryIndex(m_fonts, RtfFontEntry(e.Font.name)); }
    int colorIndex(QRgb color) const { return RtfEntryIndex(m_colors, RtfColorEntry(color)); }

    // The frame: exact height (negative), its place from the paper's corner.
    void position(int width, int height, int y, int x)
    {
        m_out += QStringLiteral("\\pvpg\\phpg\\absw%1\\absh%2\\posy%3\\posx%4")
                     .arg(width)
                     .arg(-height)
                     .arg(y)
                     .arg(x);
    }

    void textPart(const TVystPrvek &o, QStringView text)
    {
        const E &e = *o.Element;
        plat::Font font = e.Font;
        ReplaceRomanFont(font);
        const int style = font.style;
        QString openers, closers;
        if (style & plat::fsBold) {
            openers += QStringLiteral("\\b");
            closers.prepend(QStringLiteral("\\b0"));
        }
        if (style & plat::fsUnderline) {
            openers += QStringLiteral("\\ul");
            closers.prepend(QStringLiteral("\\ul0"));
        }
        if (style & plat::fsItalic) {
            openers += QStringLiteral("\\i");
            closers.prepend(QStringLiteral("\\i0"));
        }
        if (style & plat::fsStrikeOut) {
            openers += QStringLiteral("\\strike");
            closers.prepend(QStringLiteral("\\strike0"));
        }
        openers += e.Alignment == 1 ? QStringLiteral("\\qr")
                                    : (e.Alignment == 2 ? QStringLiteral("\\qc") : QStringLiteral("\\ql"));
        m_out += QStringLiteral("\\f%1\\cf%2\\fs%3 ")
                     .arg(fontIndex(e))
                     .arg(colorIndex(e.Font.color))
                     .arg(2 * font.size);
        m_out += openers + u' ' + rtfEscaped(text) + u' ' + closers;
    }

    void writeText(const TVystPrvek &o)
    {
        const E &e = *o.Element;
        const TRadky *lines = o.Lines();
        // Laid-out rich text has no plain form in a frame.
        if (lines && e.Rtf())
            return;
        const int x = Twips(o.Left + m_setup.MarginLeft);
        if (!lines || lines->Count() < 2) {
            m_out += QStringLiteral("\\par\\pard");
            if (e.FrameTop())
                m_out += QStringLiteral("\\brdrt\\brdrs\\brdrw20 ");
            if (e.FrameLeft())
                m_out += QStringLiteral("\\brdrl\\brdrs\\brdrw20 ");
            if (e.FrameBottom())
                m_out += QStringLiteral("\\brdrb\\brdrs\\brdrw20 ");
            if (e.FrameRight())
                m_out += QStringLiteral("\\brdrr\\brdrs\\brdrw20 ");
            position(Twips(o.Width), Twips(o.Height), Twips(o.Top + m_setup.MarginTop), x);
            textPart(o, e.Rtf() ? renderedText(o.GetText()) : o.GetText());
            return;
        }
        const LineTexts texts(*lines, o.GetText(), false);
        qint64 above = 0; // the shown lines before this one, in layout units
        const int last = std::min(o.LastLine, lines->Count() - 1);
        for (int i = std::max(o.FirstLine, 0); i <= last; ++i) {
            const int height = lines->GetLine(i).Height;
            m_out += QStringLiteral("\r\n\\par\\pard");
            position(Twips(o.Width), Twips(height / 72), Twips(o.Top + m_setup.MarginTop + int(above / 72)),
                     x);
            QString line = texts.Line(i).toString();
            for (QChar &ch : line)
                if (ch <= u' ')
                    ch = u' ';
            textPart(o, line);
            above += height;
        }
    }

    // The characters a rich text shows, as its reader renders them.
    static QString renderedText(const QString &text)
    {
        TRadky whole;
        whole.AddLine(0, 0, 0, std::int32_t(text.size())); // rendering never lengthens a text
        return LineTexts(whole, text, true).Line(0).toString();
    }

    void writeLine(const E &e, const TVystPrvek &o)
    {
        static const char *const dashes[] = {"", "\\brdrdash", "\\brdrdot", "\\brdrdashd", "\\brdrdashdd"};
        const QString dash =
            e.PenStyle >= 1 && e.PenStyle <= 4 ? QString::fromLatin1(dashes[e.PenStyle]) : QString();
        const QString side = QStringLiteral("\\brdrs%1\\brdrw%2\\brdrcf%3 ")
                                 .arg(dash)
                                 .arg(e.PenWidth * 12)
                                 .arg(colorIndex(e.PenColor));
        m_out += QStringLiteral("\\par\\pard");
        if (e.FrameTop())
            m_out += QStringLiteral("\\brdrt") + side;
        if (e.FrameLeft())
            m_out += QStringLiteral("\\brdrl") + side;
        if (e.FrameBottom())
            m_out += QStringLiteral("\\brdrb") + side;
        if (e.FrameRight())
            m_out += QStringLiteral("\\brdrr") + side;
        framePosition(o);
    }

    // Every shape is a rectangle: its outline on all four sides, its brush as the shading.
    void writeShape(const E &e, const TVystPrvek &o)
    {
        m_out += QStringLiteral("\\par\\pard");
        if (e.PenWidth * 12 > 0) {
            const QString side = QStringLiteral("\\brdrs\\brdrw%1\\brdrcf%2 ")
                                     .arg(e.PenWidth * 12)
                                     .arg(colorIndex(e.PenColor));
            for (const char *name : {"\\brdrt", "\\brdrl", "\\brdrb", "\\brdrr"})
                m_out += QString::fromLatin1(name) + side;
        }
        framePosition(o);
        m_out += QStringLiteral("\\cbpat%1").arg(colorIndex(e.BrushColor));
    }

    void framePosition(const TVystPrvek &o)
    {
        position(Twips(o.Width), Twips(o.Height), Twips(o.Top + m_setup.MarginTop),
                 Twips(o.Left + m_setup.MarginLeft));
    }

    void writeElement(const TVystPrvek &o)
    {
        const E &e = *o.Element;
        if (o.IsText())
            writeText(o);
        else if (e.Kind == E::kLine)
            writeLine(e, o);
        else if (isGraphic(e.Kind))
            writeShape(e, o);
    }

    const TSestVystup &m_store;
    const TPageSetup &m_setup;
    QStringList m_fonts, m_colors;
    QString m_out;
};

} // namespace

int Twips(int hundredths)
{
    return int(qint64(hundredths) * 1440 / 100);
}

QString RtfFontEntry(const QString &name)
{
    return QStringLiteral("\\fnil ") + rtfEscaped(name) + u';';
}

QString RtfColorEntry(QRgb color)
{
    return QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color));
}

int RtfEntryIndex(const QStringList &table, const QString &entry)
{
    const auto at = std::lower_bound(table.begin(), table.end(), entry, entryBefore);
    return at != table.end() && compareEntries(*at, entry) == 0 ? int(at - table.begin()) : 0;
}

void TSestVystup::CollectFontsAndColors(QStringList &fonts, QStringList &colors) const
{
    fonts.clear();
    colors.clear();
    for (const auto &page : m_pages) {
        for (int i = 0; i < page->Count(); ++i) {
            const E &e = *page->GetElement(i)->Element;
            addEntry(fonts, RtfFontEntry(e.Font.name));
            addEntry(colors, RtfColorEntry(foregroundOf(e)));
            if (isGraphic(e.Kind))
                addEntry(colors, RtfColorEntry(e.BrushColor));
        }
    }
}

bool TSestVystup::SaveRtf(QIODevice &stream) const
{
    if (PageCount() == 0)
        return false;
    // Made whole before the first byte goes out: no page can end half written, and a
    // failed write is reported, never taken for a document.
    const QByteArray bytes = plat::toCp1250(RtfDocumentWriter(*this).Write());
    return stream.write(bytes) == bytes.size();
}

bool TSestVystup::SaveRtfFile(const QString &fileName) const
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && SaveRtf(file) && file.commit())
        return true;
    file.cancelWriting();
    return false;
}
