/*
 * Composes the comma-separated template line for an element the user inserts, and separately
 * aligns rectangles to the raster. NewElementLine starts from the new-element defaults, lets the
 * kind of element override width, place, alignment and source, then joins fourteen columns in a
 * fixed order. SourceReference decides between name and number for the source column, and
 * SectionLetter gives the first column. Nothing is stored here: the line is returned to the
 * caller.
 */
#include "report/designer/model/NewElement.h"

#include "platform/text/cp1250.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/engine/expr/TListFunkci.h"
#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/page/Arithmetic.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/TSiReportElement.h"

#include <algorithm>
#include <climits>

int TemplateAlignment(Qt::Alignment alignment)
{
    // Right is tested before centre, so it wins if both flags are set. Vertical flags are ignored,
    // and left, justified or no horizontal flag gives 0.
    if (alignment & Qt::AlignRight)
        return 1;
    if (alignment & Qt::AlignHCenter)
        return 2;
    return 0;
}

QString SourceReference(const QString &name, int index, int indexOfName)
{
    // The empty test must come first because front() needs a character. Comparing the indexes
    // catches duplicate names: for item 4 whose name is found at 2, the result is the number 4.
    // The code page round trip rejects names that would be altered when saved.
    const bool readsBack = !name.isEmpty() && name.size() <= TSiReportElement::kMaxNameLength &&
                           !name.front().isDigit() && !name.contains(u',') && !name.contains(u'"') &&
                           !name.contains(u'\n') && !name.contains(u'\r') && indexOfName == index &&
                           plat::fromCp1250(plat::toCp1250(name)) == name;
    return readsBack ? name : QString::number(index);
}

QChar SectionLetter(int band)
{
    static const char letters[] = "ZHTKP";
    if (band >= 0 && band < 5)
        return QChar::fromLatin1(letters[band]);
    // From 5 on the bands alternate: 5 is S, 6 is U, 7 is S.
    return band % 2 == 1 ? u'S' : u'U';
}

namespace
{

bool isShape(int kind)
{
    // A range test, so the kinds from kLine to kEllipse must keep consecutive numbers.
    return kind >= TSiReportElement::kLine && kind <= TSiReportElement::kEllipse;
}

} // namespace

QString NewElementLine(TSestavaTyp &report, const TDesignerSettings &settings, int band, int kind,
                       int sourceIndex, int x, int y, int sheetWidth)
{
    int width = settings.ImplSirka;
    int alignment = settings.ImplZarovnani;
    QString source = QString::number(sourceIndex);
    const bool field = kind == TSiReportElement::kFieldValue || kind == TSiReportElement::kFieldLabel;
    if (field) {
        // Three quarters of the font size per character, multiplied before dividing: 20 characters
        // at size 10 give 600 / 4 = 150. The result is capped at half the sheet, and the minimum
        // size is applied last so that it wins on a very narrow sheet.
        const qint64 wanted = qint64(report.GetDisplayWidth(sourceIndex)) * 3 * settings.ImplVyskaFontu / 4;
        width = int(std::max<qint64>(std::min<qint64>(sheetWidth / 2, wanted), kMinElementSize));
        alignment = TemplateAlignment(report.GetAlignment(sourceIndex)) & ~0x80;
        if (settings.SledPodle) {
            QString name;
            report.GetFieldName(sourceIndex, name);
            source = SourceReference(name, sourceIndex, report.IndexOfFieldName(name));
        }
    } else if (kind == TSiReportElement::kDetail) {
        // A detail spans the whole sheet, so the caller's x is dropped.
        width = sheetWidth;
        x = 0;
        alignment = 0;
    } else if (kind == TSiReportElement::kFunctionValue) {
        // When no function is found, the default alignment and the plain number remain.
        if (const TRadekFunkce *function = report.Funkce.GetFunkce(sourceIndex)) {
            if (function->GetParams().Type == TRadekFunkce::NumberType)
                alignment = 1;
            if (settings.SledPodle)
                source = SourceReference(function->Name(), sourceIndex,
                                         report.Funkce.IndexOfName(function->Name()));
        }
    } else if (kind == TSiReportElement::kPicture) {
        alignment = 0;
    }
    const bool shape = isShape(kind);
    // Shapes have no text, so the font size, style and script columns get fixed values instead of
    // the user's defaults.
    const int a = shape ? 1 : settings.ImplVyskaFontu;
    const int c = shape ? 0 : settings.ImplStylFontu;
    const int e = shape ? 15 : 0;
    const int f = shape ? 0 : settings.ImplSkriptFontu;
    // Each arg() fills the lowest marker left, so the calls must stay in column order.
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,%12,%13,%14")
        .arg(SectionLetter(band))
        .arg(kind)
        .arg(source)
        .arg(x)
        .arg(y)
        .arg(width)
        .arg(settings.ImplVyska)
        .arg(settings.ImplNazevFontu)
        .arg(a)
        .arg(settings.ImplBarvaFontu)
        .arg(c)
        .arg(alignment)
        .arg(e)
        .arg(f);
}

namespace
{

// One axis: both edges onto the raster, unless that leaves it too narrow.
void snapAxis(int &start, int &length, double step)
{
    const int from = SnapToGrid(start, step);
    // The far edge is added in 64 bits and capped, since start plus length may exceed an int. The
    // length then follows from the two snapped edges; if both land on the same raster line it
    // would be 0, and the axis is left untouched.
    const int to = SnapToGrid(int(std::min<qint64>(qint64(start) + length, INT_MAX)), step);
    if (to - from < kMinElementSize)
        return;
    start = from;
    length = to - from;
}

} // namespace

TElementRect SnapRectToRaster(const TElementRect &r, double stepX, double stepY)
{
    TElementRect snapped = r;
    snapAxis(snapped.X, snapped.Width, stepX);
    snapAxis(snapped.Y, snapped.Height, stepY);
    return snapped;
}
