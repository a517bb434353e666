/*
 * Runs the search dialog over one data set. Choosing a field reads its values into the list model
 * when the list is shown. From then on the template text and the selected row follow each other,
 * and a newly current row at once makes its record current in the data set. Accepting therefore
 * keeps the record already reached when the list is shown, and locates it by the template text
 * when it is not. Rejecting returns to the bookmark taken in the constructor. Two flags,
 * m_settingTemplate and m_forwardingKey, keep the dialog's own changes and forwarded keys from
 * being handled as the user's.
 */
#include "register/search/fmsearch2.h"

#include "platform/data/DataSet.h"
#include "platform/data/EDatabaseError.h"
#include "platform/text/LocalFormat.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ExceptionDialog.h"
#include "platform/ui/WaitCursor.h"
#include "register/search/DBSearch.h"
#include "register/search/SearchValueList.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace dunra
{
namespace
{

// The height with the list is ten rows plus the panels, the frame and an extra margin: at a font
// height of 16 the rows take 10 * (16 + 2) = 180 pixels.
constexpr int kListItems = 10;
constexpr int kExtraWithList = 45;
constexpr int kExtraWithoutList = 35;

// A value item: its rectangle filled one pixel taller, the text written one
// pixel in from the left and the top; the item is the text's height plus 2.
class ValueItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette &palette = option.palette;
        painter->fillRect(option.rect.adjusted(0, 0, 0, 1), selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data().toString());
    }

    // The height depends on the font alone and not on the item, which the view's uniform item
    // sizes require. applySize computes the same height plus 2, so both must change together.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), option.fontMetrics.height() + 2);
    }
};

// What a field takes typed into the template: numbers their digits and sign,
// floating-point numbers also the decimal comma and an exponent; others anything.
bool acceptsCharacter(plat::FieldType type, QChar typed)
{
    // One character is judged by itself, without its place in the text, so a sign is taken after a
    // digit too.
    const bool number = typed.isDigit() || typed == u'+' || typed == u'-';
    switch (type) {
    case plat::FieldType::Smallint:
    case plat::FieldType::Integer:
    case plat::FieldType::Word:
    case plat::FieldType::AutoInc:
    case plat::FieldType::Largeint:
        return number;
    case plat::FieldType::Float:
    case plat::FieldType::Currency:
    case plat::FieldType::BCD:
    case plat::FieldType::FMTBcd:
        return number || typed == plat::LocalFormat::current().decimalSeparator || typed == u'E' ||
               typed == u'e';
    default:
        return true;
    }
}

// The walk over every record keeps the data set's controls still.
class ControlsDisabled
{
public:
    // Tied to a scope so that the controls are enabled again even when reading a record throws.
    explicit ControlsDisabled(plat::DataSet &dataSet) : m_dataSet(dataSet) { m_dataSet.disableControls(); }
    ~ControlsDisabled() { m_dataSet.enableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    plat::DataSet &m_dataSet;
};

// These keys move the list whichever control but the field combo has the focus. Home and End are
// left out and stay with the focused control, such as the template's cursor.
bool isListKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

} // namespace

