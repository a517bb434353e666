/*
 * Serves rows of texts as the records of a report, builds its sections, groups and functions in
 * code, and turns the finished page store into sorted text rows for comparison. StepData moves
 * `position`, and the value readers answer for the row it points at, so they all depend on that
 * one cursor. The element builders end in addTo, which gives their elements one common font. Both
 * dumps take their order from ordered, so a row of one matches the same row of the other.
 */
#include "tests/report/engine/generate/GenerateTestSupport.h"

#include "report/engine/expr/TextToFloat.h"

#include <algorithm>
#include <tuple>

TSestavaTyp::TStepResult RowsReport::StepData(int dir)
{
    const int count = int(rows.size());
    if (dir == sdFirst) {
        position = 0;
        // Without rows the first step reports both ends at once; position 0 then lies outside
        // `rows`, which the readers check for.
        return count == 0 ? kAtBeginning | kAtEnd : kAtBeginning;
    }
    if (dir == sdNext) {
        // A step past the end leaves the cursor on the last row: with 3 rows it goes 0, 1, 2 and
        // stays at 2, so the last record can still be read afterwards.
        if (position + 1 >= count)
            return kAtEnd;
        ++position;
        return 0;
    }
    return kAtBeginning | kAtEnd;
}

void RowsReport::GetDisplayText(int index, QString &text)
{
    text.clear();
    // A column the row does not have reads as an empty text, because QList::value gives a default
    // for an index out of range.
    if (position < int(rows.size()))
        text = rows[size_t(position)].value(index);
}

double RowsReport::GetFloat(int index)
{
    QString text;
    GetDisplayText(index, text);
    return TextToFloat(text);
}

bool RowsReport::IsNull(int index)
{
    // Null means no current row or a row too short for the column. An empty text that is present
    // is not null: in {"r1", ""} column 1 has a value and column 2 is null.
    return position >= int(rows.size()) || index >= rows[size_t(position)].size();
}

plat::FieldType RowsReport::GetDataType(int index)
{
    // Columns beyond the end of `numeric` are texts, so a report that leaves the list empty has
    // text columns only.
    return numeric.value(index) ? plat::FieldType::Float : plat::FieldType::String;
}

TOddilSestavy &RowsReport::show(int code, int height)
{
    // The code must name a section that exists, since the result of Get is used unchecked.
    TOddilSestavy &s = *Sections.Get(code);
    s.Visible = true;
    s.Height = height;
    return s;
}

TSiReportElement &RowsReport::addTo(TOddilSestavy &section, int kind, int x, int y, int w, int h, int source,
                                    const QString &text)
{
    auto e = std::make_unique<TSiReportElement>(this);
    e->Kind = kind;
    e->X = x;
    e->Y = y;
    e->Width = w;
    e->Height = h;
    e->SourceIndex = source;
    e->Text = text;
    e->Font.name = QStringLiteral("Roman 12cpi");
    e->Font.size = 10;
    section.Elements.push_back(std::move(e));
    // The section owns the element by now and `e` is empty, so the reference has to come from the
    // list.
    return *section.Elements.back();
}

TSiReportElement &RowsReport::add(int code, int kind, int x, int y, int w, int h, int source,
                                  const QString &text)
{
    return addTo(*Sections.Get(code), kind, x, y, w, h, source, text);
}

TSiReportElement &RowsReport::text(int code, const QString &t, int x, int y, int w, int h)
{
    return add(code, TSiReportElement::kText, x, y, w, h, 0, t);
}

TSiReportElement &RowsReport::field(int code, int source, int x, int y, int w, int h)
{
    return add(code, TSiReportElement::kFieldValue, x, y, w, h, source);
}

TSiReportElement &RowsReport::system(int code, int counter, const QString &format, int x, int y)
{
    return add(code, TSiReportElement::kSystemValue, x, y, 100, 10, counter, format);
}

