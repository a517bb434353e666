/*
 * Writes one stored page as an HTML document in windows-1250, its elements as absolutely
 * positioned blocks with one pixel per 1/100 inch. SaveHtmlPage walks the elements in order and
 * elementHtml appends the markup for each one. Pictures and barcodes are first saved as bitmap
 * files and then referenced by name; a guard object deletes those files again unless the whole
 * page reached the stream. SaveHtmlPageFile builds the page in memory before it touches the target
 * file.
 */
#include "report/engine/store/HtmlPages.h"

#include "platform/text/cp1250.h"
#include "report/engine/page/TemplateFonts.h"
#include "report/engine/rtf/LineTexts.h"
#include "report/engine/store/DrawElement.h"
#include "report/engine/store/HtmlBitmaps.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/TSiReportElement.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstdint>
#include <exception>

namespace
{

// A text as it may stand in element content or in a double-quoted attribute value:
// "&", "<", ">" and the double quote as entities.
QString htmlEscaped(QStringView text)
{
    return text.toString().toHtmlEscaped();
}

QString colour(QRgb c)
{
    // Each channel is padded to two hexadecimal digits, so red 255, green 128, blue 0 gives
    // #ff8000; without the padding small values would shorten the number.
    return QStringLiteral("#%1%2%3")
        .arg(qRed(c), 2, 16, QLatin1Char('0'))
        .arg(qGreen(c), 2, 16, QLatin1Char('0'))
        .arg(qBlue(c), 2, 16, QLatin1Char('0'));
}

QString penStyleName(int style)
{
    switch (style) {
    case 1:
    case 3:
        return QStringLiteral("dashed");
    case 2:
    case 4:
        return QStringLiteral("dotted");
    default:
        return QStringLiteral("solid");
    }
}

QString block(int left, int top, int width, int height)
{
    // The style text names top before left while the parameters come the other way round, so the
    // argument order here has to follow the text.
    return QStringLiteral("position: absolute; top: %1px; left: %2px; width: %3px; height: %4px;")
        .arg(top)
        .arg(left)
        .arg(width)
        .arg(height);
}

QString block(const TVystPrvek &o)
{
    return block(o.Left, o.Top, o.Width, o.Height);
}

// The set sides, in the order top, right, bottom, left, each with `rest`.
QString sides(const TSiReportElement &e, const QString &rest)
{
    // Stays empty when no side is set; textHtml relies on that to leave out the frame block.
    QString out;
    if (e.FrameTop())
        out += QStringLiteral(" border-top") + rest;
    if (e.FrameRight())
        out += QStringLiteral(" border-right") + rest;
    if (e.FrameBottom())
        out += QStringLiteral(" border-bottom") + rest;
    if (e.FrameLeft())
        out += QStringLiteral(" border-Left") + rest;
    return out;
}

QString allSides(const QString &rest)
{
    return QStringLiteral(" border-top") + rest + QStringLiteral(" border-right") + rest +
           QStringLiteral(" border-bottom") + rest + QStringLiteral(" border-Left") + rest;
}

QString penSide(const TSiReportElement &e)
{
    // Begins with the colon because callers of this string append it directly to a property name
    // such as border-top.
    return QStringLiteral(": %1px %2 %3;").arg(e.PenWidth).arg(penStyleName(e.PenStyle), colour(e.PenColor));
}

const QString kFrameSide = QStringLiteral(": 1px solid #000000;");

// The font, the colour and the text `t` (already in HTML) of a text block, closing it.
QString fontPart(const TSiReportElement &e, const QString &t)
{
    plat::Font font = e.Font;
    ReplaceRomanFont(font);
    // The caller has already opened the block and its style attribute, and the quote at the end of
    // this piece closes them. Position and frame must therefore be written before this part. The
    // font name is escaped so that a quote in it cannot end the attribute early.
    QString out = QStringLiteral(" font: %1pt %2; color: %3\">")
                      .arg(font.size)
                      .arg(htmlEscaped(font.name), colour(font.color));
    // Without the margin a paragraph sits a line lower than its unaligned neighbours.
    if (e.Alignment == 1)
        out += QStringLiteral("<p align=\"right\" style=\"margin: 0\">");
    else if (e.Alignment == 2)
        out += QStringLiteral("<p align=\"center\" style=\"margin: 0\">");
    const int style = font.style;
    if (style & plat::fsBold)
        out += QStringLiteral("<b>");
    if (style & plat::fsUnderline)
        out += QStringLiteral("<u>");
    if (style & plat::fsItalic)
        out += QStringLiteral("<i>");
    if (style & plat::fsStrikeOut)
        out += QStringLiteral("<strike>");
    out += t;
    // Closed in the reverse order of opening, so that the tags nest properly.
    if (style & plat::fsStrikeOut)
        out += QStringLiteral("</strike>");
    if (style & plat::fsItalic)
        out += QStringLiteral("</i>");
    if (style & plat::fsUnderline)
        out += QStringLiteral("</u>");
    if (style & plat::fsBold)
        out += QStringLiteral("</b>");
    return out + QStringLiteral("</DIV>\n");
}

// One laid-out line: a blank right after a visible character stays, any other blank or
// control character becomes a fixed space, so runs of blanks keep their width.
QString lineText(QStringView line)
{
    // An "a", three blanks and a "b" become the "a", one ordinary space, two fixed spaces and the
    // "b". Browsers collapse runs of ordinary spaces, so at most one may follow a visible
    // character. A blank at the start of the line is fixed too, which preserves indents.
    QString out;
    bool afterVisible = false;
    for (const QChar ch : line) {
        if (ch.unicode() > u' ') {
            out += htmlEscaped(QStringView(&ch, 1));
            afterVisible = true;
        } else {
            out += afterVisible && ch == u' ' ? QStringLiteral(" ") : QStringLiteral("&nbsp;");
            afterVisible = false;
        }
    }
    return out;
}

// The whole text of a block; of rich text the characters it renders, never its source.
QString shownText(const TVystPrvek &o)
{
    if (!o.Element->Rtf())
        return o.GetText();
    TRadky whole;
    whole.AddLine(0, 0, 0, std::int32_t(o.GetText().size()));
    // Copied into a string at once, because the temporary LineTexts is gone after this statement.
    return LineTexts(whole, o.GetText(), true).Line(0).toString();
}

QString textHtml(const TVystPrvek &o)
{
    const TSiReportElement &e = *o.Element;
    const TRadky *lines = o.Lines();
    if (lines && e.Rtf())
        return {};
    // Without at least two lines the text goes out as one block that carries its own frame. From
    // two lines on, each line gets a block of its own, so the breaks stay where the layout put
    // them.
    if (!lines || lines->Count() < 2)
        return QStringLiteral("<DIV STYLE=\"") + block(o) + sides(e, kFrameSide) +
               fontPart(e, htmlEscaped(shownText(o)));
    const LineTexts texts(*lines, o.GetText(), false);
    QString out;
    // Tops from the running sum in layout units, so rounding never adds up.
    std::int64_t shownHeight = 0;
    const int last = std::min(o.LastLine, lines->Count() - 1);
    for (int i = std::max(o.FirstLine, 0); i <= last; ++i) {
        // With lines of 1000 units the tops lie at 0, 13 and 27 pixels (2000 / 72, cut); adding up
        // the cut heights of 13 would put the third line at 26.
        const std::int32_t height = lines->GetLine(i).Height;
        out += QStringLiteral("<DIV STYLE=\"") +
               block(o.Left, o.Top + int(shownHeight / 72), o.Width, height / 72) +
               fontPart(e, lineText(texts.Line(i)));
        shownHeight += height;
    }
    // The line blocks cover only their own strips, so the frame is drawn by one more, empty block
    // over the element's whole rectangle.
    const QString frame = sides(e, kFrameSide);
    if (!frame.isEmpty())
        out += QStringLiteral("<DIV STYLE=\"") + block(o) + frame + QStringLiteral(" font: 0pt\"></DIV>\n");
    return out;
}

QString lineHtml(const TVystPrvek &o)
{
    const TSiReportElement &e = *o.Element;
    return QStringLiteral("<DIV STYLE=\"font: 0pt; ") + block(o) + sides(e, penSide(e)) +
           QStringLiteral("\"></DIV>\n");
}

// Rounded rectangles and ellipses also come out as plain filled rectangles; the brush colour and
// the pen are carried over, the brush style is not.
QString shapeHtml(const TVystPrvek &o)
{
    const TSiReportElement &e = *o.Element;
    QString out =
        QStringLiteral("<DIV STYLE=\"font: 0pt; background-color: %1; ").arg(colour(e.BrushColor)) + block(o);
    // A pen width of 0 means no outline, so the borders are left out altogether.
    if (e.PenWidth > 0)
        out += allSides(penSide(e));
    return out + QStringLiteral("\"></DIV>\n");
}

QString imageHtml(const TVystPrvek &o, const QString &frame, const QString &bitmapName)
{
    // The bitmap name goes in without the folder, so the browser looks for it relative to the
    // page.
    return QStringLiteral("<DIV STYLE=\"font: 0pt; ") + block(o) + frame + QStringLiteral("\"><IMG SRC=\"") +
           htmlEscaped(bitmapName) + QStringLiteral("\" ALT=\"\"></DIV>\n");
}

// Writes the page's bitmaps and remembers them, so that a page that fails leaves none.
class BitmapFolder
{
public:
    explicit BitmapFolder(const QString &dir) : m_dir(dir) {}
    // Runs on every way out of SaveHtmlPage, early returns and exceptions included, and removes
    // the files unless keep() was called before.
    ~BitmapFolder()
    {
        if (!m_kept)
            for (const QString &path : m_written)
                QFile::remove(path);
    }
    // Not copyable, since a copy's destructor would remove files that the other object still
    // answers for.
    BitmapFolder(const BitmapFolder &) = delete;
    BitmapFolder &operator=(const BitmapFolder &) = delete;