// The start bookmark is taken in the initializer list, before fieldChange can walk the data set
// and move its current record.
TSearchForm2::TSearchForm2(plat::DataSet &dataSet, const QList<plat::Field *> &fields,
                           plat::Field *startField, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_dataSet(dataSet), m_startBookmark(dataSet.bookmark()), m_fields(fields)
{
    setObjectName(QStringLiteral("SearchForm2"));
    setWindowTitle(QStringLiteral("Hledat"));
    if (owner)
        setFont(owner->font());
    buildControls();

    {
        // Filling the combo changes its index from -1 to 0, which would run fieldChange too early;
        // it is called once below instead. A start field missing from the list gives -1, raised to
        // 0.
        const QSignalBlocker quiet(m_fieldCombo);
        for (const plat::Field *field : std::as_const(m_fields))
            m_fieldCombo->addItem(field->displayLabel());
        m_fieldCombo->setCurrentIndex(std::max(int(m_fields.indexOf(startField)), 0));
    }
    fieldChange();
    m_fieldCombo->setMaxVisibleItems(m_fieldCombo->count());
    applySize();
}

// Creates the controls first and connects them last, so no handler can run while a control it uses
// is still missing.
void TSearchForm2::buildControls()
{
    m_top = new QFrame;
    m_top->setObjectName(QStringLiteral("PanelTop"));
    auto *top = new QGridLayout(m_top);
    top->addWidget(new QLabel(QStringLiteral("Prohledávat")), 0, 0);
    m_fieldCombo = new QComboBox;
    m_fieldCombo->setObjectName(QStringLiteral("ComboBoxField"));
    top->addWidget(m_fieldCombo, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Co hledat")), 1, 0);
    m_template = new QLineEdit;
    m_template->setObjectName(QStringLiteral("EditTemplate"));
    top->addWidget(m_template, 1, 1);
    top->setColumnStretch(1, 1);

    m_middle = new QFrame;
    m_middle->setObjectName(QStringLiteral("PanelList"));
    m_middle->setFrameShape(QFrame::StyledPanel);
    auto *middle = new QVBoxLayout(m_middle);
    middle->setContentsMargins(4, 4, 4, 4);
    m_model = new SearchValueList(this);
    m_values = new QListView;
    m_values->setObjectName(QStringLiteral("ListBoxValues"));
    m_values->setModel(m_model);
    m_values->setItemDelegate(new ValueItemDelegate(m_values));
    m_values->setUniformItemSizes(true);
    m_values->setSelectionMode(QAbstractItemView::SingleSelection);
    m_values->setEditTriggers(QAbstractItemView::NoEditTriggers);
    middle->addWidget(m_values);

    m_bottom = new QFrame;
    m_bottom->setObjectName(QStringLiteral("PanelBottom"));
    auto *bottom = new QHBoxLayout(m_bottom);
    m_ok = new QPushButton(QStringLiteral("převzít"));
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    m_cancel = new QPushButton(QStringLiteral("storno"));
    m_cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Only the rule below makes "převzít" the default; focus never does.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    bottom->addStretch(1);
    auto *boxes = new QVBoxLayout;
    m_showList = new QCheckBox(QStringLiteral("zobrazit výběr"));
    m_showList->setObjectName(QStringLiteral("CheckBoxShowList"));
    m_parts = new QCheckBox(QStringLiteral("hledat i části"));
    m_parts->setObjectName(QStringLiteral("CheckBoxParts"));
    // The hidden box keeps its space, so the bottom panel stays the same size when the box
    // appears.
    QSizePolicy keepPlace = m_parts->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_parts->setSizePolicy(keepPlace);
    m_parts->hide();
    boxes->addWidget(m_showList);
    boxes->addWidget(m_parts);
    bottom->addLayout(boxes);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_top);
    layout->addWidget(m_middle, 1);
    // Without the list the panels keep to the top and the bottom.
    layout->addStretch(0);
    layout->addWidget(m_bottom);
    m_middle->hide();

    // Exceptions must not escape from a slot into Qt, and acceptClick throws when nothing is
    // found, so the handlers run inside plat::runGuarded. The wrapper takes no arguments and drops
    // those of the signal; valueChosen needs its index and has a lambda of its own.
    const auto guarded = [](auto handler) { return [handler] { plat::runGuarded(handler); }; };
    connect(m_fieldCombo, &QComboBox::currentIndexChanged, this, guarded([this] { fieldChange(); }));
    connect(m_template, &QLineEdit::textChanged, this, guarded([this] { templateChange(); }));
    connect(m_showList, &QCheckBox::toggled, this, guarded([this] { showListClick(); }));
    connect(m_parts, &QCheckBox::toggled, this, guarded([this] { partsClick(); }));
    // The selection model comes into being with setModel, so this connection has to follow it. A
    // later setModel would bring a new selection model without this connection.
    connect(m_values->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { plat::runGuarded([&] { valueChosen(current); }); });
    connect(m_values, &QAbstractItemView::doubleClicked, m_ok, &QPushButton::click);
    connect(m_ok, &QPushButton::clicked, this, guarded([this] { acceptClick(); }));
    connect(m_cancel, &QPushButton::clicked, this, &TSearchForm2::reject);

    for (QWidget *control :
         {static_cast<QWidget *>(m_fieldCombo), static_cast<QWidget *>(m_template),
          static_cast<QWidget *>(m_values), static_cast<QWidget *>(m_ok), static_cast<QWidget *>(m_cancel),
          static_cast<QWidget *>(m_showList), static_cast<QWidget *>(m_parts)})
        control->installEventFilter(this);
}

// Fixes the window's size from the size hints and the state of the list box. It has to run again
// whenever the list is shown or hidden.
void TSearchForm2::applySize()
{
    const bool withList = m_showList->isChecked();
    m_middle->setVisible(withList);
    const int panels = m_top->sizeHint().height() + m_bottom->sizeHint().height();
    const int itemHeight = fontMetrics().height() + 2;
    setFixedHeight(withList ? kListItems * itemHeight + panels + 2 * m_middle->frameWidth() + kExtraWithList
                            : panels + kExtraWithoutList);
    setFixedWidth(std::max(sizeHint().width(), 320));
}

void TSearchForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    applySize();
    if (const QWidget *owner = parentWidget()) {
        const QWidget *window = owner->window();
        // Centres the dialog on the owner's top-level window, title bars and borders included:
        // half the dialog's own size is taken from that window's centre.
        move(window->frameGeometry().center() -
             QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    m_template->setFocus();
}

// fieldChange does the rest: it reads the values when the list has appeared and drops them when it
// has gone.
void TSearchForm2::showListClick()
{
    m_parts->setVisible(m_showList->isChecked());
    applySize();
    fieldChange();
}

// In a visible dialog the typed text is kept and becomes the filter at once; before the dialog is
// shown the template starts empty. Switching parts off shows every value again and puts the first
// one into the template.
void TSearchForm2::partsClick()
{
    if (isVisible())
        m_template->setFocus();
    else
        setTemplateQuietly(QString());
    filterValues();
    m_template->selectAll();
    updateDefaultButton();
}

void TSearchForm2::fieldChange()
{
    m_field = m_fields.value(m_fieldCombo->currentIndex(), m_fields.first());
    // Values shown by a handler of their own cannot be located by their text:
    // they are picked from the list.
    const bool ownTexts = m_field->onGetText() && !isLookupFieldGetText(m_field->onGetText());
    // For such a field the list is switched on and its box locked. A later field unlocks the box
    // but leaves the list on.
    m_showList->setEnabled(!ownTexts);
    if (ownTexts && !m_showList->isChecked()) {
        // This run does the work the box's own click would repeat.
        const QSignalBlocker quiet(m_showList);
        m_showList->setChecked(true);
        m_parts->setVisible(true);
        applySize();
    }
    // The mask is set before the text, so that the text set below is fitted to the new field's
    // mask.
    m_template->setInputMask(m_field->editMask());
    if (m_showList->isChecked()) {
        readValues();
        setTemplateQuietly(m_parts->isChecked() ? QString() : m_model->textAt(0));
        selectRow(m_model->rowCount() > 0 ? 0 : -1);
    } else {
        m_bookmarks.clear();
        m_model->clear();
        setTemplateQuietly(QString());
    }
    // While the combo's drop-down is open the focus is left alone, so the user can go on choosing.
    if (!m_fieldCombo->view()->isVisible())
        m_template->setFocus();
    updateDefaultButton();
}

void TSearchForm2::readValues()
{
    QList<QString> texts;
    m_bookmarks.clear();
    // A plain field of a data set that reads any record in place needs no
    // walk: its values are read by position, and a record is found by its
    // position, which stays while the dialog is up.
    m_byPosition =
        m_dataSet.hasRandomAccess() && m_field->fieldKind() == plat::FieldKind::Data && !m_field->onGetText();
    {
        // The wait cursor and the disabled controls last to the end of this block, so the return
        // to the first record is covered as well.
        plat::WaitCursor wait;
        ControlsDisabled still(m_dataSet);
        if (m_byPosition) {
            const int count = m_dataSet.recordCount();
            texts.reserve(count);
            for (int position = 0; position < count; ++position)
                texts.append(m_field->textOf(m_dataSet.valueAt(position, m_field->index())));
        } else {
            // Each step appends one bookmark and one text, so the same index in both lists means
            // the same record. goToRecord relies on this.
            for (m_dataSet.first(); !m_dataSet.eof(); m_dataSet.next()) {
                m_bookmarks.append(m_dataSet.bookmark());
                texts.append(m_field->text());
            }
        }
        m_dataSet.first();
    }
    m_model->setValues(texts);
}

// Typing "no" over Brno, Nový Jičín, Znojmo selects row 1, the first that begins with it. With
// parts on all three stay, since each contains it, and row 0 is selected. When no row is found, -1
// clears the selection.
void TSearchForm2::templateChange()
{
    if (m_settingTemplate)
        return;
    if (m_showList->isChecked()) {
        if (m_parts->isChecked())
            filterValues();
        else
            selectRow(m_model->findPrefix(m_template->text()));
    }
    updateDefaultButton();
}

// Without parts the filter text is empty, which shows every value, and the template takes the
// first of them. The first row shown is then selected, or none when the list is empty.
void TSearchForm2::filterValues()
{
    if (!m_showList->isChecked())
        return;
    m_model->filter(m_parts->isChecked() ? m_template->text() : QString());
    if (!m_parts->isChecked() && m_model->rowCount() > 0)
        setTemplateQuietly(m_model->textAt(0));
    selectRow(m_model->rowCount() > 0 ? 0 : -1);
}

void TSearchForm2::selectRow(int row)
{
    if (row < 0) {
        // Clearing also drops the current index, so valueChosen runs with an invalid one: the data
        // set stays on its record and only the default button is updated.
        m_values->selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_model->index(row);
    // A change of the current index reaches valueChosen, which moves the data set. Setting the
    // index that is already current sends no signal and moves nothing.
    m_values->setCurrentIndex(index);
    m_values->scrollTo(index);
}

void TSearchForm2::valueChosen(const QModelIndex &current)
{
    if (current.isValid()) {
        goToRecord(m_model->recordAt(current.row()));
        // The text is copied only when the user works in the list itself. While typing, the
        // selection follows the template, and copying back would overwrite what is being typed;
        // with parts on the template is the filter and has to stay.
        if (m_values->hasFocus() && !m_parts->isChecked()) {
            setTemplateQuietly(m_model->textAt(current.row()));
            m_template->selectAll();
        }
    }
    updateDefaultButton();
}

void TSearchForm2::goToRecord(int record)
{
    if (m_byPosition) {
        // Positions count from 0 and record numbers from 1: value 4 is record number 5.
        if (m_dataSet.recNo() != record + 1)
            m_dataSet.setRecNo(record + 1);
        return;
    }
    const plat::Bookmark &bookmark = m_bookmarks.at(record);
    if (m_dataSet.compareBookmarks(m_dataSet.bookmark(), bookmark) != 0)
        m_dataSet.gotoBookmark(bookmark);
}

// Decides whether Enter presses "převzít". Without the list it does; with it a row must be
// selected and, unless parts is on, the template must equal that row's text exactly. After typing
// "Br" with Brno selected Enter does not accept yet.
void TSearchForm2::updateDefaultButton()
{
    bool isDefault = true;
    if (m_showList->isChecked()) {
        const QModelIndex current = m_values->currentIndex();
        const bool selected = current.isValid() && m_values->selectionModel()->isSelected(current);
        isDefault =
            selected && (m_parts->isChecked() || m_template->text() == m_model->textAt(current.row()));
    }
    m_ok->setDefault(isDefault);
}

void TSearchForm2::acceptClick()
{
    // With the list shown the chosen value's record is already current, so there is nothing left
    // to find.
    if (!m_showList->isChecked()) {
        bool found = false;
        {
            // The block ends the wait cursor before the beep and the error. The exception skips
            // accept, so the dialog stays open for another try.
            plat::WaitCursor wait;
            found = locateTemplate();
        }
        if (!found) {
            plat::beep();
            throw plat::EDatabaseError(QStringLiteral("Record not found"));
        }
    }
    accept();
}

bool TSearchForm2::locateTemplate()
{
    const QString text = m_template->text();
    if (m_field->fieldKind() != plat::FieldKind::Lookup)
        return m_dataSet.locate(m_field->fieldName(), text, plat::LocateOption::CaseInsensitive);
    // The text is found among the lookup's results; the record by the key found there.
    plat::DataSet *lookup = m_field->lookupDataSet();
    if (!lookup || !lookup->isActive())
        return false;
    // Two steps: for a text "Brno" the lookup data set gives its key, say 7, and the main data set
    // is then searched for 7 in its key fields. An invalid key means the text was not found.
    const QVariant key = lookup->lookup(m_field->lookupResultField(), text, m_field->lookupKeyFields(),
                                        plat::LocateOption::CaseInsensitive);
    return key.isValid() && m_dataSet.locate(m_field->keyFields(), key);
}

// The move back is skipped when the start bookmark is no longer valid. Closing is outside the
// guarded step, which covers only that move.
void TSearchForm2::reject()
{
    plat::runGuarded([this] {
        if (m_dataSet.bookmarkValid(m_startBookmark))
            m_dataSet.gotoBookmark(m_startBookmark);
    });
    QDialog::reject();
}

// textChanged is still emitted, but templateChange returns at once, so neither filter nor
// selection reacts. The default button is not updated either; callers do that afterwards.
void TSearchForm2::setTemplateQuietly(const QString &text)
{
    m_settingTemplate = true;
    m_template->setText(text);
    m_settingTemplate = false;
}

bool TSearchForm2::eventFilter(QObject *watched, QEvent *event)
{
    // A key forwarded by moveInList passes through here again, because the list is watched too.
    // Without the flag it would be forwarded over and over.
    if (event->type() != QEvent::KeyPress || m_forwardingKey)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_fieldCombo) {
        // The combo keeps its other keys, the arrows included, for choosing a field; Enter only
        // moves on to the template and does not accept the dialog.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        m_template->setFocus();
        return true;
    }
    if (m_showList->isChecked() && isListKey(key->key())) {
        moveInList(key->key());
        return true;
    }
    if (watched == m_template)
        return refusedInTemplate(key->text());
    return false;
}

void TSearchForm2::moveInList(int key)
{
    // With Ctrl alone held the page keys go to the ends.
    const bool ctrlOnly = GetShiftState() == TShiftState(TShiftStateItem::ssCtrl);
    if (ctrlOnly && key == Qt::Key_PageDown)
        key = Qt::Key_End;
    else if (ctrlOnly && key == Qt::Key_PageUp)
        key = Qt::Key_Home;
    QKeyEvent forwarded(QEvent::KeyPress, key, Qt::NoModifier);
    m_forwardingKey = true;
    // sendEvent returns after the list has handled the key, so the current index read below is the
    // new one. The template is set here because the list need not have the focus that valueChosen
    // asks for.
    QCoreApplication::sendEvent(m_values, &forwarded);
    m_forwardingKey = false;
    if (!m_parts->isChecked())
        setTemplateQuietly(m_model->textAt(m_values->currentIndex().row()));
    m_template->selectAll();
    updateDefaultButton();
}

bool TSearchForm2::refusedInTemplate(const QString &typed)
{
    // Keys without printable text, such as Backspace, pass before the other checks, so a text that
    // matches nothing can still be corrected.
    if (typed.isEmpty() || !typed.front().isPrint())
        return false;
    // Nothing left to find: typing more cannot help.
    if (m_showList->isChecked() && m_model->rowCount() == 0)
        return true;
    // A lookup field's template holds text of the result field, so that field's type decides: a
    // name found through a number takes letters. If the result field is not found, the field's own
    // type is used.
    const plat::Field *typedFor = m_field;
    if (m_field->fieldKind() == plat::FieldKind::Lookup && m_field->lookupDataSet()) {
        if (const plat::Field *result = m_field->lookupDataSet()->findField(m_field->lookupResultField()))
            typedFor = result;
    }
    if (acceptsCharacter(typedFor->dataType(), typed.front()))
        return false;
    plat::beep();
    return true;
}

} // namespace dunra