TPolSkup &RowsReport::addGroup(int fieldIndex, int headHeight, int endHeight)
{
    // Read before the group is added, so the number equals the group's index, starting at 0.
    const int g = Groups.Count();
    auto group = std::make_unique<TPolSkup>();
    group->GroupNo = g;
    group->FieldIndex = fieldIndex;
    for (int part = 0; part < 2; ++part) {
        auto s = std::make_unique<TOddilSestavy>();
        // Each group takes two neighbouring codes, head then end: group 0 has kFirstGroup and the
        // next one, group 1 the two after those.
        s->Code = TOddilSestavy::kFirstGroup + 2 * g + part;
        s->Visible = true;
        s->Height = part == 0 ? headHeight : endHeight;
        (part == 0 ? group->HeadSection : group->EndSection) = Sections.Add(std::move(s));
    }
    return *Groups.Add(std::move(group));
}

void RowsReport::addFunction(const QString &name, const QString &expression, int aggregate, int resetLevel)
{
    // The constructor's number starts at 1, but elements select a function by its index from 0, so
    // the order of the addFunction calls matters.
    auto f = std::make_unique<TRadekFunkce>(Funkce.Count() + 1);
    TFunkceParams params;
    params.Name = name;
    params.Expression = expression;
    params.Aggregate = aggregate;
    params.ResetLevel = resetLevel;
    params.FloatFormat = 0;
    f->SetParams(params);
    Funkce.Add(std::move(f));
}

SmallPaper::SmallPaper()
{
    // The values go straight into the setup that PageSetup() refers to, so the object must exist
    // before pages are generated; a test may still change single values after it.
    TPageSetup &setup = PageSetup();
    setup.PageWidth = 800;
    setup.PageHeight = 390;
    setup.PageOrientation = 0;
    setup.MarginLeft = setup.MarginRight = setup.MarginTop = setup.MarginBottom = 50;
}

namespace
{

// Appends the page number of each returned element to `pages`, which must come in empty for the
// indexes to agree. The pointers lead into the store and last only as long as its elements.
std::vector<const TVystPrvek *> ordered(const TSestVystup &store, std::vector<int> &pages)
{
    std::vector<std::pair<int, const TVystPrvek *>> all;
    // Pages are walked from the last element to the first, and the stable sort keeps that order
    // for equal keys: of two elements at the same place, the later one comes first.
    for (int p = 0; p < store.PageCount(); ++p)
        for (int i = store.GetPage(p)->Count() - 1; i >= 0; --i)
            all.emplace_back(p, store.GetPage(p)->GetElement(i));
    std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) {
        return std::tie(a.first, a.second->Top, a.second->Left) <
               std::tie(b.first, b.second->Top, b.second->Left);
    });
    std::vector<const TVystPrvek *> out;
    for (const auto &[page, element] : all) {
        pages.push_back(page);
        out.push_back(element);
    }
    return out;
}

} // namespace

QStringList placed(const TSestVystup &store)
{
    std::vector<int> pages;
    QStringList rows;
    const auto elements = ordered(store, pages);
    for (size_t i = 0; i < elements.size(); ++i)
        rows << QStringLiteral("%1 %2 %3").arg(pages[i]).arg(elements[i]->Top).arg(elements[i]->GetText());
    return rows;
}

QStringList placedFull(const TSestVystup &store)
{
    std::vector<int> pages;
    QStringList rows;
    const auto elements = ordered(store, pages);
    for (size_t i = 0; i < elements.size(); ++i) {
        const TVystPrvek &e = *elements[i];
        // The text is filled in last, so a "%1" inside it is not mistaken for a place marker.
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                    .arg(pages[i])
                    .arg(e.Kind())
                    .arg(e.Left)
                    .arg(e.Top)
                    .arg(e.Width)
                    .arg(e.Height)
                    .arg(e.FirstLine)
                    .arg(e.LastLine)
                    .arg(e.GetText());
    }
    return rows;
}

std::vector<QStringList> column(const QStringList &values)
{
    std::vector<QStringList> rows;
    for (const QString &v : values)
        rows.push_back(QStringList{v});
    return rows;
}
