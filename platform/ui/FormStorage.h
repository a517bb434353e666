#pragma once
// The form state: values of chosen controls of a form, kept between runs in the
// form-state ini file. The section is the form's class name, each key the control's
// name, an underscore and the property: `OvcSplitter1_Position`,
// `suiCheckBoxZrusene_Checked` ("True"/"False"), `suiComboBoxRok_ItemIndex`.

#include <QString>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QObject;
class QSplitter;

namespace plat
{

class FormStorage
{
public:
    using Reader = std::function<QString()>;
    // Takes a stored text; a text the control cannot take leaves it as it is.
    using Writer = std::function<void(const QString &)>;

    FormStorage(QString iniFileName, QString formClassName);

    // The executable's name with ".INI", in the user's configuration folder.
    static QString defaultFileName();

    void keep(const QString &componentName, const QString &propertyName, Reader read, Writer write);
    // These take the component name from the control's object name.
    void keep(QCheckBox *checkBox);   // Checked: True or False
    void keep(QComboBox *comboBox);   // ItemIndex: -1 for none
    void keep(QLineEdit *edit);       // Text
    void keep(QLabel *label);         // Caption
    void keep(QSplitter *splitter);   // Position: the size of the first part in pixels
    void keep(QButtonGroup *buttons); // ItemIndex: id of the checked button, -1 for none

    // Gives every kept control its stored value; controls without one stay as they are.
    void restore() const;
    // Writes the value of every kept control.
    void save() const;

private:
    struct Kept {
        QString key;
        Reader read;
        Writer write;
    };

    static QString componentName(const QObject *control);

    QString m_iniFileName;
    QString m_section;
    std::vector<Kept> m_kept;
};

} // namespace plat