    // A 24-bit BMP file.
    bool save(const QString &name, const QImage &bitmap)
    {
        const QString path = m_dir.isEmpty() ? name : QDir(m_dir).filePath(name);
        QSaveFile file(path);
        // QSaveFile replaces the target only on commit, so a failed write leaves no partial
        // bitmap. The path is remembered only after that, when there is a file to remove.
        if (!file.open(QIODevice::WriteOnly) || !bitmap.save(&file, "BMP") || !file.commit())
            return false;
        m_written << path;
        return true;
    }
    void keep() { m_kept = true; }

private:
    QString m_dir;
    QStringList m_written;
    bool m_kept = false;
};

// The element's HTML; false when its bitmap could not be written.
bool elementHtml(const TVystPrvek &o, const QString &bitmapName, BitmapFolder &bitmaps, QString &out)
{
    const TSiReportElement &e = *o.Element;
    switch (e.Kind) {
    case TSiReportElement::kText:
    case TSiReportElement::kFieldLabel:
    case TSiReportElement::kParameter:
    case TSiReportElement::kSystemValue:
    case TSiReportElement::kFunctionValue:
        out += textHtml(o);
        return true;
    case TSiReportElement::kFieldValue:
        // A field value that holds a picture continues into the picture kinds below.
        if (!o.IsPicture) {
            out += textHtml(o);
            return true;
        }
        [[fallthrough]];
    case TSiReportElement::kPicture:
    case TSiReportElement::kPaintBox: {
        const QImage *picture = ElementPicture(o);
        // Nothing to show: no picture, an empty one (a file that did not load), or an
        // empty rectangle.
        if (!picture || picture->isNull() || o.Width <= 0 || o.Height <= 0)
            return true;
        const QImage bitmap = HtmlPictureBitmap(o, *picture);
        // A bitmap too large to draw is no error: the element is left out and the page goes on.
        // Only a bitmap that cannot be written returns false and ends the page.
        if (bitmap.isNull())
            return true;
        if (!bitmaps.save(bitmapName, bitmap))
            return false;
        const QString frame = e.Kind == TSiReportElement::kFieldValue ? sides(e, penSide(e)) : QString();
        out += imageHtml(o, frame, bitmapName);
        return true;
    }
    case TSiReportElement::kLine:
        out += lineHtml(o);
        return true;
    case TSiReportElement::kRectangle:
    case TSiReportElement::kRoundRectangle:
    case TSiReportElement::kEllipse:
        out += shapeHtml(o);
        return true;
    case TSiReportElement::kBarcode: {
        if (o.Width <= 0 || o.Height <= 0)
            return true;
        const QImage bitmap = HtmlBarcodeBitmap(o);
        if (bitmap.isNull())
            return true;
        if (!bitmaps.save(bitmapName, bitmap))
            return false;
        out += imageHtml(o, QString(), bitmapName);
        return true;
    }
    default:
        return true;
    }
}

} // namespace

