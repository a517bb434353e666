/*
 * Turns one comma-separated template line into an element of a report section and back, and makes
 * the text or image that the element shows. LoadFromLine reads the fields in a fixed order into
 * neutral locals, since the same positions hold font data for text kinds and pen and brush data
 * for shapes; SaveToLine must write them in that same order. Field and function names are looked
 * up in the owning Report, so it has to know them before an element that uses them is loaded.
 * Printing then works from SourceIndex, Text and Value, depending on Kind.
 */
#include "report/engine/template/TSiReportElement.h"

#include "platform/text/DateTimeFormat.h"
#include "platform/text/IntegerFormat.h"
#include "platform/text/LocalText.h"
#include "report/engine/expr/SplitValueList.h"
#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/page/Palette.h"
#include "report/engine/page/TMirelCanvas.h"
#include "report/engine/page/TemplateFonts.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/TemplateFields.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <iterator>

TSiReportElement::TSiReportElement(TSestavaTyp *report)
    : Report(report), DateTime(QDateTime::currentDateTimeUtc())
{
}

TSiReportElement::~TSiReportElement() = default;

void TSiReportElement::SetLineWidth(int width)
{
    PenWidth = width;
    // Only widths above 1 clear the style. A width of 0 keeps the style already set, although
    // SetLineStyle then refuses a new one.
    if (Kind == kLine && width > 1)
        PenStyle = 0;
}

void TSiReportElement::SetLineStyle(int style)
{
    if (Kind == kLine && PenWidth != 1)
        return;
    PenStyle = style;
}

static bool startsWithDigit(const QString &text)
{
    return !text.isEmpty() && text[0] >= u'0' && text[0] <= u'9';
}

void TSiReportElement::LoadFromLine(const QString &line)
{
    TemplateFieldReader fields(line);
    fields.Str(); // the section code: the caller chose the line by it
    Kind = fields.Int(0);

    const QString source = fields.Str().left(kMaxNameLength);
    QString name;
    // A leading digit makes the field an index, anything else a name: "3" is index 3, while "-3"
    // is looked up as a name. A negative look-up result becomes 0, but the name is kept for
    // saving.
    if (!source.isEmpty() && !startsWithDigit(source)) {
        name = source;
        int index = 0;
        if (Kind == kFieldValue || Kind == kFieldLabel)
            index = Report->IndexOfFieldName(name);
        else if (Kind == kFunctionValue)
            index = Report->Funkce.IndexOfName(name);
        SourceIndex = std::max(index, 0);
    } else {
        SourceIndex = StrToIntDef(source, 0);
    }

    X = fields.Length(0);
    Y = fields.Length(0);
    Width = fields.Length(0);
    Height = fields.Length(0);
    const QString fontName = fields.Str().left(kMaxNameLength);
    const int a = fields.Length(0); // a font size or a pen width
    const int b = fields.Int(0);
    const int c = fields.Int(0);
    const int d = fields.Int(0);
    const int e = fields.Int(0);
    const int f = fields.Int(0);
    const QString text = fields.Str();
    Pitch = fields.Length(0);
    // The remainder keeps its sign: 3700 becomes 100 and -3700 becomes -100.
    Angle = fields.Int(0) % 3600; // whole turns, in tenths of a degree or in degrees
    Extra = fields.Int(0);

    // Templates before 1.0.3 had no page count: system values from it on moved up.
    if (Kind == kSystemValue && Report->VersionMajor <= 1 && Report->VersionRevision < 3 && SourceIndex > 3)
        ++SourceIndex;
    // Runs after the name look-up and the version shift, so it checks the final index. With a
    // report of no fields the index is still 0, which therefore does not prove that a field
    // exists.
    if ((Kind == kFieldValue || Kind == kFieldLabel) &&
        (SourceIndex < 0 || SourceIndex >= Report->GetFieldCount()))
        SourceIndex = 0;

    if (Kind >= kText && Kind <= kFunctionValue) {
        // One number packs both: 82 (64 + 16 + 2) gives alignment 2 and the flags kVarHeight and
        // kMultiline. Bit 4 belongs to neither mask and is dropped.
        Alignment = d & 3;
        TextFlags = d & 248;
        ApplyTemplateFont(Font, fontName, a, b, c, f);
        Options = e;
    } else if (Kind >= kLine && Kind <= kPaintBox) {
        PenColor = PaletteColor(b);
        // Style goes before width: on a new element the width is still 1, so a line accepts the
        // style, and SetLineWidth then clears it if the line is wide. The other way round, a line
        // of width 0 would lose its style.
        SetLineStyle(c);
        SetLineWidth(a < 0 ? 1 : a);
        Options = d;
        BrushColor = PaletteColor(e);
        Zoom = f;
    }

    switch (Kind) {
    case kText:
    case kSystemValue:
    case kBarcode:
        Text = text;
        break;
    case kFieldValue:
    case kFieldLabel:
    case kFunctionValue:
        SourceName = name;
        break;
    case kRectangle:
    case kRoundRectangle:
    case kEllipse:
        // Shapes carry their kind as the index whatever the line said, so a rectangle is written
        // back as 8,8.
        SourceIndex = Kind;
        break;
    case kPicture:
        SetPictureFile(text);
        break;
    case kPaintBox:
        // DrawPaintBox multiplies the box by Zoom, so a missing or zero field must become 1 or the
        // box would have no area; 9 becomes 6.
        Zoom = std::clamp(Zoom, 1, 6);
        break;
    default:
        break;
    }
}

