#include "platform/ini/IniFile.h"
#include "platform/ui/FormStorage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace plat;

namespace
{

// The kept controls of the main window and of the drawing-down dialog.
struct Form {
    QWidget window;
    QSplitter *splitter = new QSplitter(Qt::Vertical, &window);
    QCheckBox *cancelled = new QCheckBox(&window);
    QComboBox *year = new QComboBox(&window);
    QLineEdit *from = new QLineEdit(&window);
    QLabel *folder = new QLabel(&window);
    QButtonGroup *kind = new QButtonGroup(&window);

    Form()
    {
        splitter->setObjectName("OvcSplitter1");
        cancelled->setObjectName("suiCheckBoxZrusene");
        year->setObjectName("suiComboBoxRok");
        from->setObjectName("DateEdit1");
        folder->setObjectName("Label1");
        kind->setObjectName("suiRadioGroup1");

        splitter->addWidget(new QWidget);
        splitter->addWidget(new QWidget);
        year->addItems({"Vše", "2004", "2005"});
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(splitter, 1);
        for (QWidget *w : std::initializer_list<QWidget *>{cancelled, year, from, folder})
            layout->addWidget(w);
        for (int id : {0, 1}) {
            auto *radio = new QRadioButton(&window);
            kind->addButton(radio, id);
            layout->addWidget(radio);
        }
        window.resize(400, 600);
        window.show();
    }

    void keepAll(FormStorage &storage)
    {
        storage.keep(splitter);
        storage.keep(cancelled);
        storage.keep(year);
        storage.keep(from);
        storage.keep(folder);
        storage.keep(kind);
    }
};

class FormStorageTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath("dunra.INI"); }

    QByteArray fileBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FormStorageTest, SavesUnderTheFormsClassNameAndRestores)
{
    {
        Form form;
        FormStorage storage(path(), "TForm1");
        form.keepAll(storage);
        form.splitter->setSizes({120, form.splitter->sizes()[0] + form.splitter->sizes()[1] - 120});
        form.cancelled->setChecked(true);
        form.year->setCurrentIndex(2);
        form.from->setText("1.1.2005");
        form.folder->setText("/home/inspektor/vystupy");
        form.kind->button(1)->setChecked(true);
        storage.save();
    }
    EXPECT_EQ(fileBytes(), "[TForm1]\r\n"
                           "OvcSplitter1_Position=120\r\n"
                           "suiCheckBoxZrusene_Checked=True\r\n"
                           "suiComboBoxRok_ItemIndex=2\r\n"
                           "DateEdit1_Text=1.1.2005\r\n"
                           "Label1_Caption=/home/inspektor/vystupy\r\n"
                           "suiRadioGroup1_ItemIndex=1\r\n");

    Form form;
    FormStorage storage(path(), "TForm1");
    form.keepAll(storage);
    storage.restore();
    EXPECT_EQ(form.splitter->sizes()[0], 120);
    EXPECT_TRUE(form.cancelled->isChecked());
    EXPECT_EQ(form.year->currentIndex(), 2);
    EXPECT_EQ(form.from->text(), "1.1.2005");
    EXPECT_EQ(form.folder->text(), "/home/inspektor/vystupy");
    EXPECT_EQ(form.kind->checkedId(), 1);
}

TEST_F(FormStorageTest, NoneSelectedIsKeptToo)
{
    IniFile(path()).writeString("TFcerpani", "suiRadioGroup1_ItemIndex", "-1");
    Form form;
    form.kind->button(0)->setChecked(true);
    FormStorage storage(path(), "TFcerpani");
    storage.keep(form.kind);
    storage.restore();
    EXPECT_EQ(form.kind->checkedId(), -1);
    storage.save();
    EXPECT_EQ(IniFile(path()).readString("TFcerpani", "suiRadioGroup1_ItemIndex", ""), "-1");
}

TEST_F(FormStorageTest, MissingOrUnusableValuesLeaveControlsAsTheyAre)
{
    IniFile ini(path());
    ini.writeString("TForm1", "suiCheckBoxZrusene_Checked", "1");
    ini.writeString("TForm1", "suiComboBoxRok_ItemIndex", "7");
    ini.writeString("TForm1", "OvcSplitter1_Position", "vysoko");
    ini.writeString("TForm1", "suiRadioGroup1_ItemIndex", "5");
    ini.writeString("TFdoXLS", "Label1_Caption", "/tmp");

    Form form;
    form.cancelled->setChecked(true);
    form.year->setCurrentIndex(1);
    form.kind->button(0)->setChecked(true);
    form.from->setText("beze změny");
    const int splitterTop = form.splitter->sizes()[0];

    FormStorage storage(path(), "TForm1");
    form.keepAll(storage);
    storage.restore();
    EXPECT_TRUE(form.cancelled->isChecked());
    EXPECT_EQ(form.year->currentIndex(), 1);
    EXPECT_EQ(form.splitter->sizes()[0], splitterTop);
    EXPECT_EQ(form.kind->checkedId(), 0);
    EXPECT_EQ(form.from->text(), "beze změny");
    EXPECT_EQ(form.folder->text(), ""); // another form's section
}

TEST_F(FormStorageTest, OtherPropertiesThroughTheirOwnReaderAndWriter)
{
    QString value = "0,00";
    FormStorage storage(path(), "TFmozno");
    storage.keep(
        "suiNumberEditPlocha", "Text", [&] { return value; }, [&](const QString &text) { value = text; });
    storage.save();
    value = "5";
    storage.restore();
    EXPECT_EQ(value, "0,00");
    EXPECT_EQ(fileBytes(), "[TFmozno]\r\nsuiNumberEditPlocha_Text=0,00\r\n");
}

TEST(FormStorage, ControlsNeedANameAndTheDefaultFileIsNamedAfterTheProgram)
{
    FormStorage storage("unused.INI", "TForm1");
    QCheckBox unnamed;
    EXPECT_THROW(storage.keep(&unnamed), std::invalid_argument);

    QStandardPaths::setTestModeEnabled(true);
    const QFileInfo file(FormStorage::defaultFileName());
    EXPECT_EQ(file.fileName(), "test_plat_ui.INI");
    EXPECT_EQ(file.absolutePath(), QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    QStandardPaths::setTestModeEnabled(false);
}