QString ReplaceExtension(const QString &fileName, const QString &replacement)
{
    // The suffix is what follows the last dot, and the extra 1 takes the dot away too: "list.htm"
    // with "2.html" gives "list2.html". A name without a suffix simply gets the replacement
    // appended.
    const QString suffix = QFileInfo(fileName).suffix();
    const QString stem = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return stem + replacement;
}

QString HtmlPageFileName(const QString &fileName, int pageIndex)
{
    return ReplaceExtension(fileName, QStringLiteral("%1.html").arg(pageIndex + 1));
}

QString HtmlPagePictureName(const QString &pictureName, int pageIndex)
{
    // The underscore separates the page number from an element number added later. For "pic.bmp",
    // page 1 with element 11 gives "pic1_11.bmp" and page 11 with element 1 gives "pic11_1.bmp";
    // without it both would be "pic111.bmp".
    return ReplaceExtension(pictureName, QStringLiteral("%1_.bmp").arg(pageIndex + 1));
}

QString HtmlBitmapName(const QString &pictureName, int elementNumber)
{
    return ReplaceExtension(pictureName, QStringLiteral("%1.bmp").arg(elementNumber));
}

bool TSestVystup::SaveHtmlPage(QIODevice &stream, const QString &dir, int index,
                               const QString &pictureName) const
{
    if (index < 0 || index >= PageCount())
        return false;
    // Created before anything that can fail, so that each early return below also cleans up the
    // bitmaps written so far.
    BitmapFolder bitmaps(dir);
    QString html =
        QStringLiteral("<!DOCTYPE html>\n"
                       "<HTML> <HEAD> <TITLE> </TITLE>\n"
                       "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">\n"
                       "<META NAME=\"Creator\" CONTENT=\"MirelReportGenerator\">\n"
                       "</HEAD> <BODY BGCOLOR = \"#FFFFFF\">\n");
    // Exceptions while the page is fetched or its elements are built become a plain false, the
    // same answer as for a failed write.
    try {
        const TStranaPrvku &page = *GetPage(index);
        // The number in a bitmap name is the element's position on the page, counted from 1. Texts
        // and lines use up numbers too, so the names may have gaps but never repeat within a page.
        for (int i = 0; i < page.Count(); ++i)
            if (!elementHtml(*page.GetElement(i), HtmlBitmapName(pictureName, i + 1), bitmaps, html))
                return false;
    } catch (const std::exception &) {
        return false;
    }
    html += QStringLiteral("</BODY> </HTML>\n");
    // The encoding has to match the charset named in the page's head. Nothing has been sent to the
    // stream up to here, so a failing element leaves it untouched.
    const QByteArray bytes = plat::toCp1250(html);
    // A short write counts as a failure; the bitmaps are kept only after the stream has taken
    // every byte.
    if (stream.write(bytes) != bytes.size())
        return false;
    bitmaps.keep();
    return true;
}

bool SaveHtmlPageFile(const TSestVystup &store, const QString &dir, const QString &fileName, int pageIndex,
                      const QString &pictureName)
{
    // Building the page in memory means the target file is not opened until the page is complete.
    QBuffer page;
    page.open(QIODevice::WriteOnly);
    if (!store.SaveHtmlPage(page, dir, pageIndex, pictureName))
        return false;
    QSaveFile file(dir.isEmpty() ? fileName : QDir(dir).filePath(fileName));
    // The chain stops at the first step that fails, and without the commit an existing file of
    // that name keeps its old content.
    return file.open(QIODevice::WriteOnly) && file.write(page.data()) == page.size() && file.commit();
}