// A picture list is cut to its file name only when it is one plain item; a list or
// a reference would lose its meaning.
QString TSiReportElement::savedPictureText() const
{
    // SaveToLine comes here for barcodes too, whose text is no path and must stay whole.
    if (Kind != kPicture)
        return Text;
    for (QChar ch : {u',', u'#', u'&', u'@', u'\''}) {
        if (Text.contains(ch))
            return Text;
    }
    // For C:\img\logo.bmp the cut is 6 and the name logo.bmp. With no separator the cut is -1, the
    // name equals Text, and nothing needs loading to compare.
    const qsizetype cut = std::max({Text.lastIndexOf(u'/'), Text.lastIndexOf(u'\\'), Text.lastIndexOf(u':')});
    const QString name = Text.mid(cut + 1);
    if (name == Text || !Report)
        return Text;
    // The name alone is written only when it still finds the picture the whole path
    // names; else the template would lose its picture.
    QImage byName, byPath;
    if (Report->LoadPicture(name, byName) && Report->LoadPicture(Text, byPath) && byName == byPath)
        return name;
    return Text;
}

QString TSiReportElement::SaveToLine(const QString &sectionCode) const
{
    // Written field by field into one string: a template has thousands of these lines.
    QString line;
    line.reserve(sectionCode.size() + Font.name.size() + Text.size() + 80);
    line += sectionCode;
    const auto text = [&line](const QString &field) {
        line += u',';
        line += field;
    };
    const auto number = [&line](int value) {
        // Formatted in place: a string per number (QString::number) makes writing a
        // template about 1.7 times slower. The digits from the last, then the sign.
        char16_t digits[12];
        // Twelve places hold the longest int, -2147483648, with its 11 characters.
        char16_t *first = std::end(digits);
        // Negated as unsigned because the smallest int has no positive counterpart; negating it as
        // int would overflow.
        unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
        // The test comes last so that 0 still writes one digit.
        do {
            *--first = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (value < 0)
            *--first = u'-';
        line += u',';
        line += QStringView(first, std::end(digits));
    };
    const auto quoted = [&line](const QString &field) {
        line += u",\"";
        line += DoubleQuotes(field);
        line += u'"';
    };
    number(Kind);
    const bool named = Kind == kFieldValue || Kind == kFieldLabel || Kind == kFunctionValue;
    // The name wins over the index, so a name that was not found and fell to index 0 is still
    // saved as it was read.
    if (named && !SourceName.isEmpty())
        text(QuoteWhenNeeded(SourceName));
    else
        number(SourceIndex);
    for (const int value : {X, Y, Width, Height})
        number(value);
    if (Kind >= kText && Kind <= kFunctionValue) {
        text(QuoteWhenNeeded(Font.name));
        // Same order as a to f in LoadFromLine; alignment and flags are joined again into the one
        // number it splits.
        for (const int value : {Font.size, ColorToIndex(Font.color), FontStyleToBits(Font),
                                Alignment | TextFlags, Options, Font.charset})
            number(value);
        quoted(Text);
        for (const int value : {Pitch, Angle, Extra})
            number(value);
    } else if (Kind >= kLine && Kind <= kPaintBox) {
        // Shapes have no font, but the empty field holds its place so that the pen width is not
        // read as the font name.
        text(QString());
        for (const int value :
             {PenWidth, ColorToIndex(PenColor), PenStyle, Options, ColorToIndex(BrushColor), Zoom})
            number(value);
        if (Kind == kPicture || Kind == kBarcode)
            quoted(savedPictureText());
        if (Kind == kBarcode)
            for (const int value : {Pitch, Angle, Extra})
                number(value);
    }
    return line;
}

void TSiReportElement::SetPictureFile(const QString &list)
{
    Text = list;
    QStringList items;
    SplitValueList(list, items);
    // Made before the search, so Picture is not null even when no item loads; PictureFile then
    // names the first item, or is empty for an empty list.
    Picture = std::make_unique<QImage>();
    PictureFile = items.value(0);
    const QString folder = Report->GetTemplateFolder();
    for (const QString &item : items) {
        if (Report->LoadPicture(item, *Picture)) {
            PictureFile = item;
            return;
        }
        // Folder and item are joined as they are, with no separator put between them.
        if (Report->LoadPicture(folder + item, *Picture)) {
            PictureFile = folder + item;
            return;
        }
    }
}

void TSiReportElement::SetPicture(const QImage *picture)
{
    if (picture)
        Picture = std::make_unique<QImage>(*picture);
    else
        Picture.reset();
    // Text is left alone, so a picture element still saves the list it was given.
    PictureFile.clear();
}

void TSiReportElement::SetBarcodeText(const QString &text)
{
    Text = text;
    QStringList items;
    SplitValueList(text, items);
    Value.Text = items.isEmpty() ? text : items.first();
}

bool TSiReportElement::IsMultiline() const
{
    return Multiline() || (Kind == kFieldValue && Report->GetDataType(SourceIndex) == plat::FieldType::Memo);
}

bool TSiReportElement::IsPicture() const
{
    if (Kind == kPicture)
        return true;
    if (Kind != kFieldValue)
        return false;
    const plat::FieldType type = Report->GetDataType(SourceIndex);
    return type == plat::FieldType::Blob || type == plat::FieldType::Graphic;
}

void TSiReportElement::GetDisplayText(QString &text)
{
    // An exception while making the text costs only this element its text. The picture is fetched
    // outside the try, so an exception from there reaches the caller.
    try {
        text = displayText();
    } catch (const std::exception &) {
        text = QStringLiteral("????");
    }
    // IsPicture is also true for kPicture elements; the second test keeps their own loaded picture
    // from being replaced by a field's.
    if (IsPicture() && Kind == kFieldValue)
        SetPicture(Report->GetPicture(SourceIndex));
}

QString TSiReportElement::displayText() const
{
    switch (Kind) {
    case kText:
        return Text;
    case kFieldValue:
    case kBarcode:
        return Value.Text;
    case kFieldLabel: {
        QString label;
        Report->GetFieldLabel(SourceIndex, label);
        return label;
    }
    case kParameter:
        return Report->Parametry.value(SourceIndex);
    case kSystemValue:
        return systemValueText();
    case kFunctionValue: {
        const TRadekFunkce *function = Report->Funkce.GetFunkce(SourceIndex);
        return function ? function->GetResultText() : QString();
    }
    default:
        return QString();
    }
}

// Codes 0 and 1 the run's date and time, the others a count, each by its format.
QString TSiReportElement::systemValueText() const
{
    const QString failed = QStringLiteral("????");
    if (SourceIndex == 0 || SourceIndex == 1) {
        const QDateTime local = DateTime.toLocalTime();
        // The format gets the whole moment, so with a Text codes 0 and 1 print alike; they differ
        // only in the default form.
        if (!Text.isEmpty())
            return plat::formatDateTime(Text, local);
        return SourceIndex == 0 ? plat::dateToText(local.date()) : plat::timeToText(local.time());
    }
    // A count too large for 64 bits has no integer to print.
    if (!std::isfinite(Value.Number) || std::abs(Value.Number) >= 9.2233720368547758e18)
        return failed;
    // The range check must come first, since converting a double outside the 64-bit range is
    // undefined. The fraction is cut toward zero: 7.9 counts as 7.
    const auto count = static_cast<std::int64_t>(Value.Number);
    if (Text.isEmpty())
        return QString::number(count);
    return plat::formatInteger(Text, count).value_or(failed);
}

void TSiReportElement::DrawPaintBox()
{
    // Both are dropped before any early return, so a box that cannot be drawn does not show its
    // previous image.
    Picture.reset();
    PaintBoxPicture.reset();
    // Widened before multiplying, so that neither the sides nor their product overflow an int. 800
    // by 1000 at zoom 6 is 4800 by 6000, or 28,800,000 pixels, below the limit of 33,554,432.
    const std::int64_t width = std::int64_t(Width) * Zoom;
    const std::int64_t height = std::int64_t(Height) * Zoom;
    // A box larger than 32 million pixels (8 by 10 inches at zoom 6 is 29 million)
    // gets no picture: every record printed keeps its own image of 4 bytes a pixel.
    constexpr std::int64_t kMaxPixels = std::int64_t(1) << 25;
    // The recording is one pixel smaller each way, so a side of 1 would leave it empty.
    if (width <= 1 || height <= 1 || width * height > kMaxPixels)
        return;
    auto recording = std::make_shared<plat::Recording>(int(width - 1), int(height - 1));
    {
        // The canvas draws into the recording by reference; the inner block ends its life before
        // the recording is handed over. If the report throws, PaintBoxPicture stays null.
        TMirelCanvas canvas(*recording, 0, 100 * Zoom);
        Report->DoPaintBox(SourceIndex, int(width), int(height), canvas);
    }
    PaintBoxPicture = std::move(recording);
}
