#include "platform/ui/FormStorage.h"

#include "platform/ini/IniFile.h"
#include "platform/ini/IniLocation.h"
#include "platform/text/NumberText.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

namespace plat
{
namespace
{

std::optional<int> storedInteger(const QString &text)
{
    const auto value = textToInteger(text.trimmed());
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> storedBoolean(const QString &text)
{
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

void checkOnly(QButtonGroup *buttons, int id)
{
    // An exclusive group lets no button go unchecked on its own.
    const bool exclusive = buttons->exclusive();
    buttons->setExclusive(false);
    for (QAbstractButton *button : buttons->buttons())
        button->setChecked(buttons->id(button) == id);
    buttons->setExclusive(exclusive);
}

} // namespace

FormStorage::FormStorage(QString iniFileName, QString formClassName)
    : m_iniFileName(std::move(iniFileName)), m_section(std::move(formClassName))
{
}

QString FormStorage::defaultFileName()
{
    return iniFilePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                       QStringLiteral(".INI"));
}

QString FormStorage::componentName(const QObject *control)
{
    if (!control || control->objectName().isEmpty())
        throw std::invalid_argument("a control kept in the form state needs an object name");
    return control->objectName();
}

void FormStorage::keep(const QString &componentName, const QString &propertyName, Reader read, Writer write)
{
    m_kept.push_back({componentName + u'_' + propertyName, std::move(read), std::move(write)});
}

void FormStorage::keep(QCheckBox *checkBox)
{
    keep(
        componentName(checkBox), QStringLiteral("Checked"),
        [checkBox] { return booleanText(checkBox->isChecked()); },
        [checkBox](const QString &text) {
            if (const auto checked = storedBoolean(text))
                checkBox->setChecked(*checked);
        });
}

void FormStorage::keep(QComboBox *comboBox)
{
    keep(
        componentName(comboBox), QStringLiteral("ItemIndex"),
        [comboBox] { return QString::number(comboBox->currentIndex()); },
        [comboBox](const QString &text) {
            const auto index = storedInteger(text);
            if (index && *index >= -1 && *index < comboBox->count())
                comboBox->setCurrentIndex(*index);
        });
}

void FormStorage::keep(QLineEdit *edit)
{
    keep(
        componentName(edit), QStringLiteral("Text"), [edit] { return edit->text(); },
        [edit](const QString &text) { edit->setText(text); });
}

void FormStorage::keep(QLabel *label)
{
    keep(
        componentName(label), QStringLiteral("Caption"), [label] { return label->text(); },
        [label](const QString &text) { label->setText(text); });
}

void FormStorage::keep(QSplitter *splitter)
{
    keep(
        componentName(splitter), QStringLiteral("Position"),
        [splitter] {
            const QList<int> sizes = splitter->sizes();
            return QString::number(sizes.isEmpty() ? 0 : sizes.first());
        },
        [splitter](const QString &text) {
            QList<int> sizes = splitter->sizes();
            const auto position = storedInteger(text);
            if (!position || *position < 0 || sizes.size() < 2)
                return;
            const int both = sizes[0] + sizes[1];
            sizes[0] = std::min(*position, both);
            sizes[1] = both - sizes[0];
            splitter->setSizes(sizes);
        });
}

void FormStorage::keep(QButtonGroup *buttons)
{
    keep(
        componentName(buttons), QStringLiteral("ItemIndex"),
        [buttons] { return QString::number(buttons->checkedId()); },
        [buttons](const QString &text) {
            const auto id = storedInteger(text);
            if (id && (*id == -1 || buttons->button(*id)))
                checkOnly(buttons, *id);
        });
}

void FormStorage::restore() const
{
    const IniFile ini(m_iniFileName);
    for (const Kept &kept : m_kept) {
        if (ini.valueExists(m_section, kept.key))
            kept.write(ini.readString(m_section, kept.key, QString()));
    }
}

void FormStorage::save() const
{
    IniFile ini(m_iniFileName);
    for (const Kept &kept : m_kept)
        ini.writeString(m_section, kept.key, kept.read());
}

} // namespace plat
